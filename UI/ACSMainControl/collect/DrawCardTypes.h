#pragma once

#include "KorvModel/ACSPerson.h"

#include <QList>
#include <QString>
#include <QVector>
#include <cstdint>

// CardType_e is the user database's own code set; the collected records carry it.
// The type's text in the console page's context; empty for a code outside the table.
QString CardTypeText(int iCardType);

// One collected card record.
struct DrawCardRecord_t
{
    QString strNo;
    QString strJobNum;
    QString strName;
    QString strCardNo;
    QString strCardPwd;
    QString strCardTypeText;
    int32_t iCardType = CARD_TYPE_NORMAL;
    QString strDepartment;
    int32_t iFingerNum = 0;
    // One entry per finger slot 1, 2, 3; any other size means no finger data.
    QList<QString> listFingerData;
    QString strCitizenIDNo;

    bool HasFingerData() const { return listFingerData.size() == 3; }
};

using DrawCardRecords = QVector<DrawCardRecord_t>;

#pragma once

#include <QDateTime>
#include <QString>
#include <cstdint>
#include <vector>

// The codes a device reports for a card and the user database stores for a person.
enum CardType_e : int32_t
{
    CARD_TYPE_UNKNOWN = -1,
    CARD_TYPE_NORMAL = 0,
    CARD_TYPE_VIP = 1,
    CARD_TYPE_VISITOR = 2,
    CARD_TYPE_PATROL = 3,
    CARD_TYPE_BLACKLIST = 4,
    CARD_TYPE_DURESS = 5,
    CARD_TYPE_MOTHER = 255,
};

// One card of a person.
struct PersonCardEntry
{
    QString strCardNo;
    bool bDuress = false;
};

// The user database's person record; only the fields the module uses.
struct _PERSON
{
    QString strPersonID;
    QString strName;
    int32_t iSex = 0;
    QString strTel;
    int32_t iIDNoType = 0;
    QString strIDNo;
    QDateTime dtValidStart;
    QDateTime dtValidEnd;
    QString strPicture;
    uint32_t nDepartmentID = 0;
    QString strCardNo;
    int32_t iCardType = CARD_TYPE_NORMAL;
    QString strCardPwd;
    QString strFingerData1;
    QString strFingerName1;
    QString strFingerData2;
    QString strFingerName2;
    QString strFingerData3;
    QString strFingerName3;
    std::vector<PersonCardEntry> vecCards;
};

// One department of the user database.
struct _DepartmentnodeInfo
{
    uint32_t nDepID = 0;
    QString strDepName;
    QString strDepDesc;
    QString strDepManager;
    QString strDepTel;
    QString strDepRemark;
    int32_t iDepFlag = 0; // 1 for a department the module creates
};

#include "ACSMainControl/collect/CardExtraction.h"

#include <QTime>

namespace CardExtraction {

QString PersonIdFromCard(const QString& strShownCardNo)
{
    bool bHex = !strShownCardNo.isEmpty() && strShownCardNo.size() <= 8;
    for (const QChar ch : strShownCardNo) {
        if (!bHex)
            break;
        bHex = (ch >= QLatin1Char('0') && ch <= QLatin1Char('9')) ||
               (ch >= QLatin1Char('a') && ch <= QLatin1Char('f')) ||
               (ch >= QLatin1Char('A') && ch <= QLatin1Char('F'));
    }
    if (!bHex)
        return strShownCardNo;
    return QString::number(strShownCardNo.toUInt(nullptr, 16));
}

Validity_t ValidityFrom(const QDate& dateToday)
{
    return {QDateTime(dateToday, QTime(0, 0, 0), Qt::LocalTime),
            QDateTime(dateToday.addYears(10), QTime(23, 59, 59), Qt::LocalTime)};
}

_PERSON PersonFromCard(const DrawCardRecord_t& stuRecord, const QString& strStoredCardNo,
                       uint32_t nDepartmentID, const QDate& dateToday, const QString& strFingerWord)
{
    return PersonFromCard(stuRecord, strStoredCardNo, nDepartmentID, ValidityFrom(dateToday),
                          strFingerWord);
}

_PERSON PersonFromCard(const DrawCardRecord_t& stuRecord, const QString& strStoredCardNo,
                       uint32_t nDepartmentID, const Validity_t& stuValidity,
                       const QString& strFingerWord)
{
    _PERSON stuPerson;
    stuPerson.strPersonID = stuRecord.strJobNum;
    stuPerson.strName = stuRecord.strName;
    if (stuRecord.strJobNum.isEmpty()) {
        stuPerson.strPersonID = PersonIdFromCard(stuRecord.strCardNo);
        stuPerson.strName = stuRecord.strCardNo;
    }
    stuPerson.strPicture = stuRecord.strJobNum + QLatin1String(".jpg");
    stuPerson.strCardNo = strStoredCardNo;
    stuPerson.strCardPwd = stuRecord.strCardPwd;
    stuPerson.dtValidStart = stuValidity.dtStart;
    stuPerson.dtValidEnd = stuValidity.dtEnd;
    stuPerson.iIDNoType = 0;
    stuPerson.strIDNo = stuRecord.strCitizenIDNo;
    stuPerson.nDepartmentID = nDepartmentID;
    stuPerson.iCardType = stuRecord.iCardType;

    // Above three, all three collected fingers are written, as the export shows them.
    if (stuRecord.HasFingerData() && stuRecord.iFingerNum >= 1) {
        QString* const pData[3] = {&stuPerson.strFingerData1, &stuPerson.strFingerData2,
                                   &stuPerson.strFingerData3};
        QString* const pName[3] = {&stuPerson.strFingerName1, &stuPerson.strFingerName2,
                                   &stuPerson.strFingerName3};
        const int nFingers = std::min(stuRecord.iFingerNum, 3);
        for (int i = 0; i < nFingers; ++i) {
            *pName[i] = strFingerWord + QString::number(i + 1);
            *pData[i] = stuRecord.listFingerData.at(i);
        }
    }
    return stuPerson;
}

void TakeCardData(_PERSON& stuInto, const _PERSON& stuFrom)
{
    stuInto.strCardNo = stuFrom.strCardNo;
    stuInto.iCardType = stuFrom.iCardType;
    stuInto.strCardPwd = stuFrom.strCardPwd;
    stuInto.strFingerData1 = stuFrom.strFingerData1;
    stuInto.strFingerName1 = stuFrom.strFingerName1;
    stuInto.strFingerData2 = stuFrom.strFingerData2;
    stuInto.strFingerName2 = stuFrom.strFingerName2;
    stuInto.strFingerData3 = stuFrom.strFingerData3;
    stuInto.strFingerName3 = stuFrom.strFingerName3;
}

} // namespace CardExtraction

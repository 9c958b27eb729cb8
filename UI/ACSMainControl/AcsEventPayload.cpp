#include "ACSMainControl/AcsEventPayload.h"

#include "ACSMainControl/EventRecords.h"
#include "KorvModel/ACSUserDataManager.h"
#include "kest/DStr.h"

#include <QChar>
#include <cstring>
#include <limits>

namespace AcsEventPayload {

namespace {

bool Holds(size_t nSize, int iOffset, int iWidth)
{
    return nSize >= static_cast<size_t>(iOffset) + static_cast<size_t>(iWidth);
}

uint32_t ReadU32(const char* pData, int iOffset)
{
    const auto* p = reinterpret_cast<const unsigned char*>(pData + iOffset);
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
           static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

// A 32-byte text field, copied bounded so that a field without its terminator stays inside.
bool ReadText(const char* pData, size_t nSize, int iOffset, char* szOut)
{
    std::memset(szOut, 0, AcsRawEventData_t::k_iTextSize);
    if (!Holds(nSize, iOffset, AcsRawEventData_t::k_iTextSize))
        return false;
    char szField[AcsRawEventData_t::k_iTextSize + 1] = {};
    std::memcpy(szField, pData + iOffset, AcsRawEventData_t::k_iTextSize);
    kest::DStr::strcpy_x(szOut, AcsRawEventData_t::k_iTextSize, szField);
    return true;
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// One signed decimal as %lld / %d reads it: leading blanks, an optional sign, digits. False when
// no digit follows or the value leaves [iMin, iMax].
bool ReadSigned(const char*& p, const char* pEnd, int64_t iMin, int64_t iMax, int64_t& iValue)
{
    const char* q = p;
    while (q < pEnd && IsBlank(*q))
        ++q;
    bool bNegative = false;
    if (q < pEnd && (*q == '+' || *q == '-')) {
        bNegative = *q == '-';
        ++q;
    }
    if (q >= pEnd || *q < '0' || *q > '9')
        return false;
    const uint64_t uMax =
        bNegative ? static_cast<uint64_t>(-(iMin + 1)) + 1 : static_cast<uint64_t>(iMax);
    uint64_t uAcc = 0;
    for (; q < pEnd && *q >= '0' && *q <= '9'; ++q) {
        const uint64_t uDigit = static_cast<uint64_t>(*q - '0');
        if (uAcc > (uMax - uDigit) / 10)
            return false;
        uAcc = uAcc * 10 + uDigit;
    }
    iValue = !bNegative ? static_cast<int64_t>(uAcc)
                        : (uAcc == 0 ? 0 : -static_cast<int64_t>(uAcc - 1) - 1);
    p = q;
    return true;
}

bool ReadLiteral(const char*& p, const char* pEnd, char c)
{
    if (p >= pEnd || *p != c)
        return false;
    ++p;
    return true;
}

} // namespace

bool Decode(const char* pData, size_t nSize, AcsRawEventData_t& stuOut)
{
    stuOut = AcsRawEventData_t();
    if (!pData)
        nSize = 0;
    if (Holds(nSize, AcsRawEventData_t::k_iCardTypeOffset, 4)) {
        stuOut.bHasCardType = true;
        stuOut.nCardType = ReadU32(pData, AcsRawEventData_t::k_iCardTypeOffset);
    }
    ReadText(pData, nSize, AcsRawEventData_t::k_iCardNoOffset, stuOut.szCardNo);
    ReadText(pData, nSize, AcsRawEventData_t::k_iReaderIDOffset, stuOut.szReaderID);
    ReadText(pData, nSize, AcsRawEventData_t::k_iUserIDOffset, stuOut.szUserID);
    if (Holds(nSize, AcsRawEventData_t::k_iTemperatureOffset, 4)) {
        const uint32_t nBits = ReadU32(pData, AcsRawEventData_t::k_iTemperatureOffset);
        stuOut.bHasTemperature = true;
        std::memcpy(&stuOut.fTemperature, &nBits, sizeof(float));
    }
    if (Holds(nSize, AcsRawEventData_t::k_iTemperatureUnitOffset, 4))
        stuOut.iTemperatureUnit =
            static_cast<int32_t>(ReadU32(pData, AcsRawEventData_t::k_iTemperatureUnitOffset));
    return Holds(nSize, 0, AcsRawEventData_t::k_iReadSize);
}

bool Decode(const QByteArray& baData, AcsRawEventData_t& stuOut)
{
    return Decode(baData.constData(), static_cast<size_t>(baData.size()), stuOut);
}

void ParseSourceID(const char* pData, size_t nSize, int64_t& iDeviceID, int& iDoorNo)
{
    iDeviceID = 0;
    iDoorNo = 0;
    if (!pData)
        return;
    const char* p = pData;
    const char* pEnd = pData + nSize;
    // sscanf stops at the terminator.
    if (const void* pNul = std::memchr(pData, '\0', nSize))
        pEnd = static_cast<const char*>(pNul);
    constexpr int64_t k_iIntMin = std::numeric_limits<int>::min();
    constexpr int64_t k_iIntMax = std::numeric_limits<int>::max();
    int64_t iValue = 0;
    if (!ReadSigned(p, pEnd, std::numeric_limits<int64_t>::min(),
                    std::numeric_limits<int64_t>::max(), iValue))
        return;
    iDeviceID = iValue;
    for (int i = 0; i < 2; ++i) {
        if (!ReadLiteral(p, pEnd, '$') || !ReadSigned(p, pEnd, k_iIntMin, k_iIntMax, iValue))
            return;
    }
    if (!ReadLiteral(p, pEnd, '$') || !ReadSigned(p, pEnd, k_iIntMin, k_iIntMax, iValue))
        return;
    iDoorNo = static_cast<int>(iValue);
}

void ParseSourceID(const QByteArray& baSourceID, int64_t& iDeviceID, int& iDoorNo)
{
    ParseSourceID(baSourceID.constData(), static_cast<size_t>(baSourceID.size()), iDeviceID,
                  iDoorNo);
}

bool ParseInt64(const QByteArray& baText, int64_t& iValue)
{
    const char* p = baText.constData();
    const char* pEnd = p + baText.size();
    int64_t iRead = 0;
    if (!ReadSigned(p, pEnd, std::numeric_limits<int64_t>::min(),
                    std::numeric_limits<int64_t>::max(), iRead))
        return false;
    while (p < pEnd && IsBlank(*p))
        ++p;
    if (p != pEnd)
        return false;
    iValue = iRead;
    return true;
}

int ReaderNumber(const char* szReaderID)
{
    if (!szReaderID)
        return 0;
    int64_t iValue = 0;
    const QByteArray baText(szReaderID,
                            static_cast<int>(strnlen(szReaderID, AcsRawEventData_t::k_iTextSize)));
    if (!ParseInt64(baText, iValue) || iValue < std::numeric_limits<int>::min() ||
        iValue > std::numeric_limits<int>::max())
        return 0;
    return static_cast<int>(iValue);
}

bool IsCardOnlyCode(int iEventType)
{
    return iEventType == ACS_EVENT_REPEAT_ENTER || iEventType == ACS_EVENT_DURESS;
}

bool IsCardPayloadCode(int iEventType)
{
    return (iEventType >= 106 && iEventType <= 142) || (iEventType >= 146 && iEventType <= 166) ||
           (iEventType >= 180 && iEventType <= 185);
}

bool IsDirectionCode(int iEventType)
{
    switch (iEventType) {
    case 107:
    case 108:
    case 109:
    case 113:
    case 116:
    case 119:
    case 165:
    case 166:
        return true;
    default:
        return iEventType >= 146 && iEventType <= 161;
    }
}

bool IsTemperatureCode(int iEventType)
{
    return iEventType == ACS_EVENT_TEMPERATURE_HIGH_ALARM;
}

int DirectionOf(const DirectionInput_t& stuIn)
{
    constexpr int k_iIn = 1;
    constexpr int k_iOut = 2;
    if (!stuIn.bDeviceKnown)
        return k_iOut;
    const int iRuleA = stuIn.bEnterIsIn ? k_iIn : k_iOut;
    const int iRuleB = stuIn.bEnterIsIn ? k_iOut : k_iIn;
    if (stuIn.bDeviceObject && stuIn.iDoorUnits == 4) {
        if (stuIn.iAlarmInputs == 0)
            return iRuleA;
        if (stuIn.iAlarmInputs == 8) {
            switch (stuIn.iReaderNo) {
            case 1:
            case 3:
            case 5:
            case 7:
                return iRuleA;
            case 2:
            case 4:
            case 6:
            case 8:
                return iRuleB;
            default:
                return k_iOut;
            }
        }
        return k_iOut;
    }
    if (!stuIn.bTwoWay)
        return iRuleA;
    // Negative odd numbers count as odd, like positive ones.
    return stuIn.iReaderNo % 2 != 0 ? iRuleA : iRuleB;
}

QString TemperatureText(float fTemperature, int iUnit)
{
    const QString strValue = QString::number(static_cast<double>(fTemperature), 'f', 1);
    switch (iUnit) {
    case 0:
        return strValue + QChar(0x00B0) + QLatin1Char('C');
    case 1:
        return strValue + QChar(0x00B0) + QLatin1Char('F');
    case 2:
        return strValue + QLatin1Char('K');
    default:
        return QString();
    }
}

bool PersonOfLine(KorvModel::ACSUserDataManager* pUsers, const EventListInfo_t& stuLine,
                  _PERSON& stuPerson)
{
    if (!pUsers)
        return false;
    if (stuLine.nPersonCode != 0 && pUsers->GetPersonByID(stuLine.nPersonCode, stuPerson))
        return true;
    if (stuLine.strCardNo.isEmpty())
        return false;
    uint32_t nCode = 0;
    QString strName;
    if (!pUsers->GetPersonByID(stuLine.strCardNo, nCode, strName) || nCode == 0)
        return false;
    return pUsers->GetPersonByID(nCode, stuPerson);
}

} // namespace AcsEventPayload

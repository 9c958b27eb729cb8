#pragma once

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>

namespace KorvModel {
class ACSUserDataManager;
}
struct EventListInfo_t;
struct _PERSON;

// The fields of a device's access-event payload that the console reads, little-endian at fixed
// offsets. A field the payload does not hold whole reads as empty (texts), absent (numbers).
struct AcsRawEventData_t
{
    static constexpr int k_iCardTypeOffset = 0x1C;
    static constexpr int k_iCardNoOffset = 0x20;
    static constexpr int k_iReaderIDOffset = 0x80;
    static constexpr int k_iUserIDOffset = 0xA0;
    static constexpr int k_iTemperatureOffset = 0xE8;
    static constexpr int k_iTemperatureUnitOffset = 0xEC;
    static constexpr int k_iTextSize = 32;
    // The fields read end here.
    static constexpr int k_iReadSize = 0xF0;

    bool bHasCardType = false;
    uint32_t nCardType = 0;
    char szCardNo[k_iTextSize] = {};
    char szReaderID[k_iTextSize] = {};
    char szUserID[k_iTextSize] = {};
    bool bHasTemperature = false;
    float fTemperature = 0.0f;
    int32_t iTemperatureUnit = -1; // -1: not in the payload
};

namespace AcsEventPayload {

// Reads the fields the payload holds; true when it holds all of them.
bool Decode(const char* pData, size_t nSize, AcsRawEventData_t& stuOut);
bool Decode(const QByteArray& baData, AcsRawEventData_t& stuOut);

// The source identifier "<device>$<unit type>$<unit number>$<door>" read as "%lld$%*d$%*d$%d"
// would read it: a part that cannot be read, and every part after it, stays 0. A number out of
// range cannot be read.
void ParseSourceID(const char* pData, size_t nSize, int64_t& iDeviceID, int& iDoorNo);
void ParseSourceID(const QByteArray& baSourceID, int64_t& iDeviceID, int& iDoorNo);

// A whole decimal number (optional sign, surrounding blanks allowed); false for anything else or
// a number out of range. Never throws.
bool ParseInt64(const QByteArray& baText, int64_t& iValue);
// The reader number of the payload's reader text; 0 when empty or not a number.
int ReaderNumber(const char* szReaderID);

// Codes whose payload carries the card number only / card, reader and user ID / a direction /
// a temperature.
bool IsCardOnlyCode(int iEventType);
bool IsCardPayloadCode(int iEventType);
bool IsDirectionCode(int iEventType);
bool IsTemperatureCode(int iEventType);

// What the direction of a card event depends on.
struct DirectionInput_t
{
    bool bDeviceKnown = false;  // GetDeviceInfo succeeded
    bool bEnterIsIn = true;     // the door's reader binding
    bool bDeviceObject = false; // GetDevice gave an object
    int iDoorUnits = 0;         // its door units
    int iAlarmInputs = 0;       // its alarm-input units
    bool bTwoWay = false;       // the door has an entry and an exit reader
    int iReaderNo = 0;
};
// 1 in, 2 out.
int DirectionOf(const DirectionInput_t& stuIn);

// The temperature with one decimal and its unit (0 °C, 1 °F, 2 K); empty for any other unit.
QString TemperatureText(float fTemperature, int iUnit);

// The person of a line: by its person code when set, else by its card. False when none.
bool PersonOfLine(KorvModel::ACSUserDataManager* pUsers, const EventListInfo_t& stuLine,
                  _PERSON& stuPerson);

} // namespace AcsEventPayload

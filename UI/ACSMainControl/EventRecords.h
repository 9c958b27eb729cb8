#pragma once

#include "KorvLogic/IACSLogicManager.h"
#include "KorvModel/ACSPerson.h"

#include <QDateTime>
#include <QMetaType>
#include <QString>
#include <cstdint>
#include <string>
#include <vector>

namespace KorvLogic {
class IDeviceManager;
}

// One line of the event list. Crosses threads by value in queued signals.
struct EventListInfo_t
{
    int64_t iUniqueID = 0;
    int64_t iChannelID = 0;
    int32_t iNo = 0;
    int32_t iSeq = 0;
    int32_t iEventType = 0;
    uint32_t nPersonCode = 0;
    QString strEventTime;
    QString strDeviceTime;
    QString strDoorName;
    QString strDescription;
    bool bLinked = false;
    bool bHasPicture = false;
    bool bPersonEvent = false;
    int32_t iLevel = 0;
    QString strCardNo;
    int32_t iCardType = 0;
    int32_t iDirection = 0;
    std::string strSourceID;
    std::string strPicturePath;
    std::string strCameraID;
};
Q_DECLARE_METATYPE(EventListInfo_t)

// Access-control event codes: device codes 2..185, then the console's own.
enum ACSEventType_e : int32_t
{
    ACS_EVENT_EXTERNAL_ALARM = 2,
    ACS_EVENT_CHASSIS_INTRUDED = 22,
    ACS_EVENT_FINGER_PRINT = 23,
    ACS_EVENT_DOOR_NOT_CLOSE = 101,
    ACS_EVENT_REPEAT_ENTER = 102,
    ACS_EVENT_DURESS = 103,
    ACS_EVENT_DOOR_OPEN = 104,
    ACS_EVENT_DOOR_CLOSE = 105,
    ACS_EVENT_REMOTE_OPEN = 106,
    ACS_EVENT_PASSWORD_OPEN = 107,
    ACS_EVENT_CARD_OPEN = 108,
    ACS_EVENT_FINGERPRINT_OPEN = 109,
    ACS_EVENT_BUTTON_OPEN = 110,
    ACS_EVENT_KEY_OPEN = 111,
    ACS_EVENT_PEOPLE_OPEN = 112,
    ACS_EVENT_CARD_BEFORE_PASSWORD_OPEN = 113,
    ACS_EVENT_PASSWORD_BEFORE_CARD_OPEN = 114,
    ACS_EVENT_PASSWORD_AND_FINGERPRINT_OPEN = 115,
    ACS_EVENT_CARD_AND_FINGERPRINT_OPEN = 116,
    ACS_EVENT_PASSWORD_AND_CARD_AND_FINGERPRINT_OPEN = 117,
    ACS_EVENT_COERCE_PASSWORD_OPEN = 118,
    ACS_EVENT_BLACKLIST_ALARM = 119,
    ACS_EVENT_NO_GRANT = 120,
    ACS_EVENT_UNREGISTER = 121,
    ACS_EVENT_NO_GRANT_OTHER = 122,
    ACS_EVENT_MODE_ERROR = 123,
    ACS_EVENT_VALID_PERIOD_ERROR = 124,
    ACS_EVENT_ANTISUBMARINE_STATUS = 125,
    ACS_EVENT_NO_DURESS_ALARM = 126,
    ACS_EVENT_DOOR_ALWAYS_CLOSE = 127,
    ACS_EVENT_INTERLOCK_STATUS = 128,
    ACS_EVENT_PATROL_CARD = 129,
    ACS_EVENT_BREAK_IN_STATUS = 130,
    ACS_EVENT_PERIOD_ERROR = 131,
    ACS_EVENT_HOLIDAYS_ERROR = 132,
    ACS_EVENT_NEED_HEADER_CARD = 133,
    ACS_EVENT_CARD_CORRECT_PASSWORD_WRONG = 134,
    ACS_EVENT_CARD_CORRECT_PASSWORD_TIMEOUT = 135,
    ACS_EVENT_CARD_CORRECT_FINGERPRINT_WRONG = 136,
    ACS_EVENT_CARD_CORRECT_FINGERPRINT_TIMEOUT = 137,
    ACS_EVENT_FINGERPRINT_CORRECT_PASSWORD_WRONG = 138,
    ACS_EVENT_FINGERPRINT_CORRECT_PASSWORD_TIMEOUT = 139,
    ACS_EVENT_COMBI_SEQUENCE_ERROR = 140,
    ACS_EVENT_COMBI_NEED_VERIFY = 141,
    ACS_EVENT_IGNORE_REMOTE_VERIFICATION = 142,
    ACS_EVENT_CUT_LINE_ALARM = 143,
    ACS_EVENT_QR_CODE_UNLOCK = 146,
    ACS_EVENT_FACE_RECOGNITION_UNLOCK = 147,
    ACS_EVENT_FACE_CONTRAST_IDENTITY_CARD_PHOTO_TO_UNLOCK = 148,
    ACS_EVENT_IDENTITY_CARD_FACE_CONTRAST_IDENTITY_CARD_PHOTO_TO_UNLOCK = 149,
    ACS_EVENT_USERID_PASSWORD_TO_UNLOCK = 150,
    ACS_EVENT_FACE_PASSWORD_TO_UNLOCK = 151,
    ACS_EVENT_FINGERPRINT_PASSWORD_TO_UNLOCK = 152,
    ACS_EVENT_FINGERPRINT_FACE_TO_UNLOCK = 153,
    ACS_EVENT_CARD_FACE_TO_UNLOCK = 154,
    ACS_EVENT_FINGERPRINT_FACE_PASSWORD_TO_UNLOCK = 155,
    ACS_EVENT_CARD_FACE_PASSWORD_TO_UNLOCK = 156,
    ACS_EVENT_CARD_FINGERPRINT_PASSWORD_TO_UNLOCK = 157,
    ACS_EVENT_CARD_FINGERPRINT_FACE_TO_UNLOCK = 158,
    ACS_EVENT_CARD_FINGERPRINT_FACE_PASSWORD_TO_UNLOCK = 159,
    ACS_EVENT_CARD_CORRECT_FACE_ERROR = 160,
    ACS_EVENT_CARD_CORRECT_FACE_OVERTIME = 161,
    ACS_EVENT_SINGLE_USER_COMBINED_OPEN_SEQUENCE_ERROR = 162,
    ACS_EVENT_USER_STATE_IS_WRONG = 163,
    ACS_EVENT_GUEST_CARD_IS_FULLY_USED = 164,
    ACS_EVENT_MULTIPLE_USER_REPEAT = 165,
    ACS_EVENT_NOT_IN_MULTI_USER_GROUPS = 166,
    ACS_EVENT_MALICIOUS_OPENING_CARD = 167,
    ACS_EVENT_MALICIOUS_OPENING_PASSWORD = 168,
    ACS_EVENT_MALICIOUS_OPENING_FINGERPRINT = 169,
    ACS_EVENT_STAY_ALARM = 170,
    ACS_EVENT_CROSS_ALARM = 171,
    ACS_EVENT_FOLLOWING_ALARM = 172,
    ACS_EVENT_BREAKDOWN_ALARM = 173,
    ACS_EVENT_INFRARED_BREAKDOWN_ALARM = 174,
    ACS_EVENT_COMMUNICATION_BREAKDOWN_ALARM = 175,
    ACS_EVENT_DOOR_WING_BREAKDOWN_ALARM = 176,
    ACS_EVENT_BREAK_IN_ALARM = 177,
    ACS_EVENT_ILLEGAL_BREAK_IN_ALARM = 178,
    ACS_EVENT_REVERSE_BREAK_IN_ALARM = 179,
    ACS_EVENT_SINGLE_USER_COMBINED_OPEN_NEED_VERIFY = 180,
    ACS_EVENT_TEMPERATURE_HIGH_ALARM = 181,
    ACS_EVENT_NO_MASK_ALARM = 182,
    ACS_EVENT_COMBINED_OPEN_INPUT_WRONG_PASSWORD_EXCEEDS_LIMIT = 183,
    ACS_EVENT_USERID_IS_CORRECT_PASSWORD_IS_WRONG = 184,
    ACS_EVENT_USERID_IS_CORRECT_INPUT_PASSWORD_TIMEOUT = 185,
    ACS_EVENT_DEVICE_CODE_FIRST = 2,
    ACS_EVENT_DEVICE_CODE_LAST = 185,

    ACS_EVENT_DEVICE_OFFLINE = 10000,
    ACS_EVENT_CLOSE_DOOR_FAILED = 10001,
    ACS_EVENT_REMOTE_VERIFY_FAILED = 10002,
    ACS_EVENT_OPEN_DOOR_FAILED = 10003,
    ACS_EVENT_MANAGE_CLOSE_ALL = 10004,
    ACS_EVENT_REMOTE_CLOSE = 10005,
    ACS_EVENT_MANAGE_ALWAYS_CLOSE = 20000,
    ACS_EVENT_MANAGE_ALWAYS_OPEN = 20001,
    ACS_EVENT_MANAGE_RESET = 20002,
};

enum EventLevel_e : int32_t
{
    EVENT_LEVEL_ALARM = 0,
    EVENT_LEVEL_ABNORMAL = 1,
    EVENT_LEVEL_NORMAL = 2,
};

// The kind of door command a result belongs to; it chooses the texts of close results and of
// the device's remote-open event.
enum DoorCommandKind_e : int32_t
{
    DOOR_COMMAND_ALL = 0,    // "All Open" / "All Close" of a group or region
    DOOR_COMMAND_SINGLE = 1, // one door
    DOOR_COMMAND_NONE = 2,   // no command pending
};

namespace EventRecords {

// Text, level and person flag of an event code. The person flag is handed in preset to true and
// the text empty; a code without a text leaves the text as it is. Always 0.
int EventInfoByType(int iEventType, int iCommandKind, QString& strText, int& iLevel,
                    bool& bPersonEvent);

// A card number is shown only when it is letters and digits, at least 8 of them, not "00000000".
bool IsCardNumberShown(const QString& strCardNo);

// The first card entry equal to the card decides; no such entry: false.
bool IsDuressCard(const QString& strCardNo, const _PERSON& stuPerson);

// "Normal User", "VIP User", ...; a duress card adds "(Intimidate Card) ".
QString PersonTypeText(int iCardType, bool bDuress);

// The level a line gets for a person of that card type: blacklisted persons raise it to alarm.
int LevelForPerson(int iLevel, int iCardType);

// The source name of a door (or alarm input) and its channel; name and channel stay unchanged
// when the device is unknown or pDevices is null. Always 0.
int NameByUniqueID(KorvLogic::IDeviceManager* pDevices, int iNo, int64_t iUniqueID,
                   int64_t& iChannelID, QString& strName, bool bAlarmInput);

// What the source names of one device are made of, read once: the device name and, in
// ascending channel id, each channel that could be read, its name already joined to the
// device's by "/".
struct SourceChannel_t
{
    int64_t iChannelID = 0;
    int32_t iNo = 0;
    int32_t iType = 0;
    QString strName;
};
struct SourceNames_t
{
    std::string strDevice; // UTF-8, as the log line writes it
    QString strName;
    std::vector<SourceChannel_t> vecChannels;
    std::vector<int64_t> vecChannelIDs; // every channel of the device, read or not
    bool bComplete = true;              // no channel failed to be read
};

// False, with the unknown-device log line, when the device is unknown or pDevices is null.
bool ReadSourceNames(KorvLogic::IDeviceManager* pDevices, int iNo, int64_t iUniqueID,
                     SourceNames_t& stuNames);
// NameByUniqueID of a device that was read.
void NameFromSourceNames(const SourceNames_t& stuNames, int iNo, int64_t iUniqueID,
                         int64_t& iChannelID, QString& strName, bool bAlarmInput);

// The line made when an access-control device goes offline.
EventListInfo_t DeviceOfflineLine(int64_t iUniqueID, const QString& strDeviceName,
                                  const QDateTime& dtNow);

// The access record of a list line; pPerson is the person found for it (by card when the line
// has a card number, else by person code), null when none.
AcsEventDbRecord_t AccessRecordFromLine(const EventListInfo_t& stuLine, const _PERSON* pPerson);

// "yyyy-MM-dd hh:mm:ss"
QString EventTimeText(const QDateTime& dt);
// The same text for an instant in seconds since the epoch, in the system zone: the zone's
// offset is kept until its next transition, so a burst of events does not look it up for each.
QString LocalTimeText(qint64 iUtcSecs);
// The time to the whole second in the system zone; empty when invalid.
QString LocalTimeText(const QDateTime& dt);
// The local time now, as EventTimeText writes it.
QString CurrentEventTimeText();

} // namespace EventRecords

// Registers the line type under "EventListInfo_t&", the name the page's signal uses, so that
// queued connections copy it.
void RegisterEventRecordTypes();

/*
 * Turns event codes, cards, device names and times into the texts, levels and database records of
 * the event list. A code is looked up in a table indexed by code, which is built once; a source
 * name is made in two steps, ReadSourceNames asking the device manager and NameFromSourceNames
 * choosing from what was read, so that a cache can keep the first result. Times become text
 * through a per-thread offset window instead of a zone look-up per line. Several functions fill
 * reference arguments and leave them untouched when they have no answer, so callers must set them
 * beforehand.
 */
#include "ACSMainControl/EventRecords.h"

#include "KorvLogic/IDeviceManager.h"
#include "kest/DLog.h"

#include <QCoreApplication>
#include <QTimeZone>
#include <array>
#include <limits>

namespace {

// What a code does to the caller's person flag: leave it as it came in, or force it to false or
// true.
enum PersonFlag_e
{
    PERSON_FLAG_KEPT,
    PERSON_FLAG_CLEARED,
    PERSON_FLAG_SET,
};

// One row of the code table. The texts are untranslated literals that are translated at each
// look-up, so the index can be built once and still follow the translators installed later.
struct CodeEntry_t
{
    // Also the row's place in the index, so it must lie between 0 and ACS_EVENT_DEVICE_CODE_LAST.
    int iCode;
    int iLevel;
    PersonFlag_e ePerson;
    // Must equal the context in the row's QT_TRANSLATE_NOOP, or the translation is not found and
    // the source text appears. Null together with szText for a code without a text.
    const char* szContext;
    const char* szText;
};

// Device codes with a text. "Door Always Close" is the console's own text, the rest are shared.
const CodeEntry_t s_arrCodes[] = {
    {ACS_EVENT_EXTERNAL_ALARM, 0, PERSON_FLAG_CLEARED, "QObject",
     QT_TRANSLATE_NOOP("QObject", "External Alarm")},
    {ACS_EVENT_CHASSIS_INTRUDED, 0, PERSON_FLAG_CLEARED, "QObject",
     QT_TRANSLATE_NOOP("QObject", "Chassis Intruded")},
    {ACS_EVENT_FINGER_PRINT, 2, PERSON_FLAG_CLEARED, "QObject",
     QT_TRANSLATE_NOOP("QObject", "Finger Print")},
    {ACS_EVENT_DOOR_NOT_CLOSE, 0, PERSON_FLAG_CLEARED, "QObject",
     QT_TRANSLATE_NOOP("QObject", "Door Not Close")},
    {ACS_EVENT_REPEAT_ENTER, 1, PERSON_FLAG_CLEARED, "QObject",
     QT_TRANSLATE_NOOP("QObject", "Repeat Enter")},
    {ACS_EVENT_DURESS, 0, PERSON_FLAG_CLEARED, "QObject", QT_TRANSLATE_NOOP("QObject", "Duress")},
    {ACS_EVENT_DOOR_OPEN, 2, PERSON_FLAG_CLEARED, "QObject",
     QT_TRANSLATE_NOOP("QObject", "Door Open")},
    {ACS_EVENT_DOOR_CLOSE, 2, PERSON_FLAG_CLEARED, "QObject",
     QT_TRANSLATE_NOOP("QObject", "Door Close")},
    {ACS_EVENT_REMOTE_OPEN, 2, PERSON_FLAG_CLEARED, "QObject",
     QT_TRANSLATE_NOOP("QObject", "Remote Open")},
    {ACS_EVENT_PASSWORD_OPEN, 2, PERSON_FLAG_KEPT, "QObject",
     QT_TRANSLATE_NOOP("QObject", "Password Open")},
    {ACS_EVENT_CARD_OPEN, 2, PERSON_FLAG_KEPT, "QObject",
     QT_TRANSLATE_NOOP("QObject", "Card Open")},
    {ACS_EVENT_FINGERPRINT_OPEN, 2, PERSON_FLAG_KEPT, "QObject",
     QT_TRANSLATE_NOOP("QObject", "Fingerprint Open")},
    {ACS_EVENT_BUTTON_OPEN, 2, PERSON_FLAG_CLEARED, "QObject",
     QT_TRANSLATE_NOOP("QObject", "Button Open")},
    {ACS_EVENT_KEY_OPEN, 2, PERSON_FLAG_CLEARED, "QObject",
     QT_TRANSLATE_NOOP("QObject", "Key Open")},
    {ACS_EVENT_PEOPLE_OPEN, 2, PERSON_FLAG_KEPT, "QObject",
     QT_TRANSLATE_NOOP("QObject", "People Open")},
    {ACS_EVENT_CARD_BEFORE_PASSWORD_OPEN, 2, PERSON_FLAG_KEPT, "QObject",
     QT_TRANSLATE_NOOP("QObject", "Card Before Password Open")},
    {ACS_EVENT_PASSWORD_BEFORE_CARD_OPEN, 2, PERSON_FLAG_KEPT, "QObject",
     QT_TRANSLATE_NOOP("QObject", "Password Before Card Open")},
    {ACS_EVENT_PASSWORD_AND_FINGERPRINT_OPEN, 2, PERSON_FLAG_KEPT, "QObject",
     QT_TRANSLATE_NOOP("QObject", "Password and Fingerprint Open")},
    {ACS_EVENT_CARD_AND_FINGERPRINT_OPEN, 2, PERSON_FLAG_KEPT, "QObject",
     QT_TRANSLATE_NOOP("QObject", "Card and Fingerprint Open")},
    {ACS_EVENT_PASSWORD_AND_CARD_AND_FINGERPRINT_OPEN, 2, PERSON_FLAG_KEPT, "QObject",
     QT_TRANSLATE_NOOP("QObject", "Password and Card and Fingerprint Open")},
    {ACS_EVENT_COERCE_PASSWORD_OPEN, 0, PERSON_FLAG_KEPT, "QObject",
     QT_TRANSLATE_NOOP("QObject", "Coerce Password Open")},
    {ACS_EVENT_BLACKLIST_ALARM, 0, PERSON_FLAG_KEPT, "QObject",
     QT_TRANSLATE_NOOP("QObject", "Blacklist Alarm")},
    {ACS_EVENT_NO_GRANT, 1, PERSON_FLAG_KEPT, "QObject", QT_TRANSLATE_NOOP("QObject", "No Grant")},
    {ACS_EVENT_UNREGISTER, 1, PERSON_FLAG_KEPT, "QObject",
     QT_TRANSLATE_NOOP("QObject", "Unregister")},
    {ACS_EVENT_NO_GRANT_OTHER, 1, PERSON_FLAG_KEPT, "QObject",
     QT_TRANSLATE_NOOP("QObject", "No Grant")},
    {ACS_EVENT_MODE_ERROR, 1, PERSON_FLAG_SET, "QObject",
     QT_TRANSLATE_NOOP("QObject", "Mode Error")},
    {ACS_EVENT_VALID_PERIOD_ERROR, 1, PERSON_FLAG_KEPT, "QObject",
     QT_TRANSLATE_NOOP("QObject", "Valid Period Error")},
    {ACS_EVENT_ANTISUBMARINE_STATUS, 1, PERSON_FLAG_KEPT, "QObject",
     QT_TRANSLATE_NOOP("QObject", "Antisubmarine Status")},
    {ACS_EVENT_NO_DURESS_ALARM, 1, PERSON_FLAG_CLEARED, "QObject",
     QT_TRANSLATE_NOOP("QObject", "No Duress Alarm")},
    {ACS_EVENT_DOOR_ALWAYS_CLOSE, 1, PERSON_FLAG_KEPT, "ACSMainControl",
     QT_TRANSLATE_NOOP("ACSMainControl", "Door Always Close")},
    {ACS_EVENT_INTERLOCK_STATUS, 1, PERSON_FLAG_CLEARED, "QObject",
     QT_TRANSLATE_NOOP("QObject", "Interlock Status")},
    {ACS_EVENT_PATROL_CARD, 2, PERSON_FLAG_KEPT, "QObject",
     QT_TRANSLATE_NOOP("QObject", "Patrol Card")},
    {ACS_EVENT_BREAK_IN_STATUS, 0, PERSON_FLAG_CLEARED, "QObject",
     QT_TRANSLATE_NOOP("QObject", "Break In Status")},
    {ACS_EVENT_PERIOD_ERROR, 1, PERSON_FLAG_KEPT, "QObject",
     QT_TRANSLATE_NOOP("QObject", "Period Error")},
    {ACS_EVENT_HOLIDAYS_ERROR, 1, PERSON_FLAG_KEPT, "QObject",
     QT_TRANSLATE_NOOP("QObject", "Holidays Error")},
    {ACS_EVENT_NEED_HEADER_CARD, 1, PERSON_FLAG_KEPT, "QObject",
     QT_TRANSLATE_NOOP("QObject", "Need Header Card")},
    {ACS_EVENT_CARD_CORRECT_PASSWORD_WRONG, 1, PERSON_FLAG_KEPT, "QObject",
     QT_TRANSLATE_NOOP("QObject", "Card Correct Password Wrong")},
    {ACS_EVENT_CARD_CORRECT_PASSWORD_TIMEOUT, 1, PERSON_FLAG_KEPT, "QObject",
     QT_TRANSLATE_NOOP("QObject", "Card Correct Password Timeout")},
    {ACS_EVENT_CARD_CORRECT_FINGERPRINT_WRONG, 1, PERSON_FLAG_KEPT, "QObject",
     QT_TRANSLATE_NOOP("QObject", "Card Correct Fingerprint Wrong")},
    {ACS_EVENT_CARD_CORRECT_FINGERPRINT_TIMEOUT, 1, PERSON_FLAG_KEPT, "QObject",
     QT_TRANSLATE_NOOP("QObject", "Card Correct Fingerprint Timeout")},
    {ACS_EVENT_FINGERPRINT_CORRECT_PASSWORD_WRONG, 1, PERSON_FLAG_KEPT, "QObject",
     QT_TRANSLATE_NOOP("QObject", "Fingerprint Correct Password Wrong")},
    {ACS_EVENT_FINGERPRINT_CORRECT_PASSWORD_TIMEOUT, 1, PERSON_FLAG_KEPT, "QObject",
     QT_TRANSLATE_NOOP("QObject", "Fingerprint Correct Password Timeout")},
    {ACS_EVENT_COMBI_SEQUENCE_ERROR, 1, PERSON_FLAG_KEPT, "QObject",
     QT_TRANSLATE_NOOP("QObject", "Combi Sequence Error")},
    {ACS_EVENT_COMBI_NEED_VERIFY, 2, PERSON_FLAG_KEPT, "QObject",
     QT_TRANSLATE_NOOP("QObject", "Combi Need Verify")},
    {ACS_EVENT_IGNORE_REMOTE_VERIFICATION, 2, PERSON_FLAG_KEPT, "QObject",
     QT_TRANSLATE_NOOP("QObject", "Ignore Remote Verification")},
    {ACS_EVENT_CUT_LINE_ALARM, 0, PERSON_FLAG_CLEARED, "QObject",
     QT_TRANSLATE_NOOP("QObject", "Cut Line Alarm")},
    {ACS_EVENT_QR_CODE_UNLOCK, 2, PERSON_FLAG_KEPT, "QObject",
     QT_TRANSLATE_NOOP("QObject", "QR Code Unlock")},
    {ACS_EVENT_FACE_RECOGNITION_UNLOCK, 2, PERSON_FLAG_KEPT, "QObject",
     QT_TRANSLATE_NOOP("QObject", "Face Recognition Unlock")},
    {ACS_EVENT_FACE_CONTRAST_IDENTITY_CARD_PHOTO_TO_UNLOCK, 2, PERSON_FLAG_KEPT, "QObject",
     QT_TRANSLATE_NOOP("QObject", "Face contrast identity card photo to unlock")},
    {ACS_EVENT_IDENTITY_CARD_FACE_CONTRAST_IDENTITY_CARD_PHOTO_TO_UNLOCK, 2, PERSON_FLAG_KEPT,
     "QObject",
     QT_TRANSLATE_NOOP("QObject", "Identity card + Face contrast identity card photo to unlock")},
    {ACS_EVENT_USERID_PASSWORD_TO_UNLOCK, 2, PERSON_FLAG_KEPT, "QObject",
     QT_TRANSLATE_NOOP("QObject", "UserID + Password to unlock")},
    {ACS_EVENT_FACE_PASSWORD_TO_UNLOCK, 2, PERSON_FLAG_KEPT, "QObject",
     QT_TRANSLATE_NOOP("QObject", "Face + Password to unlock")},
    {ACS_EVENT_FINGERPRINT_PASSWORD_TO_UNLOCK, 2, PERSON_FLAG_KEPT, "QObject",
     QT_TRANSLATE_NOOP("QObject", "FingerPrint + Password to unlock")},
    {ACS_EVENT_FINGERPRINT_FACE_TO_UNLOCK, 2, PERSON_FLAG_KEPT, "QObject",
     QT_TRANSLATE_NOOP("QObject", "FingerPrint + Face to unlock")},
    {ACS_EVENT_CARD_FACE_TO_UNLOCK, 2, PERSON_FLAG_KEPT, "QObject",
     QT_TRANSLATE_NOOP("QObject", "Card + Face to unlock")},
    {ACS_EVENT_FINGERPRINT_FACE_PASSWORD_TO_UNLOCK, 2, PERSON_FLAG_KEPT, "QObject",
     QT_TRANSLATE_NOOP("QObject", "FingerPrint + Face + Password to unlock")},
    {ACS_EVENT_CARD_FACE_PASSWORD_TO_UNLOCK, 2, PERSON_FLAG_KEPT, "QObject",
     QT_TRANSLATE_NOOP("QObject", "Card + Face + Password to unlock")},
    {ACS_EVENT_CARD_FINGERPRINT_PASSWORD_TO_UNLOCK, 2, PERSON_FLAG_KEPT, "QObject",
     QT_TRANSLATE_NOOP("QObject", "Card + FingerPrint + Password to unlock")},
    {ACS_EVENT_CARD_FINGERPRINT_FACE_TO_UNLOCK, 2, PERSON_FLAG_KEPT, "QObject",
     QT_TRANSLATE_NOOP("QObject", "Card + FingerPrint + Face to unlock")},
    {ACS_EVENT_CARD_FINGERPRINT_FACE_PASSWORD_TO_UNLOCK, 2, PERSON_FLAG_KEPT, "QObject",
     QT_TRANSLATE_NOOP("QObject", "Card + FingerPrint + Face + Password to unlock")},
    {ACS_EVENT_CARD_CORRECT_FACE_ERROR, 1, PERSON_FLAG_KEPT, "QObject",
     QT_TRANSLATE_NOOP("QObject", "Card correct, face error")},
    {ACS_EVENT_CARD_CORRECT_FACE_OVERTIME, 1, PERSON_FLAG_KEPT, "QObject",
     QT_TRANSLATE_NOOP("QObject", "Card correct,face overtime")},
    {ACS_EVENT_SINGLE_USER_COMBINED_OPEN_SEQUENCE_ERROR, 1, PERSON_FLAG_KEPT, "QObject",
     QT_TRANSLATE_NOOP("QObject", "Single user combined open sequence Error")},
    {ACS_EVENT_USER_STATE_IS_WRONG, 1, PERSON_FLAG_KEPT, "QObject",
     QT_TRANSLATE_NOOP("QObject", "User State is Wrong")},
    {ACS_EVENT_GUEST_CARD_IS_FULLY_USED, 1, PERSON_FLAG_KEPT, "QObject",
     QT_TRANSLATE_NOOP("QObject", "Guest Card is fully used")},
    {ACS_EVENT_MULTIPLE_USER_REPEAT, 1, PERSON_FLAG_KEPT, "QObject",
     QT_TRANSLATE_NOOP("QObject", "Multiple User repeat")},
    {ACS_EVENT_NOT_IN_MULTI_USER_GROUPS, 1, PERSON_FLAG_KEPT, "QObject",
     QT_TRANSLATE_NOOP("QObject", "Not in multi-user groups")},
    {ACS_EVENT_MALICIOUS_OPENING_CARD, 0, PERSON_FLAG_CLEARED, "QObject",
     QT_TRANSLATE_NOOP("QObject", "Malicious opening card")},
    {ACS_EVENT_MALICIOUS_OPENING_PASSWORD, 0, PERSON_FLAG_CLEARED, "QObject",
     QT_TRANSLATE_NOOP("QObject", "Malicious opening password")},
    {ACS_EVENT_MALICIOUS_OPENING_FINGERPRINT, 0, PERSON_FLAG_CLEARED, "QObject",
     QT_TRANSLATE_NOOP("QObject", "Malicious opening fingerprint")},
    {ACS_EVENT_STAY_ALARM, 0, PERSON_FLAG_CLEARED, "QObject",
     QT_TRANSLATE_NOOP("QObject", "Stay Alarm")},
    {ACS_EVENT_CROSS_ALARM, 0, PERSON_FLAG_CLEARED, "QObject",
     QT_TRANSLATE_NOOP("QObject", "Cross Alarm")},
    {ACS_EVENT_FOLLOWING_ALARM, 0, PERSON_FLAG_CLEARED, "QObject",
     QT_TRANSLATE_NOOP("QObject", "Following Alarm")},
    {ACS_EVENT_BREAKDOWN_ALARM, 0, PERSON_FLAG_CLEARED, "QObject",
     QT_TRANSLATE_NOOP("QObject", "Breakdown Alarm")},
    {ACS_EVENT_INFRARED_BREAKDOWN_ALARM, 0, PERSON_FLAG_CLEARED, "QObject",
     QT_TRANSLATE_NOOP("QObject", "Infrared Breakdown Alarm")},
    {ACS_EVENT_COMMUNICATION_BREAKDOWN_ALARM, 0, PERSON_FLAG_CLEARED, "QObject",
     QT_TRANSLATE_NOOP("QObject", "Communication Breakdown Alarm")},
    {ACS_EVENT_DOOR_WING_BREAKDOWN_ALARM, 0, PERSON_FLAG_CLEARED, "QObject",
     QT_TRANSLATE_NOOP("QObject", "Door Wing Breakdown Alarm")},
    {ACS_EVENT_BREAK_IN_ALARM, 0, PERSON_FLAG_CLEARED, "QObject",
     QT_TRANSLATE_NOOP("QObject", "Break-in Alarm")},
    {ACS_EVENT_ILLEGAL_BREAK_IN_ALARM, 0, PERSON_FLAG_CLEARED, "QObject",
     QT_TRANSLATE_NOOP("QObject", "Illegal Break-in Alarm")},
    {ACS_EVENT_REVERSE_BREAK_IN_ALARM, 0, PERSON_FLAG_CLEARED, "QObject",
     QT_TRANSLATE_NOOP("QObject", "Reverse Break-in Alarm")},
    {ACS_EVENT_SINGLE_USER_COMBINED_OPEN_NEED_VERIFY, 2, PERSON_FLAG_KEPT, "QObject",
     QT_TRANSLATE_NOOP("QObject", "Single user combined open need verify")},
    {ACS_EVENT_TEMPERATURE_HIGH_ALARM, 0, PERSON_FLAG_KEPT, "QObject",
     QT_TRANSLATE_NOOP("QObject", "Temperature High Alarm")},
    {ACS_EVENT_NO_MASK_ALARM, 0, PERSON_FLAG_KEPT, "QObject",
     QT_TRANSLATE_NOOP("QObject", "No Mask Alarm")},
    {ACS_EVENT_COMBINED_OPEN_INPUT_WRONG_PASSWORD_EXCEEDS_LIMIT, 1, PERSON_FLAG_KEPT, "QObject",
     QT_TRANSLATE_NOOP("QObject", "Combined open, input wrong password exceeds limit")},
    {ACS_EVENT_USERID_IS_CORRECT_PASSWORD_IS_WRONG, 1, PERSON_FLAG_KEPT, "QObject",
     QT_TRANSLATE_NOOP("QObject", "UserID is Correct,Password is wrong")},
    {ACS_EVENT_USERID_IS_CORRECT_INPUT_PASSWORD_TIMEOUT, 1, PERSON_FLAG_KEPT, "QObject",
     QT_TRANSLATE_NOOP("QObject", "UserID is Correct,Input Password timeout")},
};

// Indexed by code; codes without a text are level 1 and keep the person flag.
std::array<CodeEntry_t, ACS_EVENT_DEVICE_CODE_LAST + 1> BuildCodeIndex()
{
    // Left uninitialised here, so the first loop has to reach each element before the table rows
    // are laid over it.
    std::array<CodeEntry_t, ACS_EVENT_DEVICE_CODE_LAST + 1> arr;
    for (int i = 0; i <= ACS_EVENT_DEVICE_CODE_LAST; ++i)
        arr[i] = {i, EVENT_LEVEL_ABNORMAL, PERSON_FLAG_KEPT, nullptr, nullptr};
    // The row's code is used as index without a check. If two rows had the same code, the later
    // one would win.
    for (const CodeEntry_t& stuEntry : s_arrCodes)
        arr[stuEntry.iCode] = stuEntry;
    return arr;
}

const std::array<CodeEntry_t, ACS_EVENT_DEVICE_CODE_LAST + 1>& CodeIndex()
{
    // Built at the first call; the language lets one thread build a local static while others
    // wait, and afterwards it is only read.
    static const auto s_arrIndex = BuildCodeIndex();
    return s_arrIndex;
}

bool IsCardCharacter(QChar ch)
{
    // Compared by code unit so that only ASCII letters and digits pass; QChar::isLetterOrNumber
    // would also accept letters and digits of other scripts.
    const ushort u = ch.unicode();
    return (u >= '0' && u <= '9') || (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z');
}

} // namespace

namespace EventRecords {

// Sets iLevel in every case, but strText and bPersonEvent only where the code decides them;
// otherwise they keep the caller's values. The return value is always 0, so it does not tell
// whether a code was known.
int EventInfoByType(int iEventType, int iCommandKind, QString& strText, int& iLevel,
                    bool& bPersonEvent)
{
    iLevel = EVENT_LEVEL_ABNORMAL;
    // This code and the next are answered before the range check and the table, so they need no
    // row there. Both keep the abnormal level set above.
    if (iEventType == ACS_EVENT_DEVICE_OFFLINE) {
        bPersonEvent = false;
        KEST_LOG(kest::LOG_LEVEL_INFO, "GetEventInfoByType Access Control Offline");
        strText = QCoreApplication::translate("QObject", "Access Control Offline");
        return 0;
    }
    if (iEventType == ACS_EVENT_CLOSE_DOOR_FAILED) {
        bPersonEvent = false;
        strText = QCoreApplication::translate("QObject", "Close Door Failed");
        return 0;
    }
    // Guards the array index below. A code outside the range ends as abnormal, with the caller's
    // text and person flag unchanged.
    if (iEventType < ACS_EVENT_DEVICE_CODE_FIRST || iEventType > ACS_EVENT_DEVICE_CODE_LAST)
        return 0;
    const CodeEntry_t& stuEntry = CodeIndex()[iEventType];
    iLevel = stuEntry.iLevel;
    // PERSON_FLAG_KEPT has no branch on purpose: the flag then stays as the caller passed it.
    if (stuEntry.ePerson == PERSON_FLAG_CLEARED)
        bPersonEvent = false;
    else if (stuEntry.ePerson == PERSON_FLAG_SET)
        bPersonEvent = true;
    // The command kind replaces only the text; level and person flag still come from the row for a
    // remote opening. With another kind the same code reads "Remote Open".
    if (iEventType == ACS_EVENT_REMOTE_OPEN && iCommandKind == DOOR_COMMAND_ALL)
        strText = QCoreApplication::translate("QObject", "Manage Open All Doors");
    else if (stuEntry.szText)
        strText = QCoreApplication::translate(stuEntry.szContext, stuEntry.szText);
    return 0;
}

bool IsCardNumberShown(const QString& strCardNo)
{
    // "1234567" is too short and eight zeros count as no card, while "12345678" goes on to the
    // character check, where "1234 5678" would fail for its space.
    if (strCardNo.size() < 8 || strCardNo == QLatin1String("00000000"))
        return false;
    for (const QChar ch : strCardNo) {
        if (!IsCardCharacter(ch))
            return false;
    }
    return true;
}

bool IsDuressCard(const QString& strCardNo, const _PERSON& stuPerson)
{
    // The first entry with exactly this number decides, case included; a number the person does
    // not have gives false.
    for (const PersonCardEntry& stuCard : stuPerson.vecCards) {
        if (stuCard.strCardNo == strCardNo)
            return stuCard.bDuress;
    }
    return false;
}

QString PersonTypeText(int iCardType, bool bDuress)
{
    QString strText;
    switch (iCardType) {
    case CARD_TYPE_NORMAL:
        strText = QObject::tr("Normal User");
        break;
    case CARD_TYPE_VIP:
        strText = QObject::tr("VIP User");
        break;
    case CARD_TYPE_VISITOR:
        strText = QObject::tr("Visitor User");
        break;
    case CARD_TYPE_PATROL:
        strText = QObject::tr("Patrol User");
        break;
    case CARD_TYPE_BLACKLIST:
        strText = QObject::tr("Blacklist User");
        break;
    default:
        // Also reached by CARD_TYPE_UNKNOWN unless it shares a value with a case above, so an
        // unknown type still gets a text.
        strText = QObject::tr("Other User");
        break;
    }
    if (bDuress) {
        // The brackets are translated too, so a language can use its own. Untranslated, a VIP user
        // reads "VIP User(Intimidate Card) ", with a space at the end.
        strText += QCoreApplication::translate("ACSMainControl", "(") +
                   QObject::tr("Intimidate Card") +
                   QCoreApplication::translate("ACSMainControl", ") ");
    }
    return strText;
}

int LevelForPerson(int iLevel, int iCardType)
{
    // A person on the blacklist raises any event to an alarm, even a normal opening; other card
    // types leave the level of the code alone.
    return iCardType == CARD_TYPE_BLACKLIST ? EVENT_LEVEL_ALARM : iLevel;
}

// Reads the device anew at each call; DoorChannelCache::NameByUniqueID does the same with the
// first step cached. When the device cannot be read, iChannelID and strName stay as they were, and
// the result is 0 all the same.
int NameByUniqueID(KorvLogic::IDeviceManager* pDevices, int iNo, int64_t iUniqueID,
                   int64_t& iChannelID, QString& strName, bool bAlarmInput)
{
    SourceNames_t stuNames;
    if (ReadSourceNames(pDevices, iNo, iUniqueID, stuNames))
        NameFromSourceNames(stuNames, iNo, iUniqueID, iChannelID, strName, bAlarmInput);
    return 0;
}

// Collects all channels of the device, whatever their type or number, so one result serves later
// look-ups of any door or alarm input. iNo is used for the log line only. False means the device
// itself could not be read, and stuNames is then untouched.
bool ReadSourceNames(KorvLogic::IDeviceManager* pDevices, int iNo, int64_t iUniqueID,
                     SourceNames_t& stuNames)
{
    DeviceInfo_t stuDevice;
    // The null test comes first, so a missing manager ends in the same log line and result as a
    // failed read.
    if (!pDevices || pDevices->GetDeviceInfo(iUniqueID, stuDevice) != 0) {
        KEST_LOG(kest::LOG_LEVEL_INFO,
                 "ACSMainControl::GetNameByUniqueID ERROE iUniqueID = %lld iNo = %d",
                 static_cast<long long>(iUniqueID), iNo);
        return false;
    }
    // Has to come before the move in the next statement, which leaves the device's own string
    // without a reliable value.
    stuNames.strName = QString::fromStdString(stuDevice.strName);
    stuNames.strDevice = std::move(stuDevice.strName);
    // A structure used before must not keep its old channels, since the loop below only appends.
    stuNames.vecChannels.clear();
    // Holds the ids of channels that fail below as well, so that the cache can tie a change of
    // such a channel to this device.
    stuNames.vecChannelIDs.assign(stuDevice.setChannelID.begin(), stuDevice.setChannelID.end());
    stuNames.bComplete = true;
    for (const int64_t iID : stuNames.vecChannelIDs) {
        ChannelInfo_t stuChannel;
        if (pDevices->GetChannelInfo(iID, stuChannel) != 0) {
            // The other channels stay usable for this call, but DoorChannelCache does not store an
            // incomplete result and so tries again next time.
            stuNames.bComplete = false;
            continue;
        }
        // The full name is joined once here: device "Gate" and channel "Door 1" give "Gate/Door
        // 1".
        stuNames.vecChannels.push_back(
            {stuChannel.iChannelID, stuChannel.iNo, stuChannel.iType,
             stuNames.strName + QLatin1Char('/') + QString::fromStdString(stuChannel.strName)});
    }
    return true;
}

// Works on the structure alone, without the device manager, so it can run on a shared cached copy
// with no lock held.
void NameFromSourceNames(const SourceNames_t& stuNames, int iNo, int64_t iUniqueID,
                         int64_t& iChannelID, QString& strName, bool bAlarmInput)
{
    // Doors and alarm inputs may carry the same number, so number and type have to match together.
    const int iUnitType = bAlarmInput ? UNIT_TYPE_ALARM_IN : UNIT_TYPE_DOOR;
    // The device name is the fallback: without a matching channel strName ends as the bare device
    // name and iChannelID keeps the caller's value.
    strName = stuNames.strName;
    // Number -1 means the device itself, which gets channel id 0 and the bare device name.
    if (iNo == -1) {
        iChannelID = 0;
    } else {
        for (const SourceChannel_t& stuChannel : stuNames.vecChannels) {
            if (stuChannel.iNo != iNo || stuChannel.iType != iUnitType)
                continue;
            iChannelID = stuChannel.iChannelID;
            strName = stuChannel.strName;
            // Of two channels with the same number and type the first wins here, whereas
            // DoorChannelCache::ChannelOfDoor takes the later one.
            break;
        }
    }
    KEST_LOG(kest::LOG_LEVEL_INFO,
             "ACSMainControl::GetNameByUniqueID SUCCESS iUniqueID = %lld iNo = %d strName = %s",
             static_cast<long long>(iUniqueID), iNo, stuNames.strDevice.c_str());
}

QString EventTimeText(const QDateTime& dt)
{
    // Prints the fields of dt in its own time zone without converting them; an invalid time gives
    // an empty string. LocalTimeText is the one that converts.
    return dt.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

// "yyyy-MM-dd hh:mm:ss" of a year from 1 to 9999.
static QString TimeText(int iYear, int iMonth, int iDay, int iHour, int iMinute, int iSecond)
{
    const int iFields[6] = {iYear, iMonth, iDay, iHour, iMinute, iSecond};
    // Exactly the 19 characters of the format, with no terminator, which is why the length is
    // passed when the string is made.
    QChar szText[19];
    // Writes iValue with leading zeros from the last digit back: put(5, 7, 2) sets position 6 to
    // '7' and position 5 to '0'. Digits beyond iDigits would be dropped, hence the limit of the
    // year to 9999.
    auto put = [&szText](int iAt, int iValue, int iDigits) {
        for (int i = iDigits - 1; i >= 0; --i, iValue /= 10)
            szText[iAt + i] = QLatin1Char(static_cast<char>('0' + iValue % 10));
    };
    put(0, iFields[0], 4);
    szText[4] = szText[7] = QLatin1Char('-');
    put(5, iFields[1], 2);
    put(8, iFields[2], 2);
    szText[10] = QLatin1Char(' ');
    put(11, iFields[3], 2);
    szText[13] = szText[16] = QLatin1Char(':');
    put(14, iFields[4], 2);
    put(17, iFields[5], 2);
    return QString(szText, 19);
}

// Does by plain arithmetic what QDateTime would do for each line. It takes the zone's offset from
// a remembered window, adds it and splits the sum into date and time; Qt is asked only when the
// instant lies outside the window.
QString LocalTimeText(qint64 iUtcSecs)
{
    // Each thread keeps the offset valid from the last instant looked up to the next change.
    struct OffsetWindow_t
    {
        // From 1 to 0 is an empty window, so the first call on each thread always looks the offset
        // up, whatever the instant.
        qint64 iFrom = 1;
        qint64 iTo = 0;
        int iOffset = 0;
    };
    static const QTimeZone s_zoneLocal = QTimeZone::systemTimeZone();
    // One window per thread, so it needs no lock; the zone object is shared and only read.
    thread_local OffsetWindow_t s_window;
    // The window includes iFrom but not iTo: at the very second of a clock change the new offset
    // is looked up.
    if (iUtcSecs < s_window.iFrom || iUtcSecs >= s_window.iTo) {
        const QDateTime dtAt = QDateTime::fromSecsSinceEpoch(iUtcSecs, s_zoneLocal);
        // Returns before the window is touched, so the remembered offset stays valid for later
        // calls.
        if (!dtAt.isValid())
            return QString();
        s_window.iOffset = s_zoneLocal.offsetFromUtc(dtAt);
        s_window.iFrom = iUtcSecs;
        // One second is the narrowest window. It stays so for a zone that has daylight time but
        // cannot list its transitions, where the end of the offset is not known.
        s_window.iTo = iUtcSecs + 1;
        if (s_zoneLocal.hasTransitions()) {
            const QTimeZone::OffsetData stuNext = s_zoneLocal.nextTransition(dtAt);
            // No further transition means the offset holds for all later instants. An earlier
            // instant still falls before iFrom and is looked up again.
            s_window.iTo = stuNext.atUtc.isValid() ? stuNext.atUtc.toSecsSinceEpoch()
                                                   : std::numeric_limits<qint64>::max();
        } else if (!s_zoneLocal.hasDaylightTime()) {
            // Neither transitions nor daylight time: the offset is fixed, so the window has no
            // end.
            s_window.iTo = std::numeric_limits<qint64>::max();
        }
    }
    const qint64 iLocal = iUtcSecs + s_window.iOffset;
    // Civil date of a day count (proleptic Gregorian).
    const qint64 iDays = iLocal >= 0 ? iLocal / 86400 : (iLocal - 86399) / 86400;
    // From 0 to 86399 also before the epoch, because the day count is rounded down: local second
    // -1 is day -1, second 86399, thus 23:59:59.
    const qint64 iSecOfDay = iLocal - iDays * 86400;
    // Moves day 0 from the epoch to the first of March of year 0. With years starting in March the
    // leap day is the last day of a year and does not disturb the month lengths. The epoch itself
    // becomes day 719468.
    const qint64 iShifted = iDays + 719468;
    // Rounded down as well, into blocks of 400 years with 146097 days, after which the calendar
    // repeats. Day 719468 lies in block 4, at day 135080 of it.
    const qint64 iEra = (iShifted >= 0 ? iShifted : iShifted - 146096) / 146097;
    const qint64 iDayOfEra = iShifted - iEra * 146097;
    // Takes the leap days out before dividing by 365, which gives a year from 0 to 399. For day
    // 135080 this is (135080 - 92 + 3 - 0) / 365 = 369.
    const qint64 iYearOfEra =
        (iDayOfEra - iDayOfEra / 1460 + iDayOfEra / 36524 - iDayOfEra / 146096) / 365;
    // Days since the first of March: 135080 - (134685 + 92 - 3) = 306 for the epoch.
    const qint64 iDayOfYear = iDayOfEra - (365 * iYearOfEra + iYearOfEra / 4 - iYearOfEra / 100);
    // Month 0 is March. Five months from March on have 153 days together, and the formula spreads
    // their 31 and 30 days correctly; day 306 gives month index 10.
    const qint64 iMonthIndex = (5 * iDayOfYear + 2) / 153;
    // Subtracts the days before the month and counts from 1: 306 - 306 + 1 = 1.
    const int iDay = static_cast<int>(iDayOfYear - (153 * iMonthIndex + 2) / 5 + 1);
    // Back to calendar months: index 0 to 9 is March to December, 10 and 11 are January and
    // February, so index 10 is month 1.
    const int iMonth = static_cast<int>(iMonthIndex < 10 ? iMonthIndex + 3 : iMonthIndex - 9);
    // January and February belong to the year that began the March before, so they need one more:
    // 369 + 1600 + 1 = 1970.
    const qint64 iYear = iYearOfEra + iEra * 400 + (iMonth <= 2 ? 1 : 0);
    // TimeText has room for four digits and no sign; Qt formats the years beyond that.
    if (iYear < 1 || iYear > 9999)
        return EventTimeText(QDateTime::fromSecsSinceEpoch(iUtcSecs, s_zoneLocal));
    const int iSecs = static_cast<int>(iSecOfDay);
    // Second 86399 splits into 86399 / 3600 = 23 hours, 1439 % 60 = 59 minutes and 59 seconds.
    return TimeText(static_cast<int>(iYear), iMonth, iDay, iSecs / 3600, iSecs / 60 % 60,
                    iSecs % 60);
}

// Gives the system zone's text for a time of any zone; an invalid time gives an empty string.
// Local times are only formatted, others go through their seconds since the epoch.
QString LocalTimeText(const QDateTime& dt)
{
    if (!dt.isValid())
        return QString();
    // A local time already has the system zone's fields.
    if (dt.timeSpec() == Qt::LocalTime) {
        const QDate date = dt.date();
        const QTime time = dt.time();
        if (date.year() < 1 || date.year() > 9999)
            return EventTimeText(dt);
        return TimeText(date.year(), date.month(), date.day(), time.hour(), time.minute(),
                        time.second());
    }
    const qint64 iMSecs = dt.toMSecsSinceEpoch();
    // Rounded down, not towards zero: -1 ms becomes (-1 - 999) / 1000 = -1, the second before the
    // epoch, where plain division would give 0.
    return LocalTimeText(iMSecs >= 0 ? iMSecs / 1000 : (iMSecs - 999) / 1000);
}

QString CurrentEventTimeText()
{
    return LocalTimeText(QDateTime::currentSecsSinceEpoch());
}

EventListInfo_t DeviceOfflineLine(int64_t iUniqueID, const QString& strDeviceName,
                                  const QDateTime& dtNow)
{
    EventListInfo_t stuLine;
    stuLine.iUniqueID = iUniqueID;
    stuLine.iEventType = ACS_EVENT_DEVICE_OFFLINE;
    // dtNow is printed as it stands, so the caller chooses the zone by the time it passes.
    stuLine.strEventTime = EventTimeText(dtNow);
    // The line is made on the host without a time from the device, so the one time serves for both
    // fields.
    stuLine.strDeviceTime = stuLine.strEventTime;
    stuLine.strDoorName = strDeviceName;
    stuLine.strDescription = QObject::tr("Device Offline");
    stuLine.iLevel = EVENT_LEVEL_ABNORMAL;
    stuLine.bPersonEvent = false;
    return stuLine;
}

// Copies a line into the form that is stored. pPerson may be null, when the line belongs to no
// known person; the person id and name then keep the record's initial values.
AcsEventDbRecord_t AccessRecordFromLine(const EventListInfo_t& stuLine, const _PERSON* pPerson)
{
    AcsEventDbRecord_t stuRecord;
    // An offline line concerns the whole device and DeviceOfflineLine sets no channel, so the
    // device id takes the channel's place.
    stuRecord.iChannelID =
        stuLine.iEventType == ACS_EVENT_DEVICE_OFFLINE ? stuLine.iUniqueID : stuLine.iChannelID;
    stuRecord.iUniqueID = stuLine.iUniqueID;
    stuRecord.iNo = stuLine.iNo;
    stuRecord.strDeviceTime = stuLine.strDeviceTime.toStdString();
    stuRecord.strEventTime = stuLine.strEventTime.toStdString();
    stuRecord.iEventType = stuLine.iEventType;
    stuRecord.iCardType = stuLine.iCardType;
    // A remote opening has no one passing a reader, so any direction in the line is replaced by 0.
    stuRecord.iDirection = stuLine.iEventType == ACS_EVENT_REMOTE_OPEN ? 0 : stuLine.iDirection;
    stuRecord.strCardNo = stuLine.strCardNo.toStdString();
    stuRecord.iLinked = stuLine.bLinked ? 1 : 0;
    stuRecord.strSourceID = stuLine.strSourceID;
    if (pPerson) {
        stuRecord.strPersonID = pPerson->strPersonID.toStdString();
        stuRecord.strPersonName = pPerson->strName.toStdString();
    }
    // A card that matches no person is of unknown type, not a normal user's.
    if (stuLine.strCardNo.isEmpty())
        stuRecord.iPersonType = CARD_TYPE_UNKNOWN;
    else
        stuRecord.iPersonType = pPerson ? pPerson->iCardType : CARD_TYPE_UNKNOWN;
    return stuRecord;
}

} // namespace EventRecords

void RegisterEventRecordTypes()
{
    // Registered with the reference sign in the name, so that queued connections find the type for
    // an argument declared that way. This has to run before such a connection is used; the static
    // makes further calls do nothing.
    static const int s_iType = qRegisterMetaType<EventListInfo_t>("EventListInfo_t&");
    Q_UNUSED(s_iType);
}

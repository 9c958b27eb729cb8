#include "ACSMainControl/ACSMainControl.h"
#include "ACSMainControl/AcsEventPayload.h"
#include "KorvLogic/IDevice.h"
#include "KorvLogic/IDeviceManager.h"
#include "KorvModel/ACSTreeModelExpand.h"
#include "KorvModel/ACSUserDataManager.h"
#include "UICommonMdl/QCommon.h"
#include "kest/DLog.h"

#include <QDateTime>
#include <initializer_list>

namespace {

// Value of iStatus that marks an alarm as over.
constexpr int k_iStatusEnded = 2;
// Highest card type copied into a line: 27 is taken, while 28 leaves the line's own default in
// place.
constexpr int k_iMaxCardType = 27;

int NormalisedEventCode(int iEventType)
{
    return iEventType == ACS_EVENT_NO_GRANT_OTHER ? ACS_EVENT_NO_GRANT : iEventType;
}

// The parts one after another in a string made once: a line's text is built on the host's
// alarm thread for every event, where each allocation also contends with the GUI thread
// freeing the lines it took.
QString Joined(std::initializer_list<QString> listParts)
{
    int nSize = 0;
    for (const QString& strPart : listParts)
        nSize += strPart.size();
    QString strJoined;
    strJoined.reserve(nSize);
    for (const QString& strPart : listParts)
        strJoined += strPart;
    return strJoined;
}

} // namespace

QString ACSMainControl::MenuNodeName() const
{
    // Held while the return value is copied, so a name being set on another thread is never read
    // half written.
    kest::DLockGuard lock(m_mutexMenuNode);
    return m_strMenuNodeName;
}

void ACSMainControl::SetMenuNodeName(const QString& strName)
{
    kest::DLockGuard lock(m_mutexMenuNode);
    m_strMenuNodeName = strName;
}

int ACSMainControl::OnACSEventChanged(const AlarmEvent_t& stuEvent)
{
    OnACSEventOccur(stuEvent);
    return 0;
}

int ACSMainControl::OnACSEventOccur(const AlarmEvent_t& stuEvent)
{
    KorvLogic::IDeviceManager* pDevices = m_stuHost.m_pDeviceManager;
    if (!pDevices)
        return 0;
    const QByteArray baSourceID = stuEvent.strSourceID.toUtf8();
    int64_t iUniqueID = 0;
    int iNo = 0;
    AcsEventPayload::ParseSourceID(baSourceID, iUniqueID, iNo);
    if (pDevices->GetDeviceType(iUniqueID) != DEVICE_TYPE_ACS)
        return 0;
    const int iEventType = NormalisedEventCode(stuEvent.iEventType);
    KEST_LOG(kest::LOG_LEVEL_INFO, "ACSMainControl::OnAlarmAccessNotify  szCameraId = %s",
             baSourceID.constData());
    const bool bEndedAlarm =
        iEventType == ACS_EVENT_CHASSIS_INTRUDED || iEventType == ACS_EVENT_CUT_LINE_ALARM;
    if (stuEvent.iStatus == k_iStatusEnded && !bEndedAlarm)
        return 0;

    const bool bStopped = IsMonitorStopped(iUniqueID);
    if (iEventType == ACS_EVENT_DOOR_OPEN || iEventType == ACS_EVENT_DOOR_CLOSE) {
        const bool bOpen = iEventType == ACS_EVENT_DOOR_OPEN;
        const DoorType_e eState = bOpen ? (bStopped ? DOOR_OPEN_STOPPED : DOOR_OPEN)
                                        : (bStopped ? DOOR_CLOSE_STOPPED : DOOR_CLOSE);
        emit SignalSetDoorStateResult(iNo, iUniqueID, true, eState);
        const int64_t iDoorChannel = GetChannelIdOfDoor(iNo, iUniqueID);
        if (iDoorChannel != -1)
            emit SignalOpenStatusChanged(iDoorChannel, bOpen);
    } else if (iEventType == ACS_EVENT_EXTERNAL_ALARM) {
        LinkAlarmDoorModes(stuEvent);
    }

    QString strText;
    int iLevel = EVENT_LEVEL_ABNORMAL;
    bool bPersonEvent = true;
    GetEventInfoByType(iEventType, strText, iLevel, bPersonEvent,
                       OpenCommandKindOf(iUniqueID, iNo));
    if (iLevel == EVENT_LEVEL_ALARM)
        emit SignalSetDoorStateResult(iNo, iUniqueID, true, DOOR_ALARM);
    if (bEndedAlarm && stuEvent.iStatus == k_iStatusEnded) {
        // Back to closed after the alarm state just sent.
        emit SignalSetDoorStateResult(iNo, iUniqueID, true,
                                      bStopped ? DOOR_CLOSE_STOPPED : DOOR_CLOSE);
        return 0;
    }

    EventListInfo_t stuLine;
    if (MakeEventLine(stuEvent, iUniqueID, iNo, iEventType, strText, iLevel, bPersonEvent, stuLine))
        emit SignalLoadDoorEventInfo(stuLine);
    return 0;
}

bool ACSMainControl::EventLineOf(const AlarmEvent_t& stuEvent, EventListInfo_t& stuLine)
{
    int64_t iUniqueID = 0;
    int iNo = 0;
    AcsEventPayload::ParseSourceID(stuEvent.strSourceID.toUtf8(), iUniqueID, iNo);
    KorvLogic::IDeviceManager* pDevices = m_stuHost.m_pDeviceManager;
    if (!pDevices || pDevices->GetDeviceType(iUniqueID) != DEVICE_TYPE_ACS)
        return false;
    const int iEventType = NormalisedEventCode(stuEvent.iEventType);
    QString strText;
    int iLevel = EVENT_LEVEL_ABNORMAL;
    bool bPersonEvent = true;
    GetEventInfoByType(iEventType, strText, iLevel, bPersonEvent,
                       OpenCommandKindOf(iUniqueID, iNo));
    return MakeEventLine(stuEvent, iUniqueID, iNo, iEventType, strText, iLevel, bPersonEvent,
                         stuLine);
}

bool ACSMainControl::MakeEventLine(const AlarmEvent_t& stuEvent, int64_t iUniqueID, int iNo,
                                   int iEventType, const QString& strText, int iLevel,
                                   bool bPersonEvent, EventListInfo_t& stuLine)
{
    const QByteArray baSourceID = stuEvent.strSourceID.toUtf8();
    // The device sends its clock as an unsigned 32-bit count of seconds; an external alarm's
    // time is taken as sent.
    const qint64 iOffset =
        iEventType == ACS_EVENT_EXTERNAL_ALARM ? 0 : QCommon::GetDeviceUTCTime(iUniqueID);
    const qint64 iDeviceSecs = static_cast<qint64>(static_cast<uint32_t>(stuEvent.nUtcTime));
    // Converted with the system zone's rules, its offset kept between transitions: the C
    // library's local time looks the zone file up again on every call.
    const QString strDeviceTime = EventRecords::LocalTimeText(iDeviceSecs + iOffset);
    // The host's time to the whole second.
    const QString strEventTime = EventRecords::LocalTimeText(stuEvent.dtEventTime);

    const bool bAlarmInput =
        iEventType == ACS_EVENT_EXTERNAL_ALARM || iEventType == ACS_EVENT_CUT_LINE_ALARM;
    int64_t iChannelID = 0;
    QString strName;
    GetNameByUniqueID(iNo, iUniqueID, iChannelID, strName, bAlarmInput);

    stuLine.iUniqueID = iUniqueID;
    stuLine.iChannelID = iChannelID;
    stuLine.iNo = iNo;
    stuLine.iEventType = iEventType;
    stuLine.strEventTime = strEventTime;
    stuLine.strDeviceTime = strDeviceTime;
    stuLine.strDoorName = strName;
    stuLine.strDescription = strText;
    stuLine.bPersonEvent = bPersonEvent;
    if (strText == QObject::tr("Manage Open All Doors"))
        stuLine.strDoorName = MenuNodeName();
    if (!stuEvent.strPicturePath.isEmpty()) {
        stuLine.strPicturePath = stuEvent.strPicturePath.toStdString();
        stuLine.bHasPicture = true;
    }

    const QSharedPointer<AlarmSchemeManager> pSchemes = AlarmSchemeManager::Instance();
    if (pSchemes) {
        LinkLayout_t stuLayout;
        const bool bLayout = pSchemes->GetLinkLayout(stuEvent, stuLayout) == 0;
        const bool bEnabled = pSchemes->IsLinkEnabled(stuEvent);
        bool bAnyLinked = false;
        for (const LinkChannel_t& stuChannel : stuLayout.mapChannel)
            bAnyLinked = bAnyLinked || stuChannel.bLinked;
        stuLine.bLinked = bLayout && bAnyLinked && bEnabled;
    }
    stuLine.iLevel = iLevel;
    stuLine.strSourceID = baSourceID.toStdString();

    const bool bCardOnly = AcsEventPayload::IsCardOnlyCode(iEventType);
    const bool bCardPayload = AcsEventPayload::IsCardPayloadCode(iEventType);
    if (!bCardOnly && !bCardPayload)
        return !stuLine.strDescription.isEmpty();
    // A payload too short for a field gives that field empty.
    AcsRawEventData_t stuRaw;
    AcsEventPayload::Decode(stuEvent.baRawData, stuRaw);
    QString strUserID;
    if (bCardPayload) {
        strUserID = QString::fromUtf8(stuRaw.szUserID);
        if (stuRaw.bHasCardType && stuRaw.nCardType <= k_iMaxCardType)
            stuLine.iCardType = static_cast<int32_t>(stuRaw.nCardType);
        if (AcsEventPayload::IsDirectionCode(iEventType))
            stuLine.iDirection = DirectionOfEvent(iUniqueID, iNo, stuLine.iChannelID,
                                                  AcsEventPayload::ReaderNumber(stuRaw.szReaderID));
        if (AcsEventPayload::IsTemperatureCode(iEventType) && stuRaw.bHasTemperature)
            stuLine.strDescription +=
                AcsEventPayload::TemperatureText(stuRaw.fTemperature, stuRaw.iTemperatureUnit);
    }
    if (stuRaw.szCardNo[0] != '\0' || !strUserID.isEmpty())
        FillPersonOfLine(stuLine, stuRaw.szCardNo, strUserID);
    return !stuLine.strDescription.isEmpty();
}

// Asks the schemes which doors the event is linked to and emits one always-open or always-close
// request for each. An action that fails a check is skipped and the rest still run.
void ACSMainControl::LinkAlarmDoorModes(const AlarmEvent_t& stuEvent)
{
    const QSharedPointer<AlarmSchemeManager> pSchemes = AlarmSchemeManager::Instance();
    KorvLogic::IDeviceManager* pDevices = m_stuHost.m_pDeviceManager;
    if (!pSchemes || !pDevices)
        return;
    QList<LinkDoorAction_t> listActions;
    if (pSchemes->GetLinkChannels(stuEvent, listActions) != 0)
        return;
    KorvModel::ACSTreeModelExpand* pExpand = m_stuHost.m_pACSTreeModelExpand;
    for (const LinkDoorAction_t& stuAction : listActions) {
        int64_t iChannelID = 0;
        if (!AcsEventPayload::ParseInt64(stuAction.strChannelID.toUtf8(), iChannelID))
            continue;
        ChannelInfo_t stuChannel;
        if (pDevices->GetChannelInfo(iChannelID, stuChannel) != 0)
            continue;
        // Only doors take door modes: any other channel would send the mode to the door that
        // happens to share its number.
        if (stuChannel.iType != UNIT_TYPE_DOOR)
            continue;
        // For a device in the expand list the door must also be known to the tree model. Devices
        // outside that list are not tested.
        if (pExpand && pExpand->DeviceIsInExpandList(stuChannel.iUniqueID) &&
            !pExpand->IsExitsDoor(stuChannel.iUniqueID, stuChannel.iNo))
            continue;
        // Ends the current hand-over batch, so that records from a host thread after this point
        // post a delivery of their own. Otherwise they could join a delivery already posted and
        // overtake this request when its receiver is queued.
        CloseHandOverBatch();
        emit SignalLinkAlwaysOpenOrClose(stuChannel.iUniqueID, stuChannel.iNo,
                                         stuAction.bAlwaysOpen ? DOOR_MODE_ALWAYS_OPEN
                                                               : DOOR_MODE_ALWAYS_CLOSE);
    }
}

// Collects the facts that DirectionOf decides on. In the result 1 is in and 2 is out, as
// FillPersonOfLine reads it. For an unknown device the reader number is the only other fact
// passed.
int ACSMainControl::DirectionOfEvent(int64_t iUniqueID, int iNo, int64_t iChannelID, int iReaderNo)
{
    AcsEventPayload::DirectionInput_t stuIn;
    stuIn.iReaderNo = iReaderNo;
    KorvLogic::IDeviceManager* pDevices = m_stuHost.m_pDeviceManager;
    DeviceInfo_t stuDevice;
    stuIn.bDeviceKnown = pDevices && pDevices->GetDeviceInfo(iUniqueID, stuDevice) == 0;
    if (!stuIn.bDeviceKnown)
        return AcsEventPayload::DirectionOf(stuIn);
    // These values are set before the lookup and stand for whatever GetDoorReaders leaves
    // untouched.
    KorvModel::_AcsReaderInfo stuBinding;
    stuBinding.bEnterIsIn = true;
    stuBinding.bEnable = true;
    stuBinding.bExtFlag = true;
    GetDoorReaders(iChannelID, stuBinding);
    stuIn.bEnterIsIn = stuBinding.bEnterIsIn;
    // The device object must be given back with Release, so no return may be put between the two
    // calls.
    if (KorvLogic::IDevice* pDevice = pDevices->GetDevice(iUniqueID)) {
        stuIn.bDeviceObject = true;
        stuIn.iDoorUnits = pDevice->GetChannelCount(UNIT_TYPE_DOOR);
        if (stuIn.iDoorUnits == 4)
            stuIn.iAlarmInputs = pDevice->GetChannelCount(UNIT_TYPE_ALARM_IN);
        pDevice->Release();
    }
    KorvModel::ACSTreeModelExpand* pExpand = m_stuHost.m_pACSTreeModelExpand;
    // A device object with four doors is judged with its alarm input count and bTwoWay keeps its
    // default. With two doors it is the other way round: the inputs are not counted and the tree
    // model is asked.
    if (pExpand && !(stuIn.bDeviceObject && stuIn.iDoorUnits == 4)) {
        // Devices in the expand list have the two-way setting per door number, the others one for
        // the whole device.
        stuIn.bTwoWay = pExpand->DeviceIsInExpandList(iUniqueID)
                            ? pExpand->SubControlIsBidirection(iUniqueID, iNo)
                            : pExpand->IsBidirectionDevice(iUniqueID);
    }
    return AcsEventPayload::DirectionOf(stuIn);
}

void ACSMainControl::FillPersonOfLine(EventListInfo_t& stuLine, const char* szCardNo,
                                      const QString& strUserID)
{
    KorvModel::ACSUserDataManager* pUsers = m_stuHost.m_pACSUserDataManager;
    QString strCardNo;
    QCommon::MultiCharToQString(szCardNo, strCardNo);
    stuLine.strCardNo = strCardNo;

    uint32_t nPersonCode = 0;
    QString strName;
    if (pUsers && !strCardNo.isEmpty() && !pUsers->GetPersonByID(strCardNo, nPersonCode, strName))
        nPersonCode = 0;
    if (pUsers && nPersonCode == 0 && !strUserID.isEmpty())
        nPersonCode = pUsers->GetPersonCode(strUserID);
    // Kept for every person found, so that the record and the panel find a person known only by
    // user ID too.
    stuLine.nPersonCode = nPersonCode;

    _PERSON stuPerson;
    bool bPerson = false;
    QString strPersonID;
    QString strPersonType;
    if (pUsers && nPersonCode != 0 && pUsers->GetPersonByID(nPersonCode, stuPerson)) {
        bPerson = true;
        if (strCardNo.isEmpty()) {
            strCardNo = stuPerson.strCardNo;
            if (strCardNo.isEmpty() && !stuPerson.vecCards.empty())
                strCardNo = stuPerson.vecCards.front().strCardNo;
            stuLine.strCardNo = strCardNo;
        }
        strPersonID = stuPerson.strPersonID;
        strName = stuPerson.strName;
        stuLine.iLevel = EventRecords::LevelForPerson(stuLine.iLevel, stuPerson.iCardType);
    }
    if (bPerson)
        strPersonType =
            EventRecords::PersonTypeText(stuPerson.iCardType, IsDuressCard(strCardNo, stuPerson));
    const QString strShowCard = pUsers ? pUsers->GetShowCardNumber(strCardNo) : strCardNo;

    const QString strBlank = QStringLiteral(" ");
    if (!strName.isEmpty()) {
        const QString strDirection = stuLine.iDirection == 1   ? tr("In")
                                     : stuLine.iDirection == 2 ? tr("Out")
                                                               : QString();
        stuLine.strDoorName = Joined({stuLine.strDoorName, strBlank, strDirection});
        if (!strPersonType.isEmpty() && !strPersonID.isEmpty())
            stuLine.strDescription = Joined({strName, tr("("), strPersonID, strBlank, strPersonType,
                                             tr(") "), stuLine.strDescription});
        else
            stuLine.strDescription =
                Joined({strName, tr("("), strShowCard, tr(") "), stuLine.strDescription});
        return;
    }
    if (!EventRecords::IsCardNumberShown(strCardNo)) {
        stuLine.strCardNo.clear();
        return;
    }
    if (!strPersonType.isEmpty())
        stuLine.strDescription =
            Joined({strShowCard, strBlank, strPersonType, strBlank, stuLine.strDescription});
    else
        stuLine.strDescription = Joined({strShowCard, strBlank, stuLine.strDescription});
}

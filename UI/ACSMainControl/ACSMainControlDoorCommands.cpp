#include "ACSMainControl/ACSMainControl.h"

#include "ACSMainControl/doorboard/EntranceGuardWidget.h"
#include "KorvComponent/GroupTreeCtrl.h"
#include "KorvComponent/RegionTreeCtrl.h"
#include "KorvLogic/IDeviceManager.h"
#include "KorvModel/ACSTreeModelExpand.h"
#include "KorvModel/GroupTreeModel.h"
#include "KorvModel/RegionTreeModel.h"
#include "LumGUI/LumMessageBox.h"
#include "kest/DLog.h"
#include "ui_ACSMainControl.h"

#include <QDateTime>
#include <QSet>
#include <algorithm>

namespace {

// A door whose result never comes keeps at most this many commands waiting.
constexpr int k_iMaxPendingPerDoor = 16;

} // namespace

void ACSMainControl::ConnectDoorCommands()
{
    // These connections are matched by text at run time, so int64_t must be spelled the same in
    // signal and slot; another name for the same type would not connect. The board must exist
    // already, which the constructor ensures.
    connect(m_pEntranceGuardWidget, SIGNAL(SignalOpen(int, int64_t)), this,
            SLOT(OnOpenDoor(int, int64_t)));
    connect(m_pEntranceGuardWidget, SIGNAL(SignalClose(int, int64_t)), this,
            SLOT(OnCloseDoor(int, int64_t)));
    connect(m_pEntranceGuardWidget, SIGNAL(SignalLive(int, int64_t)), this,
            SLOT(OnLiveDoor(int, int64_t)));
    connect(m_pEntranceGuardWidget, SIGNAL(SignalACSClicked(int, int64_t)), this,
            SLOT(OnACSClicked(int, int64_t)));
    connect(m_pEntranceGuardWidget, SIGNAL(SignalACSDoubleClicked(int, int64_t)), this,
            SLOT(OnACSDoubleClicked(int, int64_t)));

    connect(ui->btnAlwaysOpen, SIGNAL(clicked()), this, SLOT(OnAlwaysOpen()));
    connect(ui->btnAlwaysClose, SIGNAL(clicked()), this, SLOT(OnAlwaysClose()));
    connect(ui->btnAlwaysReset, SIGNAL(clicked()), this, SLOT(OnDoorReset()));
    // With the default connection type, an emit from another thread is queued, so the mode call is
    // then made on the page's thread.
    connect(this, SIGNAL(SignalLinkAlwaysOpenOrClose(int64_t, int, int)), this,
            SLOT(OnLinkAlwaysOpenOrClose(int64_t, int, int)));
}

int ACSMainControl::DoorCommandContext() const
{
    kest::DLockGuard lock(m_mutexDoorCommands);
    return m_iDoorCommandContext;
}

void ACSMainControl::ResetDoorCommandContext()
{
    kest::DLockGuard lock(m_mutexDoorCommands);
    m_iDoorCommandContext = DOOR_COMMAND_NONE;
}

int ACSMainControl::OpenCommandKindOf(int64_t iUniqueID, int iNo) const
{
    kest::DLockGuard lock(m_mutexDoorCommands);
    return m_mapLastOpenKind.value(DoorKey_t(iUniqueID, iNo), LastOpen_t()).iKind;
}

bool ACSMainControl::SendDoorCommand(bool bOpen, int64_t iUniqueID, int iNo, int iKind,
                                     const QString& strMenuNodeName)
{
    IACSLogicManager* pLogic = m_stuHost.m_pACSLogicManager;
    if (!pLogic)
        return false;
    const DoorKey_t key(iUniqueID, iNo);
    quint64 iSeq = 0;
    LastOpen_t stuOpenBefore;
    {
        // Noted before the call: the result may arrive before it returns.
        kest::DLockGuard lock(m_mutexDoorCommands);
        iSeq = ++m_iCommandSeq;
        QList<PendingDoorCommand_t>& listPending =
            bOpen ? m_mapPendingOpen[key] : m_mapPendingClose[key];
        if (listPending.size() >= k_iMaxPendingPerDoor)
            listPending.removeFirst();
        listPending.append({iKind, strMenuNodeName, iSeq});
        if (bOpen) {
            stuOpenBefore = m_mapLastOpenKind.value(key, LastOpen_t());
            m_mapLastOpenKind.insert(key, LastOpen_t{iKind, iSeq});
        }
    }
    const int iResult =
        bOpen ? pLogic->OpenDoor(iUniqueID, iNo) : pLogic->CloseDoor(iUniqueID, iNo);
    if (iResult == 0)
        return true;

    // Refused: no result will come for it, so a later result of that door must not take it.
    {
        kest::DLockGuard lock(m_mutexDoorCommands);
        QHash<DoorKey_t, QList<PendingDoorCommand_t>>& mapPending =
            bOpen ? m_mapPendingOpen : m_mapPendingClose;
        const auto it = mapPending.find(key);
        if (it != mapPending.end()) {
            for (int i = it->size() - 1; i >= 0; --i) {
                if (it->at(i).iSeq == iSeq) {
                    it->removeAt(i);
                    break;
                }
            }
            if (it->isEmpty())
                mapPending.erase(it);
        }
        if (bOpen) {
            const auto itOpen = m_mapLastOpenKind.find(key);
            if (itOpen != m_mapLastOpenKind.end() && itOpen->iSeq == iSeq) {
                if (stuOpenBefore.iSeq == 0)
                    m_mapLastOpenKind.erase(itOpen);
                else
                    *itOpen = stuOpenBefore;
            }
        }
    }
    KEST_LOG(kest::LOG_LEVEL_INFO, "ACSMainControl::SendDoorCommand %s door %lld/%d refused: %d",
             bOpen ? "open" : "close", static_cast<long long>(iUniqueID), iNo, iResult);
    LogicNotifyMsg_t stuMsg;
    stuMsg.iMsgType = bOpen ? LOGIC_MSG_OPEN_DOOR_RESULT : LOGIC_MSG_CLOSE_DOOR_RESULT;
    stuMsg.iID = iUniqueID;
    stuMsg.iNo = iNo;
    stuMsg.iResult = iResult;
    EmitCommandResultLine(stuMsg, PendingDoorCommand_t{iKind, strMenuNodeName, iSeq});
    return false;
}

// Matches results to commands by order alone, so it relies on a door answering in the order it was
// asked. If a single close is followed by a group close, the first result takes the single note
// and the second the group note.
ACSMainControl::PendingDoorCommand_t ACSMainControl::TakePendingCommand(bool bOpen,
                                                                        int64_t iUniqueID, int iNo)
{
    kest::DLockGuard lock(m_mutexDoorCommands);
    QHash<DoorKey_t, QList<PendingDoorCommand_t>>& mapPending =
        bOpen ? m_mapPendingOpen : m_mapPendingClose;
    const auto it = mapPending.find(DoorKey_t(iUniqueID, iNo));
    // A result nobody here asked for (another client's command) reads as a single command.
    if (it == mapPending.end() || it->isEmpty())
        return PendingDoorCommand_t{DOOR_COMMAND_NONE, QString()};
    const PendingDoorCommand_t stuCommand = it->takeFirst();
    // Empty lists are removed, so the map holds only doors with a result outstanding. The note was
    // copied out before, as erasing ends the list it came from.
    if (it->isEmpty())
        mapPending.erase(it);
    return stuCommand;
}

void ACSMainControl::OnOpenDoor(int iNo, int64_t iUniqueID)
{
    {
        // The inner scope ends this lock before SendDoorCommand takes the same mutex.
        kest::DLockGuard lock(m_mutexDoorCommands);
        m_iDoorCommandContext = DOOR_COMMAND_SINGLE;
    }
    SendDoorCommand(true, iUniqueID, iNo, DOOR_COMMAND_SINGLE, QString());
}

void ACSMainControl::OnCloseDoor(int iNo, int64_t iUniqueID)
{
    {
        kest::DLockGuard lock(m_mutexDoorCommands);
        m_iDoorCommandContext = DOOR_COMMAND_SINGLE;
    }
    // No menu name is passed, because the line of a single close shows the door's own name.
    SendDoorCommand(false, iUniqueID, iNo, DOOR_COMMAND_SINGLE, QString());
}

void ACSMainControl::OnLiveDoor(int, int64_t) {}

void ACSMainControl::OnACSDoubleClicked(int, int64_t) {}

void ACSMainControl::OnACSClicked(int iNo, int64_t iUniqueID)
{
    // Builds the channel key the trees search for: device 12 and door 3 give "12$1$0$3".
    const QString strChannel = QStringLiteral("%1$1$0$%2").arg(iUniqueID).arg(iNo);
    // The UTF-8 buffer is a temporary that lives only until this call returns, so its pointer must
    // not be kept.
    SelectChannelInTrees(strChannel.toUtf8().constData());
    KorvLogic::IDeviceManager* pDevices = m_stuHost.m_pDeviceManager;
    // The trees follow the click even for an offline device, but its door state is left alone.
    if (!pDevices || !pDevices->IsDeviceOnline(iUniqueID))
        return;
    const int64_t iChannelID = GetChannelIdOfDoor(iNo, iUniqueID);
    bool bOpen = false;
    {
        // The channel id is fetched before the lock, which is held only for the search.
        kest::DLockGuard lock(m_mutexOpenDoor);
        bOpen = std::find(m_vecOpenDoors.begin(), m_vecOpenDoors.end(), iChannelID) !=
                m_vecOpenDoors.end();
    }
    // The door's actual state goes out first and the locate request second, so that the locate
    // request is not followed by a plain state. Neither asks the board to scroll.
    emit SignalSetDoorStateResult(iNo, iUniqueID, false, DoorStateOf(iUniqueID, bOpen));
    emit SignalSetDoorStateResult(iNo, iUniqueID, false, DOOR_LOCATE);
}

void ACSMainControl::OpenDoorsOfDevices(const QVector<int64_t>& vecDevices)
{
    SendDoorsOfDevices(true, vecDevices);
}

void ACSMainControl::CloseDoorsOfDevices(const QVector<int64_t>& vecDevices)
{
    SendDoorsOfDevices(false, vecDevices);
}

void ACSMainControl::OpenDoorsOfChannels(const QVector<int64_t>& vecChannels)
{
    SendDoorsOfChannels(true, vecChannels);
}

void ACSMainControl::CloseDoorsOfChannels(const QVector<int64_t>& vecChannels)
{
    SendDoorsOfChannels(false, vecChannels);
}

void ACSMainControl::SendDoorsOfDevices(bool bOpen, const QVector<int64_t>& vecDevices)
{
    if (!m_stuHost.m_pACSLogicManager || !m_stuHost.m_pDeviceManager)
        return;
    const QString strMenuNodeName = m_strMenuNodeName;
    {
        kest::DLockGuard lock(m_mutexDoorCommands);
        m_iDoorCommandContext = DOOR_COMMAND_ALL;
    }
    // A device in two sub-groups is listed twice; each door gets one command.
    QSet<int64_t> setDevices;
    for (const int64_t iDevice : vecDevices) {
        if (setDevices.contains(iDevice))
            continue;
        setDevices.insert(iDevice);
        QVector<ChannelInfo_t> vecChannels;
        GetOnlineDoorChannels(iDevice, vecChannels, true);
        for (const ChannelInfo_t& stuChannel : vecChannels) {
            if (stuChannel.iType == UNIT_TYPE_DOOR)
                SendDoorCommand(bOpen, stuChannel.iUniqueID, stuChannel.iNo, DOOR_COMMAND_ALL,
                                strMenuNodeName);
        }
    }
}

void ACSMainControl::SendDoorsOfChannels(bool bOpen, const QVector<int64_t>& vecChannels)
{
    KorvLogic::IDeviceManager* pDevices = m_stuHost.m_pDeviceManager;
    if (!m_stuHost.m_pACSLogicManager || !pDevices)
        return;
    const QString strMenuNodeName = m_strMenuNodeName;
    {
        kest::DLockGuard lock(m_mutexDoorCommands);
        m_iDoorCommandContext = DOOR_COMMAND_ALL;
    }
    // A channel in two sub-regions is listed twice; each door gets one command.
    QSet<DoorKey_t> setDoors;
    for (const int64_t iChannelID : vecChannels) {
        ChannelInfo_t stuChannel;
        if (pDevices->GetChannelInfo(iChannelID, stuChannel) != 0 ||
            stuChannel.iType != UNIT_TYPE_DOOR ||
            !IsDoorReachable(stuChannel.iUniqueID, stuChannel.iNo, true))
            continue;
        const DoorKey_t key(stuChannel.iUniqueID, stuChannel.iNo);
        if (setDoors.contains(key))
            continue;
        setDoors.insert(key);
        SendDoorCommand(bOpen, stuChannel.iUniqueID, stuChannel.iNo, DOOR_COMMAND_ALL,
                        strMenuNodeName);
    }
}

void ACSMainControl::OnAlwaysOpen()
{
    // The three mode buttons differ only in the mode, the question, the event type and the text
    // they pass on.
    SetModeOfCheckedDoors(DOOR_MODE_ALWAYS_OPEN, tr("Are you sure to keep door always open?"),
                          ACS_EVENT_MANAGE_ALWAYS_OPEN, tr("Manage NO of All Doors"));
}

void ACSMainControl::OnAlwaysClose()
{
    SetModeOfCheckedDoors(DOOR_MODE_ALWAYS_CLOSE, tr("Are you sure to keep door always close?"),
                          ACS_EVENT_MANAGE_ALWAYS_CLOSE, tr("Manage NC of All Doors"));
}

void ACSMainControl::OnDoorReset()
{
    SetModeOfCheckedDoors(DOOR_MODE_NORMAL, tr("Are you sure to Reset door status?"),
                          ACS_EVENT_MANAGE_RESET, tr("Manage Get Right of All Doors"));
}

// Commands the checked doors after one question, then writes a summary line and one line for each
// device that accepted at least one call. It runs on the page's thread, since it opens message
// boxes.
void ACSMainControl::SetModeOfCheckedDoors(int iMode, const QString& strConfirm, int iEventType,
                                           const QString& strText)
{
    QVector<ChannelInfo_t> vecChecked;
    GetCheckedDoors(vecChecked);
    // A checked camera or alarm input shares its number with a door: only doors are commanded.
    QVector<ChannelInfo_t> vecDoors;
    for (const ChannelInfo_t& stuChannel : vecChecked) {
        if (stuChannel.iType == UNIT_TYPE_DOOR)
            vecDoors.append(stuChannel);
    }
    // Tested after the filter, so checking nothing but cameras brings this prompt and not the
    // question.
    if (vecDoors.isEmpty()) {
        LumGUI::LumMessageBox::ShowInformation(this, tr("Prompt"), tr("Please select door first."),
                                               LumGUI::LumMessageBox::BUTTON_CLOSE);
        return;
    }
    // An answer other than OK sends nothing. The doors were collected before the question, so
    // changing the checks while it is open does not change which doors are commanded.
    if (LumGUI::LumMessageBox::ShowInformation(this, tr("Prompt"), strConfirm,
                                               LumGUI::LumMessageBox::BUTTON_OK |
                                                   LumGUI::LumMessageBox::BUTTON_CANCEL) !=
        LumGUI::LumMessageBox::BUTTON_OK)
        return;

    IACSLogicManager* pLogic = m_stuHost.m_pACSLogicManager;
    // A single time base for all the lines, so their order does not depend on how long the calls
    // take.
    const QDateTime dtNow = QDateTime::currentDateTime();
    // Each device's line is stamped after the position of its first door that was sent.
    struct DeviceLine_t
    {
        int iPosition;
        ChannelInfo_t stuDoor;
    };
    // The vector keeps the order in which devices were first accepted; the set only answers
    // whether a device already has its line.
    QVector<DeviceLine_t> vecDeviceLines;
    QSet<int64_t> setDevices;
    for (int i = 0; i < vecDoors.size(); ++i) {
        const ChannelInfo_t& stuDoor = vecDoors.at(i);
        // A call the host refuses changed nothing and is not reported as a change.
        if (!pLogic || pLogic->SetDoorMode(stuDoor.iUniqueID, stuDoor.iNo,
                                           static_cast<DoorMode_e>(iMode)) != 0)
            continue;
        // This door has been commanded already; only a second line for its device is left out.
        if (setDevices.contains(stuDoor.iUniqueID))
            continue;
        setDevices.insert(stuDoor.iUniqueID);
        vecDeviceLines.append({i, stuDoor});
    }
    // With each call refused, not even the summary line is written.
    if (vecDeviceLines.isEmpty()) {
        kest::WriteLog(__FILE__, __LINE__, "ACSMainControl::SetModeOfCheckedDoors", "",
                       kest::LOG_LEVEL_INFO, "no door mode was sent");
        return;
    }

    // Serves both as the summary line and as the template for the device lines, which add only
    // their door and time.
    EventListInfo_t stuLine;
    stuLine.iEventType = iEventType;
    stuLine.strDescription = strText;
    stuLine.iLevel = EVENT_LEVEL_ALARM;
    stuLine.strDoorName = tr("Selected ACS Control");
    stuLine.strEventTime = stuLine.strDeviceTime = EventRecords::EventTimeText(dtNow);
    emit SignalLoadDoorEventInfo(stuLine);
    for (const DeviceLine_t& stuDevice : vecDeviceLines) {
        EventListInfo_t stuDeviceLine = stuLine;
        stuDeviceLine.iUniqueID = stuDevice.stuDoor.iUniqueID;
        stuDeviceLine.iChannelID = stuDevice.stuDoor.iChannelID;
        stuDeviceLine.iNo = stuDevice.stuDoor.iNo;
        // With doors 0 and 1 on one device and door 2 on another, their lines are stamped 1 and 3
        // seconds after the summary. If door 0 is refused, the first device is stamped at 2
        // seconds. The added second keeps position 0 from sharing the summary's time.
        stuDeviceLine.strEventTime = stuDeviceLine.strDeviceTime =
            EventRecords::EventTimeText(dtNow.addSecs(stuDevice.iPosition + 1));
        emit SignalLoadDoorEventInfo(stuDeviceLine);
    }
}

// The status is cast without a range check, so callers must pass a DoorMode_e value. The result is
// dropped and no line is written.
void ACSMainControl::OnLinkAlwaysOpenOrClose(int64_t iUniqueID, int iNo, int iStatus)
{
    if (m_stuHost.m_pACSLogicManager)
        m_stuHost.m_pACSLogicManager->SetDoorMode(iUniqueID, iNo, static_cast<DoorMode_e>(iStatus));
}

void ACSMainControl::OnSetDoorStateResult(int iNo, int64_t iUniqueID, bool bScroll,
                                          DoorType_e eType)
{
    if (m_pEntranceGuardWidget)
        m_pEntranceGuardWidget->SetDoorState(iNo, iUniqueID, bScroll, eType);
}

// Combines open or closed with whether the device's monitoring is stopped. Host threads call it
// too, so it must not touch widgets.
DoorType_e ACSMainControl::DoorStateOf(int64_t iUniqueID, bool bOpen)
{
    const bool bStopped = IsMonitorStopped(iUniqueID);
    if (bOpen)
        return bStopped ? DOOR_OPEN_STOPPED : DOOR_OPEN;
    return bStopped ? DOOR_CLOSE_STOPPED : DOOR_CLOSE;
}

void ACSMainControl::EmitCommandResultLine(const LogicNotifyMsg_t& stuMsg,
                                           const PendingDoorCommand_t& stuCommand)
{
    EventListInfo_t stuLine;
    // An open result reaches this method only when it failed, since ProcessMessage returns early
    // for a successful one, so iResult needs no test here.
    if (stuMsg.iMsgType == LOGIC_MSG_OPEN_DOOR_RESULT) {
        stuLine.iEventType = ACS_EVENT_OPEN_DOOR_FAILED;
        stuLine.strDescription = QObject::tr("Open Door Failed");
        stuLine.iLevel = EVENT_LEVEL_ABNORMAL;
    } else if (stuMsg.iResult != 0) {
        // Failure is tested before the command's kind, so a door that fails to close during a
        // group close is reported under its own name.
        stuLine.iEventType = ACS_EVENT_CLOSE_DOOR_FAILED;
        stuLine.strDescription = QObject::tr("Close Door Failed");
        stuLine.iLevel = EVENT_LEVEL_ABNORMAL;
    } else if (stuCommand.iKind == DOOR_COMMAND_ALL) {
        stuLine.iEventType = ACS_EVENT_MANAGE_CLOSE_ALL;
        stuLine.strDescription = QObject::tr("Manage Close All Doors ");
        stuLine.iLevel = EVENT_LEVEL_NORMAL;
    } else {
        stuLine.iEventType = ACS_EVENT_REMOTE_CLOSE;
        stuLine.strDescription = QObject::tr("Remote Close");
        stuLine.iLevel = EVENT_LEVEL_NORMAL;
    }
    int64_t iChannelID = 0;
    QString strName;
    GetNameByUniqueID(stuMsg.iNo, stuMsg.iID, iChannelID, strName, false);
    stuLine.iUniqueID = stuMsg.iID;
    stuLine.iChannelID = iChannelID;
    stuLine.iNo = stuMsg.iNo;
    // A successful group close shows the node whose menu was used: started on a node called "Floor
    // 2", each closed door gives a line named "Floor 2". The other lines show the door.
    stuLine.strDoorName =
        stuLine.iEventType == ACS_EVENT_MANAGE_CLOSE_ALL ? stuCommand.strMenuNodeName : strName;
    stuLine.strDeviceTime = EventRecords::CurrentEventTimeText();
    emit SignalLoadDoorEventInfo(stuLine);
}

// Runs on host threads, so it changes no widget itself and passes its findings on by signal. It
// returns 0 for each message, including types it does not know.
int ACSMainControl::ProcessMessage(const LogicNotifyMsg_t& stuMsg)
{
    switch (stuMsg.iMsgType) {
    case LOGIC_MSG_DEVICE_DELETED:
        // Keeps the order of events: a record handed over after this signal must not join a
        // delivery that was queued before it. The other notices below do the same.
        CloseHandOverBatch();
        emit SignalDelDevResponse(stuMsg.iResult, stuMsg.iID);
        return 0;
    case LOGIC_MSG_EMAP_INSERTED:
        CloseHandOverBatch();
        emit SignalInsertEmap(stuMsg.iID, stuMsg.iParam);
        return 0;
    case LOGIC_MSG_EMAP_DELETED:
        CloseHandOverBatch();
        emit SignalDelEmap(stuMsg.iID);
        return 0;
    case LOGIC_MSG_EMAP_MODIFIED:
        CloseHandOverBatch();
        emit SignalModifyEmap(stuMsg.iID);
        return 0;
    case LOGIC_MSG_SUBCONTROL_NAME_SET:
        CloseHandOverBatch();
        emit sgnNotification(QObject::tr("Prompt"),
                             stuMsg.iResult == 0 ? tr("Successfully to modify sub control name!")
                                                 : tr("Failed to modify sub control name!"),
                             1);
        return 0;
    case LOGIC_MSG_OPEN_DOOR_RESULT:
    case LOGIC_MSG_CLOSE_DOOR_RESULT: {
        const bool bOpen = stuMsg.iMsgType == LOGIC_MSG_OPEN_DOOR_RESULT;
        // Every result settles its command, also one that makes no line.
        const PendingDoorCommand_t stuCommand = TakePendingCommand(bOpen, stuMsg.iID, stuMsg.iNo);
        // A successful open makes no line here because the device reports it with an event of its
        // own, which OpenCommandKindOf helps to name. An id of -1 belongs to no device.
        if (stuMsg.iID == -1 || (bOpen && stuMsg.iResult == 0))
            return 0;
        EmitCommandResultLine(stuMsg, stuCommand);
        return 0;
    }
    case LOGIC_MSG_DOOR_STATE: {
        // A failed query says nothing about the door, so its last shown state stays.
        if (stuMsg.iResult != 0 || stuMsg.iID == -1)
            return 0;
        DoorType_e eState = DOOR_CLOSE;
        if (stuMsg.iState == 1)
            eState = DoorStateOf(stuMsg.iID, true);
        else if (stuMsg.iState == 0 || stuMsg.iState == 2)
            eState = DoorStateOf(stuMsg.iID, false);
        emit SignalSetDoorStateResult(stuMsg.iNo, stuMsg.iID, true, eState);
        return 0;
    }
    case LOGIC_MSG_DOOR_STATE_CHANGED: {
        if (stuMsg.iResult != 0)
            return 0;
        // Only the low byte tells open from closed: 0x0101 reads as open and 0x0100 as closed.
        const bool bOpen = (stuMsg.iState & 0xFF) != 0;
        const int64_t iChannelID = GetChannelIdOfDoor(stuMsg.iNo, stuMsg.iID);
        // Without a channel id the open-door records cannot be updated, but the door is still
        // known by device and number, so its state is sent below all the same.
        if (iChannelID != -1)
            emit SignalOpenStatusChanged(iChannelID, bOpen);
        if (stuMsg.iID == -1)
            return 0;
        emit SignalSetDoorStateResult(stuMsg.iNo, stuMsg.iID, true, DoorStateOf(stuMsg.iID, bOpen));
        return 0;
    }
    default:
        return 0;
    }
}

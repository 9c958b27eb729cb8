#include "ACSMainControl/ACSMainControl.h"

#include "ACSMainControl/DoorStateRules.h"
#include "ACSMainControl/doorboard/EntranceGuardWidget.h"
#include "KorvComponent/GroupTreeCtrl.h"
#include "KorvComponent/RegionTreeCtrl.h"
#include "KorvLogic/IDeviceManager.h"
#include "KorvModel/ACSTreeModelExpand.h"
#include "KorvModel/ACSUserDataManager.h"
#include "KorvModel/TreeItemRoles.h"
#include "LumGUI/LumMessageBox.h"
#include "UICommonMdl/QCommon.h"
#include "kest/DLog.h"

#include <QDateTime>
#include <QStandardItem>
#include <algorithm>
#include <limits>

void ACSMainControl::ConnectDeviceState()
{
    // SIGNAL and SLOT match by the text of the parameter types, so int64_t must be spelled the
    // same here and in the declarations. If a signal is emitted from another thread, Qt queues the
    // call, and then int64_t has to be registered as a meta type under that name or the slot isn't
    // called.
    connect(this, SIGNAL(SignalAddDevResponse(int, int64_t)), this,
            SLOT(OnDealWithAddDevResponse(int, int64_t)));
    connect(this, SIGNAL(SignalDelDevResponse(int, int64_t)), this,
            SLOT(OnDealWithDelDevResponse(int, int64_t)));
    connect(this, SIGNAL(SignalDeviceStatusChanged(int64_t, bool)), this,
            SLOT(OnDeviceStatusChanged(int64_t, bool)));
}

// Dispatches by message type; other types are ignored and the result is 0 in all cases, so a
// caller can't tell from it whether a message was handled.
int ACSMainControl::NotifyEvent(const LogicNotifyMsg_t& stuMsg)
{
    switch (stuMsg.iMsgType) {
    case LOGIC_MSG_DEVICE_ONLINE:
        NotifyDeviceOnline(stuMsg);
        break;
    case LOGIC_MSG_DEVICE_UPDATED:
        NotifyDeviceUpdated(stuMsg.iID);
        break;
    default:
        break;
    }
    return 0;
}

// Handles both directions of the online message. The status signal goes out for all device types,
// since it also drives the videos; the offline set and the event line concern access devices only.
void ACSMainControl::NotifyDeviceOnline(const LogicNotifyMsg_t& stuMsg)
{
    const int64_t iDevice = stuMsg.iID;
    // Only the low eight bits carry the state: 0x101 masks to 1 and means online, 0x100 masks to 0
    // and means offline.
    const bool bOnline = (stuMsg.iNo & 0xff) != 0;
    // Later door lines and states stay behind the device's new state.
    CloseHandOverBatch();
    emit SignalDeviceStatusChanged(iDevice, bOnline);
    KorvLogic::IDeviceManager* pDevices = m_stuHost.m_pDeviceManager;
    const int iType = pDevices ? pDevices->GetDeviceType(iDevice) : 0;
    if (bOnline) {
        {
            kest::DLockGuard lock(m_mutexDeviceState);
            // Forgetting the device here arms the next offline report: without the erase, the
            // insert below would fail on the second outage and that outage would get no event
            // line.
            m_setOfflineDevices.erase(iDevice);
        }
        if (iType == DEVICE_TYPE_ACS) {
            CloseHandOverBatch();
            // Emitted after the status signal, on each online report and not just the first. The
            // add slot must therefore cope with a device that is already on the board.
            emit SignalAddDevResponse(stuMsg.iResult, iDevice);
        }
        return;
    }
    // For other device types the status signal above has done the work, as its slot reopens or
    // closes their videos.
    if (iType != DEVICE_TYPE_ACS)
        return;
    {
        // Two services may report the same device at once: only the first makes a line.
        kest::DLockGuard lock(m_mutexDeviceState);
        if (!m_setOfflineDevices.insert(iDevice).second)
            return;
    }
    int64_t iChannel = 0;
    QString strName;
    GetNameByUniqueID(-1, iDevice, iChannel, strName, false);
    EventListInfo_t stuLine =
        EventRecords::DeviceOfflineLine(iDevice, strName, QDateTime::currentDateTime());
    kest::WriteLog(__FILE__, __LINE__, "ACSMainControl::NotifyEvent", "", kest::LOG_LEVEL_INFO,
                   "NotifyEvent Access Control Offline  strName = %s",
                   strName.toUtf8().constData());
    emit SignalLoadDoorEventInfo(stuLine);
}

// Asks again for the state of each door on a changed access device. Nothing is returned or drawn
// here; the tiles follow once the logic manager answers the queries.
void ACSMainControl::NotifyDeviceUpdated(int64_t iUniqueID)
{
    KorvLogic::IDeviceManager* pDevices = m_stuHost.m_pDeviceManager;
    IACSLogicManager* pLogic = m_stuHost.m_pACSLogicManager;
    if (!pDevices || pDevices->GetDeviceType(iUniqueID) != DEVICE_TYPE_ACS)
        return;
    std::vector<int64_t> vecChannels;
    pDevices->GetDeviceChannelIDs(iUniqueID, vecChannels);
    for (const int64_t iChannelID : vecChannels) {
        ChannelInfo_t stuChannel;
        if (pDevices->GetChannelInfo(iChannelID, stuChannel) != -1 &&
            stuChannel.iType == UNIT_TYPE_DOOR && pLogic)
            pLogic->QueryDoorState(stuChannel.iUniqueID, stuChannel.iNo);
    }
}

// Takes m_mutexDeviceState itself, so callers such as RefreshDoorsOfDevice call it without holding
// that lock.
bool ACSMainControl::IsMonitorStopped(int64_t iUniqueID) const
{
    kest::DLockGuard lock(m_mutexDeviceState);
    return std::find(m_vecUnmonitoredDevices.begin(), m_vecUnmonitoredDevices.end(), iUniqueID) !=
           m_vecUnmonitoredDevices.end();
}

std::vector<int64_t> ACSMainControl::UnmonitoredDevices() const
{
    kest::DLockGuard lock(m_mutexDeviceState);
    // The copy is made while the lock is still held, so the caller can walk its own vector while
    // ToggleRealTimeMonitor changes the member.
    return m_vecUnmonitoredDevices;
}

std::set<int64_t> ACSMainControl::OfflineDevices() const
{
    kest::DLockGuard lock(m_mutexDeviceState);
    return m_setOfflineDevices;
}

std::vector<int64_t> ACSMainControl::OpenDoors() const
{
    kest::DLockGuard lock(const_cast<kest::DMutex&>(m_mutexOpenDoor));
    return m_vecOpenDoors;
}

void ACSMainControl::OnDeviceStatusChanged(int64_t iUniqueID, bool bOnline)
{
    KorvLogic::IDeviceManager* pDevices = m_stuHost.m_pDeviceManager;
    const int iType = pDevices ? pDevices->GetDeviceType(iUniqueID) : 0;
    // Tiles built while the device was away would otherwise keep refusing clicks.
    if (iType == DEVICE_TYPE_ACS && m_pEntranceGuardWidget)
        m_pEntranceGuardWidget->SetDeviceOnline(iUniqueID, bOnline);
    if (iType == 0 || !m_pRealPlayCtrl)
        return;
    const QByteArray baDevice = QByteArray::number(static_cast<qlonglong>(iUniqueID));
    if (iType == DEVICE_TYPE_ACS) {
        // The message's word: messages of one service arrive in order, so the last one
        // delivered leaves the doors as the device is.
        RefreshDoorsOfDevice(iUniqueID, bOnline);
        return;
    }
    if (bOnline)
        m_pRealPlayCtrl->ReOpenByDevId(baDevice.constData());
    else
        StopVideosOfDevice(iUniqueID, 2);
}

// Stops local recordings first, while the windows can still be matched to the device by their
// channel ids, and then closes the device's videos in one call. Used both when a video device goes
// offline and after a device is deleted.
void ACSMainControl::StopVideosOfDevice(int64_t iUniqueID, int iCloseReason)
{
    if (!m_pRealPlayCtrl)
        return;
    for (int iWnd = 0; iWnd < QRealPlayCtrl::k_iMaxWnd; ++iWnd) {
        Play_Wnd_Info stuInfo;
        if (m_pRealPlayCtrl->GetWndInfoByIndex(iWnd, stuInfo) == 0 &&
            !stuInfo.strChannelID.empty() &&
            QCommon::IsCameraIDBelongsDevice(stuInfo.strChannelID.c_str(), iUniqueID))
            StopWndLocalRecord(iWnd);
    }
    const QByteArray baDevice = QByteArray::number(static_cast<qlonglong>(iUniqueID));
    m_pRealPlayCtrl->CloseVideoByDevID(baDevice.constData(), iCloseReason);
}

// Gives all doors of one device the same state, one signal per door. The signal names a door by
// its number and its device's id, not by its channel id.
void ACSMainControl::SetDeviceDoorsState(int64_t iUniqueID, DoorType_e eState)
{
    KorvLogic::IDeviceManager* pDevices = m_stuHost.m_pDeviceManager;
    DeviceInfo_t stuDevice;
    if (!pDevices || pDevices->GetDeviceInfo(iUniqueID, stuDevice) != 0)
        return;
    for (const int64_t iChannelID : stuDevice.setChannelID) {
        ChannelInfo_t stuChannel;
        // A camera or alarm input shares numbers with the doors: only doors get door states.
        if (pDevices->GetChannelInfo(iChannelID, stuChannel) == 0 &&
            stuChannel.iType == UNIT_TYPE_DOOR)
            emit SignalSetDoorStateResult(stuChannel.iNo, iUniqueID, true, eState);
    }
}

void ACSMainControl::RefreshDoorsOfDevice(int64_t iUniqueID, bool bOnline)
{
    KorvLogic::IDeviceManager* pDevices = m_stuHost.m_pDeviceManager;
    if (!pDevices)
        return;
    const bool bStopped = IsMonitorStopped(iUniqueID);
    if (!bOnline) {
        SetDeviceDoorsState(iUniqueID, ChooseDoorState(DOOR_FACT_OFFLINE, bStopped));
        return;
    }
    DeviceInfo_t stuDevice;
    if (pDevices->GetDeviceInfo(iUniqueID, stuDevice) != 0)
        return;
    for (const int64_t iChannelID : stuDevice.setChannelID) {
        ChannelInfo_t stuChannel;
        if (pDevices->GetChannelInfo(iChannelID, stuChannel) == 0 &&
            stuChannel.iType == UNIT_TYPE_DOOR)
            RefreshDoor(stuChannel, true, bStopped);
    }
}

// Has three outcomes: an offline door is set directly, an online one is queried through the logic
// manager, and without that manager the state comes from the open-door list.
void ACSMainControl::RefreshDoor(const ChannelInfo_t& stuDoor, bool bOnline, bool bStopped)
{
    if (!bOnline) {
        emit SignalSetDoorStateResult(stuDoor.iNo, stuDoor.iUniqueID, true,
                                      ChooseDoorState(DOOR_FACT_OFFLINE, bStopped));
        return;
    }
    // The answer (1157) sets the tile from the door's real state, stopped or not.
    if (m_stuHost.m_pACSLogicManager) {
        m_stuHost.m_pACSLogicManager->QueryDoorState(stuDoor.iUniqueID, stuDoor.iNo);
        return;
    }
    // The open-door list holds channel ids, so the pair of door number and device id has to be
    // translated before the search.
    const int64_t iDoorChannel = GetChannelIdOfDoor(stuDoor.iNo, stuDoor.iUniqueID);
    bool bOpen = false;
    {
        // The lock ends with this block, before the emit: a directly connected slot runs inside
        // the emit and could otherwise meet m_mutexOpenDoor still held.
        kest::DLockGuard lock(m_mutexOpenDoor);
        bOpen = std::find(m_vecOpenDoors.begin(), m_vecOpenDoors.end(), iDoorChannel) !=
                m_vecOpenDoors.end();
    }
    emit SignalSetDoorStateResult(
        stuDoor.iNo, stuDoor.iUniqueID, true,
        ChooseDoorState(bOpen ? DOOR_FACT_OPEN : DOOR_FACT_CLOSED, bStopped));
}

void ACSMainControl::OnGetDoorStatus()
{
    if (!m_stuHost.m_pACSLogicManager)
        return;
    QVector<ChannelInfo_t> vecDoors;
    GetAllVisibleDoors(vecDoors);
    for (const ChannelInfo_t& stuChannel : vecDoors) {
        // The filter is needed because GetAllVisibleDoors returns channels of other unit types
        // too.
        if (stuChannel.iType == UNIT_TYPE_DOOR)
            m_stuHost.m_pACSLogicManager->QueryDoorState(stuChannel.iUniqueID, stuChannel.iNo);
    }
}

// Works in two stages: the visible tree items give the access devices, then each device's channels
// are appended to vecDoors, which isn't cleared first. The return value is 0 in all cases, so only
// the vector tells whether something was found.
int ACSMainControl::GetAllVisibleDoors(QVector<ChannelInfo_t>& vecDoors)
{
    KorvLogic::IDeviceManager* pDevices = m_stuHost.m_pDeviceManager;
    if (!pDevices)
        return 0;
    // The tree mode decides, not the widget's visibility, which is false while the page is
    // hidden.
    std::vector<int64_t> vecDevices;
    std::vector<QStandardItem*> vecItems;
    if (!m_bRegionTree) {
        if (m_pGroupTreeCtrl)
            m_pGroupTreeCtrl->GetAllVisibleItem(vecItems);
        for (QStandardItem* pItem : vecItems) {
            const int64_t iID = pItem->data(TREE_ROLE_ID).toLongLong();
            // The group tree has device nodes whose id is the device id, so these are used
            // directly.
            if (pItem->data(TREE_ROLE_NODE_TYPE).toInt() == TREE_NODE_DEVICE &&
                pDevices->GetDeviceType(iID) == DEVICE_TYPE_ACS)
                vecDevices.push_back(iID);
        }
    } else {
        if (m_pRegionTreeCtrl)
            m_pRegionTreeCtrl->GetAllVisibleItem(vecItems);
        for (QStandardItem* pItem : vecItems) {
            // Region items used here are channels, so the owning device is looked up from each
            // channel. Its other channels are then collected as well, even those not placed in the
            // region.
            if (pItem->data(TREE_ROLE_NODE_TYPE).toInt() != REGION_NODE_CHANNEL)
                continue;
            ChannelInfo_t stuChannel;
            if (pDevices->GetChannelInfo(pItem->data(TREE_ROLE_ID).toLongLong(), stuChannel) == 0 &&
                pDevices->GetDeviceType(stuChannel.iUniqueID) == DEVICE_TYPE_ACS)
                vecDevices.push_back(stuChannel.iUniqueID);
        }
    }
    KorvModel::ACSTreeModelExpand* pExpand = m_stuHost.m_pACSTreeModelExpand;
    for (const int64_t iDevice : vecDevices) {
        DeviceInfo_t stuDevice;
        if (pDevices->GetDeviceType(iDevice) != DEVICE_TYPE_ACS ||
            pDevices->GetDeviceInfo(iDevice, stuDevice) != 0)
            continue;
        const bool bExpanded = pExpand && pExpand->DeviceIsInExpandList(iDevice);
        for (const int64_t iChannelID : stuDevice.setChannelID) {
            ChannelInfo_t stuChannel;
            if (pDevices->GetChannelInfo(iChannelID, stuChannel) != 0)
                continue;
            // A device outside the expand list contributes all its channels, one inside it only
            // those whose number the model knows. With channels 1 to 4 and only 1 and 2 in the
            // model, two are appended. bExpanded implies a non-null pExpand, so the call needs no
            // further check.
            if (!bExpanded || pExpand->IsExitsDoor(iDevice, stuChannel.iNo))
                vecDoors.append(stuChannel);
        }
    }
    return 0;
}

// Keeps the list that RefreshDoor falls back on. iUniqueID is compared there with a door's channel
// id, so a device id passed here would never match as intended. Repeated open or close reports
// change nothing, which keeps each id in the list at most once.
void ACSMainControl::OnOpenStatusChanged(int64_t iUniqueID, bool bOpen)
{
    kest::DLockGuard lock(m_mutexOpenDoor);
    const auto it = std::find(m_vecOpenDoors.begin(), m_vecOpenDoors.end(), iUniqueID);
    if (bOpen) {
        if (it == m_vecOpenDoors.end())
            m_vecOpenDoors.push_back(iUniqueID);
    } else if (it != m_vecOpenDoors.end()) {
        m_vecOpenDoors.erase(it);
    }
}

void ACSMainControl::ToggleRealTimeMonitor(int64_t iUniqueID)
{
    bool bNowStopped = false;
    {
        kest::DLockGuard lock(m_mutexDeviceState);
        const auto it =
            std::find(m_vecUnmonitoredDevices.begin(), m_vecUnmonitoredDevices.end(), iUniqueID);
        if (it != m_vecUnmonitoredDevices.end()) {
            m_vecUnmonitoredDevices.erase(it);
        } else {
            m_vecUnmonitoredDevices.push_back(iUniqueID);
            bNowStopped = true;
        }
    }
    if (IACSLogicManager* pLogic = m_stuHost.m_pACSLogicManager) {
        if (bNowStopped)
            pLogic->AddUnmonitoredDevice(iUniqueID);
        else
            pLogic->RemoveUnmonitoredDevice(iUniqueID);
    }
    if (m_stuHost.m_pDeviceManager)
        RefreshDoorsOfDevice(iUniqueID, m_stuHost.m_pDeviceManager->IsDeviceOnline(iUniqueID));
}

void ACSMainControl::RebootDevice(int64_t iUniqueID)
{
    // The page may go in the box's loop.
    QPointer<ACSMainControl> pGuard(this);
    if (LumGUI::LumMessageBox::ShowInformation(
            this, tr("Prompt"), tr("Are you sure to reboot this device?"),
            LumGUI::LumMessageBox::BUTTON_OK | LumGUI::LumMessageBox::BUTTON_CANCEL) !=
            LumGUI::LumMessageBox::BUTTON_OK ||
        !pGuard)
        return;
    if (m_stuHost.m_pDeviceManager)
        m_stuHost.m_pDeviceManager->RestartDevice(iUniqueID);
}

// Enables the stored bindings of a device's doors again and refreshes their tiles. Channels
// without a stored binding are passed over.
void ACSMainControl::ShowAllDoorsOfDevice(int64_t iUniqueID)
{
    KorvLogic::IDeviceManager* pDevices = m_stuHost.m_pDeviceManager;
    DeviceInfo_t stuDevice;
    if (pDevices && pDevices->GetDeviceInfo(iUniqueID, stuDevice) == 0) {
        const bool bOnline = pDevices->IsDeviceOnline(iUniqueID);
        const bool bStopped = IsMonitorStopped(iUniqueID);
        for (const int64_t iChannelID : stuDevice.setChannelID) {
            KorvModel::_AcsReaderInfo info;
            if (!GetDoorReaders(iChannelID, info))
                continue;
            // A door whose binding could not be stored enabled stays hidden.
            if (!info.bEnable) {
                info.bEnable = true;
                // AddDoorReader signals a refresh only for bindings stored as disabled, so
                // enabling a door here emits nothing from there and RefreshDoor below has to
                // update the tile.
                if (!AddDoorReader(iChannelID, info))
                    continue;
            }
            ChannelInfo_t stuChannel;
            if (pDevices->GetChannelInfo(iChannelID, stuChannel) == 0)
                RefreshDoor(stuChannel, bOnline, bStopped);
        }
    }
    // Runs after the loop so that it sees the bindings just enabled, and also when the device
    // could not be read.
    HideDisabledDoors();
}

// Returns true only when the binding was stored. The range check accepts 0 to 4294967295; an id of
// 4294967301 would be cut to 5 by the cast below and overwrite that door's binding.
bool ACSMainControl::AddDoorReader(int64_t iChannelID, const KorvModel::_AcsReaderInfo& info)
{
    // The user database keys doors by 32-bit ids; a cut id would store another door's binding.
    if (iChannelID < 0 || iChannelID > std::numeric_limits<uint32_t>::max()) {
        KEST_LOG(kest::LOG_LEVEL_ERROR,
                 "ACSMainControl::AddDoorReader channel id %lld does not fit 32 bits",
                 static_cast<long long>(iChannelID));
        return false;
    }
    if (!m_stuHost.m_pACSUserDataManager ||
        !m_stuHost.m_pACSUserDataManager->AddDoorReader(static_cast<uint32_t>(iChannelID), info))
        return false;
    if (!info.bEnable)
        emit SignalRefreshMainControl(iChannelID);
    return true;
}

void ACSMainControl::OnRefreshDoorEnable(int64_t iUniqueID)
{
    ChannelInfo_t stuChannel;
    if (m_stuHost.m_pDeviceManager &&
        m_stuHost.m_pDeviceManager->GetChannelInfo(iUniqueID, stuChannel) == 0) {
        // The slot's argument is a channel id, while stuChannel.iUniqueID is the device that owns
        // the channel. The tile is marked disabled before the hiding pass runs.
        emit SignalSetDoorStateResult(stuChannel.iNo, stuChannel.iUniqueID, true, DOOR_DISABLED);
        HideDisabledDoors();
    }
}

// Stores the ids together with their kind, because the same numbers mean devices in one mode and
// channels in the other. It doesn't redraw; that takes a ReshowBoard call.
void ACSMainControl::SetShownIds(const QVector<int64_t>& vecIDs, ShownIds_e eKind)
{
    m_vecShownDevices = vecIDs;
    m_eShownIds = eKind;
}

void ACSMainControl::ReshowBoard()
{
    if (m_pEntranceGuardWidget)
        m_pEntranceGuardWidget->ShowDoors(m_vecShownDevices, m_eShownIds == ShownIds_e::Devices);
}

void ACSMainControl::OnDealWithAddDevResponse(int iResult, int64_t iDevID)
{
    if (iResult != 0)
        return;
    if (m_eShownIds == ShownIds_e::Devices) {
        // Coming back online also leads here, so a device already listed must neither be added
        // twice nor cause a rebuild.
        if (!m_vecShownDevices.contains(iDevID)) {
            m_vecShownDevices.append(iDevID);
            ReshowBoard();
        }
        return;
    }
    // Channels shown (a region): the device is no member to add; its tiles there are rebuilt
    // so that they take its online state.
    if (m_eShownIds == ShownIds_e::Channels && m_stuHost.m_pDeviceManager) {
        for (const int64_t iChannelID : qAsConst(m_vecShownDevices)) {
            ChannelInfo_t stuChannel;
            if (m_stuHost.m_pDeviceManager->GetChannelInfo(iChannelID, stuChannel) == 0 &&
                stuChannel.iUniqueID == iDevID) {
                // One matching channel is enough, since ReshowBoard passes the whole list to the
                // widget; going on would only repeat the rebuild.
                ReshowBoard();
                return;
            }
        }
    }
}

// Takes the device off the board in whichever form it is shown, then stops its recordings and
// videos. The board is rebuilt only if the shown ids changed.
void ACSMainControl::OnDealWithDelDevResponse(int iResult, int64_t iDevID)
{
    // A deletion that failed leaves the device, its recordings and its videos as they were.
    if (iResult != 0)
        return;
    if (m_eShownIds == ShownIds_e::Devices) {
        const int iIndex = m_vecShownDevices.indexOf(iDevID);
        if (iIndex >= 0) {
            m_vecShownDevices.remove(iIndex);
            ReshowBoard();
        }
    } else if (m_eShownIds == ShownIds_e::Channels) {
        // The device's channels are gone from the device manager with it.
        QVector<int64_t> vecKept;
        for (const int64_t iChannelID : qAsConst(m_vecShownDevices)) {
            ChannelInfo_t stuChannel;
            const bool bKnown =
                m_stuHost.m_pDeviceManager &&
                m_stuHost.m_pDeviceManager->GetChannelInfo(iChannelID, stuChannel) == 0;
            // A channel stays only if it is still known and belongs to another device. With 11, 12
            // and 21 shown and 11 and 12 gone with their device, 21 is kept; the sizes 1 and 3
            // differ, so the board is rebuilt.
            if (bKnown && stuChannel.iUniqueID != iDevID)
                vecKept.append(iChannelID);
        }
        if (vecKept.size() != m_vecShownDevices.size()) {
            m_vecShownDevices = vecKept;
            ReshowBoard();
        }
    }
    StopVideosOfDevice(iDevID, 0);
}

int ACSMainControl::GetNameByUniqueID(int iNo, int64_t iUniqueID, int64_t& iChannelID,
                                      QString& strName, bool bAlarmInput)
{
    // The cache exists from set-up on; before that the device is read directly.
    if (m_pDoorChannels)
        return m_pDoorChannels->NameByUniqueID(iNo, iUniqueID, iChannelID, strName, bAlarmInput);
    return EventRecords::NameByUniqueID(m_stuHost.m_pDeviceManager, iNo, iUniqueID, iChannelID,
                                        strName, bAlarmInput);
}

int ACSMainControl::GetEventInfoByType(int iEventType, QString& strText, int& iLevel,
                                       bool& bPersonEvent, int iCommandKind)
{
    // iCommandKind moves from last place to second in this call. It and iEventType are both int,
    // so swapping them would compile without complaint.
    return EventRecords::EventInfoByType(iEventType, iCommandKind, strText, iLevel, bPersonEvent);
}

bool ACSMainControl::IsDuressCard(QString strCardNo, const _PERSON& stuPerson)
{
    return EventRecords::IsDuressCard(strCardNo, stuPerson);
}

// Appends the checked channels that belong to access devices. A checked device node adds nothing
// by itself; its channels count only when they are among the checked items.
int ACSMainControl::GetCheckedDoors(QVector<ChannelInfo_t>& vecOut)
{
    KorvLogic::IDeviceManager* pDevices = m_stuHost.m_pDeviceManager;
    // As for the state sweep, the tree mode decides which tree is read.
    KorvComponent::DeviceTreeCtrl* pTree =
        m_bRegionTree ? static_cast<KorvComponent::DeviceTreeCtrl*>(m_pRegionTreeCtrl)
                      : static_cast<KorvComponent::DeviceTreeCtrl*>(m_pGroupTreeCtrl);
    if (!pDevices || !pTree)
        return 0;
    // The two trees mark channel nodes with different constants, so the kind has to follow the
    // tree chosen above.
    const int iChannelKind = m_bRegionTree ? int(REGION_NODE_CHANNEL) : int(TREE_NODE_CHANNEL);
    std::vector<QStandardItem*> vecItems;
    pTree->GetAllCheckedItem(vecItems);
    for (const QStandardItem* pItem : vecItems) {
        if (pItem->data(TREE_ROLE_NODE_TYPE).toInt() != iChannelKind)
            continue;
        ChannelInfo_t stuChannel;
        if (pDevices->GetChannelInfo(pItem->data(TREE_ROLE_ID).toLongLong(), stuChannel) == 0 &&
            pDevices->GetDeviceType(stuChannel.iUniqueID) == DEVICE_TYPE_ACS)
            vecOut.append(stuChannel);
    }
    return 0;
}

// A device outside the expand list counts as reachable even with bOnlineOnly, because its own
// online state is checked by GetOnlineDoorChannels. For a listed device the door must exist in the
// model and, with bOnlineOnly, its sub-control must be online.
bool ACSMainControl::IsDoorReachable(int64_t iUniqueID, int iNo, bool bOnlineOnly) const
{
    KorvModel::ACSTreeModelExpand* pExpand = m_stuHost.m_pACSTreeModelExpand;
    if (!pExpand || !pExpand->DeviceIsInExpandList(iUniqueID))
        return true;
    if (!pExpand->IsExitsDoor(iUniqueID, iNo))
        return false;
    if (!bOnlineOnly)
        return true;
    const int iSubControl = pExpand->GetSubControlNo(iUniqueID, iNo);
    // A negative number means no sub-control was found; the door is then unreachable and the
    // status isn't asked for.
    return iSubControl >= 0 && pExpand->GetSubControlStatus(iUniqueID, iSubControl);
}

// Returns -1 only when online doors are wanted and the device is offline. 0 covers the rest,
// including a missing device manager or unreadable device, so callers must look at vecOut, which
// is appended to and not cleared.
int ACSMainControl::GetOnlineDoorChannels(int64_t iUniqueID, QVector<ChannelInfo_t>& vecOut,
                                          bool bOnlineOnly)
{
    KorvLogic::IDeviceManager* pDevices = m_stuHost.m_pDeviceManager;
    if (!pDevices)
        return 0;
    if (bOnlineOnly && !pDevices->IsDeviceOnline(iUniqueID))
        return -1;
    DeviceInfo_t stuDevice;
    if (pDevices->GetDeviceInfo(iUniqueID, stuDevice) != 0)
        return 0;
    for (const int64_t iChannelID : stuDevice.setChannelID) {
        ChannelInfo_t stuChannel;
        if (pDevices->GetChannelInfo(iChannelID, stuChannel) != 0)
            continue;
        // Only doors go through the reachability test; channels of other types are appended
        // regardless of the expand model.
        if (stuChannel.iType == UNIT_TYPE_DOOR &&
            !IsDoorReachable(iUniqueID, stuChannel.iNo, bOnlineOnly))
            continue;
        vecOut.append(stuChannel);
    }
    return 0;
}

#include "EntranceGuardGraphics.h"

#include "ACSGraphicsView.h"
#include "EntranceGuard.h"
#include "HostManagerTable.h"
#include "KorvLogic/IDeviceManager.h"
#include "KorvModel/ACSTreeModelExpand.h"

#include <QGraphicsObject>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <vector>

// Consecutive tiles of the board under one item whose rectangle covers them all, so that the
// scene passes over a group outside the view without visiting its tiles.
class BoardTileGroup : public QGraphicsObject
{
public:
    static constexpr int CAPACITY = 64;

    explicit BoardTileGroup(QGraphicsItem* pParent) : QGraphicsObject(pParent)
    {
        setFlag(QGraphicsItem::ItemContainsChildrenInShape, true);
    }

    QRectF boundingRect() const override { return m_rcTiles; }
    void paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*) override {}

    void SetTilesRect(const QRectF& rcTiles)
    {
        if (rcTiles == m_rcTiles)
            return;
        prepareGeometryChange();
        m_rcTiles = rcTiles;
    }

    int m_iTiles = 0;
    QRectF m_rcPending;

private:
    QRectF m_rcTiles;
};

namespace {

// Loads one set of button pictures for the tiles built while it lives.
class BuildBatch
{
public:
    BuildBatch(bool& bBuilding, QSharedPointer<const TilePictures_t>& pPictures)
        : m_bBuilding(bBuilding), m_bOuter(!bBuilding)
    {
        if (!m_bOuter)
            return;
        pPictures = TilePictures_t::Load();
        m_bBuilding = true;
    }
    ~BuildBatch()
    {
        if (m_bOuter)
            m_bBuilding = false;
    }
    BuildBatch(const BuildBatch&) = delete;
    BuildBatch& operator=(const BuildBatch&) = delete;

private:
    bool& m_bBuilding;
    bool m_bOuter;
};

} // namespace

EntranceGuardGraphics::EntranceGuardGraphics(ACSGraphicsView* pView, QGraphicsItem* pParent)
    : QGraphicsWidget(pParent), m_pView(pView),
      m_pDeviceManager(g_HostManagerTable.m_pDeviceManager),
      m_pTreeModelExpand(g_HostManagerTable.m_pACSTreeModelExpand)
{
    if (scene())
        connect(scene(), &QGraphicsScene::sceneRectChanged, this,
                &EntranceGuardGraphics::OnSceneRectChanged);
    connect(this, &EntranceGuardGraphics::SignalRefreshScene, this,
            &EntranceGuardGraphics::OnRefreshScene);
    connect(this, &EntranceGuardGraphics::SignalSetSceneHeight, this,
            &EntranceGuardGraphics::OnSetSceneHeight);
    // Host messages arrive on host threads; these signals are queued to the board's thread.
    RegisterDoorBoardTypes();
    connect(this, &EntranceGuardGraphics::SignalRefreshACSInfo, this,
            &EntranceGuardGraphics::OnRefreshACSInfo);
    connect(this, &EntranceGuardGraphics::SignalModifyChannel, this,
            &EntranceGuardGraphics::OnModifyChannel);
    connect(this, &EntranceGuardGraphics::SignalUpdateDeviceFinshed, this,
            &EntranceGuardGraphics::OnUpdateDeviceFinshed);
    if (m_pTreeModelExpand)
        connect(m_pTreeModelExpand.data(),
                &KorvModel::ACSTreeModelExpand::SignalRefreshDeviceStatusItem, this,
                &EntranceGuardGraphics::OnUpdateDeviceFinshed);
    connect(this, &EntranceGuardGraphics::SignalRemoveDevice, this,
            &EntranceGuardGraphics::OnRemoveDevice);

    // Without both services the board stays empty and never registers.
    if (!ServicesReady())
        return;
    InitDeviceDoors();
    m_pDeviceManager->AttachObserver(this);
    m_bAttached = true;
}

EntranceGuardGraphics::~EntranceGuardGraphics()
{
    // The manager waits for a callback of ours that is running, so none outlives this line.
    if (m_bAttached)
        m_pDeviceManager->DetachObserver(this);
}

bool EntranceGuardGraphics::ServicesReady() const
{
    return m_pDeviceManager && m_pTreeModelExpand;
}

void EntranceGuardGraphics::SetGeometryInfo(const GraphicsGeometry_t& stuGeometry)
{
    m_stGeometry = stuGeometry;
    emit SignalRefreshScene();
}

void EntranceGuardGraphics::SetBoardData(const QVariant& varData)
{
    setData(101, varData);
}

int EntranceGuardGraphics::ProcessMessage(const LogicNotifyMsg_t& stuMsg)
{
    if (stuMsg.iResult != 0)
        return 0;
    if (stuMsg.iMsgType == LOGIC_MSG_DEVICE_DELETED)
        emit SignalRemoveDevice(stuMsg.iID);
    else if (stuMsg.iMsgType == LOGIC_MSG_CHANNEL_MODIFIED)
        emit SignalModifyChannel(stuMsg.iID);
    return 0;
}

int EntranceGuardGraphics::NotifyEvent(const LogicNotifyMsg_t& stuMsg)
{
    if (stuMsg.iMsgType == LOGIC_MSG_DEVICE_UPDATED)
        emit SignalUpdateDeviceFinshed(stuMsg.iID);
    return 0;
}

void EntranceGuardGraphics::paint(QPainter* pPainter, const QStyleOptionGraphicsItem* pOption,
                                  QWidget* pWidget)
{
    QGraphicsWidget::paint(pPainter, pOption, pWidget);
}

bool EntranceGuardGraphics::sceneEventFilter(QGraphicsItem* pWatched, QEvent* pEvent)
{
    return QGraphicsWidget::sceneEventFilter(pWatched, pEvent);
}

void EntranceGuardGraphics::mousePressEvent(QGraphicsSceneMouseEvent* pEvent)
{
    pEvent->accept();
}

void EntranceGuardGraphics::mouseMoveEvent(QGraphicsSceneMouseEvent*) {}

void EntranceGuardGraphics::mouseReleaseEvent(QGraphicsSceneMouseEvent*) {}

QVariant EntranceGuardGraphics::itemChange(GraphicsItemChange eChange, const QVariant& value)
{
    if (eChange == QGraphicsItem::ItemSceneChange) {
        if (QGraphicsScene* pOld = scene())
            disconnect(pOld, &QGraphicsScene::sceneRectChanged, this,
                       &EntranceGuardGraphics::OnSceneRectChanged);
    } else if (eChange == QGraphicsItem::ItemSceneHasChanged) {
        if (auto* pNew = value.value<QGraphicsScene*>())
            connect(pNew, &QGraphicsScene::sceneRectChanged, this,
                    &EntranceGuardGraphics::OnSceneRectChanged, Qt::UniqueConnection);
    }
    return QGraphicsWidget::itemChange(eChange, value);
}

QVector<DoorInfo_t> EntranceGuardGraphics::DiscoverDoors(const DeviceInfo_t& stuInfo)
{
    QVector<DoorInfo_t> vecDoors;
    for (int64_t iChannelID : stuInfo.setChannelID) {
        ChannelInfo_t stuChannel;
        if (m_pDeviceManager->GetChannelInfo(iChannelID, stuChannel) != 0)
            continue;
        if (m_pTreeModelExpand->DeviceIsInExpandList(stuChannel.iUniqueID) &&
            !m_pTreeModelExpand->IsExitsDoor(stuChannel.iUniqueID, stuChannel.iNo))
            continue;
        if (stuChannel.iType != UNIT_TYPE_DOOR)
            continue;
        DoorInfo_t stuDoor;
        stuDoor.strName = QString::fromStdString(stuChannel.strName);
        stuDoor.iChannelID = stuChannel.iChannelID;
        stuDoor.iNo = stuChannel.iNo;
        stuDoor.iState = TILE_MONITOR;
        vecDoors.append(stuDoor);
    }
    return vecDoors;
}

void EntranceGuardGraphics::InitDeviceDoors()
{
    BuildBatch batch(m_bBuilding, m_pPictures);
    ClearEntranceGuards();
    m_mapDeviceDoors.clear();
    std::vector<int64_t> vecIDs;
    m_pDeviceManager->GetAllDeviceIDs(vecIDs);
    for (int64_t iUniqueID : vecIDs) {
        if (m_pDeviceManager->GetDeviceType(iUniqueID) != DEVICE_TYPE_ACS)
            continue;
        DeviceInfo_t stuInfo;
        if (m_pDeviceManager->GetDeviceInfo(iUniqueID, stuInfo) != 0)
            continue;
        m_mapDeviceDoors.insert(iUniqueID, DiscoverDoors(stuInfo));
        emit SignalRefreshACSInfo(iUniqueID, true);
    }
}

QGraphicsItem* EntranceGuardGraphics::TileParent()
{
    if (m_vecGroups.isEmpty() || m_vecGroups.last()->m_iTiles >= BoardTileGroup::CAPACITY)
        m_vecGroups.append(new BoardTileGroup(this));
    ++m_vecGroups.last()->m_iTiles;
    return m_vecGroups.last();
}

int EntranceGuardGraphics::AddEntranceGuard()
{
    auto* pGuard = new EntranceGuard(this, m_pPictures);
    pGuard->m_iBoardIndex = m_listGuards.size();
    m_listGuards.append(pGuard);
    connect(pGuard, &EntranceGuard::SignalOpenBtnClicked, this,
            &EntranceGuardGraphics::OnOpenBtnClicked);
    connect(pGuard, &EntranceGuard::SignalCloseBtnClicked, this,
            &EntranceGuardGraphics::OnCloseBtnClicked);
    connect(pGuard, &EntranceGuard::SignalLiveBtnClicked, this,
            &EntranceGuardGraphics::OnLiveBtnClicked);
    connect(pGuard, &EntranceGuard::SignalCancelBtnClicked, this,
            &EntranceGuardGraphics::OnCancelBtnClicked);
    connect(pGuard, &EntranceGuard::SignalACSClicked, this, &EntranceGuardGraphics::OnACSClicked);
    connect(pGuard, &EntranceGuard::SignalACSDouBleClicked, this,
            &EntranceGuardGraphics::OnACSDoubleClicked);
    emit SignalRefreshScene();
    return pGuard->m_iBoardIndex;
}

void EntranceGuardGraphics::FillEntranceGuard(EntranceGuard* pGuard, int64_t iUniqueID,
                                              const DoorInfo_t& stuDoor)
{
    QString strName;
    bool bOnline = false;
    ChannelInfo_t stuChannel;
    if (m_pDeviceManager->GetChannelInfo(stuDoor.iChannelID, stuChannel) == 0) {
        bOnline = m_pDeviceManager->IsDeviceOnline(stuChannel.iUniqueID);
        if (m_pTreeModelExpand->DeviceIsInExpandList(stuChannel.iUniqueID)) {
            if (!m_pTreeModelExpand->IsExitsDoor(stuChannel.iUniqueID, stuChannel.iNo)) {
                strName = stuDoor.strName;
            } else {
                bOnline = m_pTreeModelExpand->GetSubControlStatus(
                    stuChannel.iUniqueID,
                    m_pTreeModelExpand->GetSubControlNo(stuChannel.iUniqueID, stuChannel.iNo));
                strName = QString::fromStdString(stuChannel.strName);
            }
        } else {
            strName = QString::fromStdString(stuChannel.strName);
        }
    } else {
        strName = stuDoor.strName;
        bOnline = false;
    }

    pGuard->SetUniqueID(iUniqueID);
    pGuard->SetNo(stuDoor.iNo);
    pGuard->SetOnline(bOnline);
    pGuard->SetDoorName(strName);
    pGuard->SetState(static_cast<DoorTileState_e>(stuDoor.iState));
    m_hashGuards[DoorKey(iUniqueID, stuDoor.iNo)].append(pGuard);
    if (m_bLocate && iUniqueID == m_iLocateUniqueID && stuDoor.iNo == m_iLocateNo) {
        pGuard->SetHighlight(true);
        m_setHighlighted.insert(pGuard);
    }
}

void EntranceGuardGraphics::RetireEntranceGuard(EntranceGuard* pGuard)
{
    // The tile may be the one whose click led here: it goes at once for the board and the
    // operator, and is deleted once its own handler has returned.
    pGuard->blockSignals(true);
    pGuard->setVisible(false);
    pGuard->m_iBoardIndex = -1;
    pGuard->deleteLater();
}

void EntranceGuardGraphics::ClearEntranceGuards()
{
    // Whole groups go: hiding and deleting a group takes its tiles along.
    for (int i = m_listGuards.size() - 1; i >= 0; --i) {
        EntranceGuard* pGuard = m_listGuards.at(i);
        pGuard->blockSignals(true);
        pGuard->m_iBoardIndex = -1;
    }
    for (BoardTileGroup* pGroup : qAsConst(m_vecGroups)) {
        pGroup->setVisible(false);
        pGroup->deleteLater();
    }
    m_vecGroups.clear();
    m_listGuards.clear();
    m_hashGuards.clear();
    m_setHighlighted.clear();
    if (scene())
        scene()->update();
    update();
}

void EntranceGuardGraphics::RemoveDeviceGuards(int64_t iUniqueID)
{
    QList<EntranceGuard*> listKept;
    listKept.reserve(m_listGuards.size());
    for (int i = m_listGuards.size() - 1; i >= 0; --i) {
        EntranceGuard* pGuard = m_listGuards.at(i);
        if (pGuard->GetUniqueID() != iUniqueID)
            continue;
        m_hashGuards.remove(DoorKey(iUniqueID, pGuard->GetNo()));
        m_setHighlighted.remove(pGuard);
        RetireEntranceGuard(pGuard);
    }
    for (EntranceGuard* pGuard : qAsConst(m_listGuards)) {
        if (pGuard->m_iBoardIndex < 0)
            continue;
        pGuard->m_iBoardIndex = listKept.size();
        listKept.append(pGuard);
    }
    m_listGuards = listKept;
    update();
}

EntranceGuard* EntranceGuardGraphics::FindEntranceGuard(int64_t iUniqueID, int iNo) const
{
    const auto it = m_hashGuards.constFind(DoorKey(iUniqueID, iNo));
    return (it == m_hashGuards.constEnd() || it->isEmpty()) ? nullptr : it->first();
}

QVector<DoorInfo_t> EntranceGuardGraphics::GetDeviceDoors(int64_t iUniqueID) const
{
    return m_mapDeviceDoors.value(iUniqueID);
}

void EntranceGuardGraphics::ShowDoors(const QVector<int64_t>& vecIDs, bool bDevice)
{
    BuildBatch batch(m_bBuilding, m_pPictures);
    ClearEntranceGuards();
    m_bShowDevice = bDevice;
    m_vecShowIDs = vecIDs;
    for (int64_t iID : vecIDs)
        emit SignalRefreshACSInfo(iID, bDevice);
}

void EntranceGuardGraphics::OnRefreshACSInfo(int64_t iUniqueID, bool bDevice)
{
    BuildBatch batch(m_bBuilding, m_pPictures);
    if (ServicesReady()) {
        if (bDevice) {
            // A copy: the records must not move under the loop.
            const QVector<DoorInfo_t> vecDoors = m_mapDeviceDoors.value(iUniqueID);
            for (const DoorInfo_t& stuDoor : vecDoors) {
                const int iIndex = AddEntranceGuard();
                FillEntranceGuard(m_listGuards.at(iIndex), iUniqueID, stuDoor);
            }
        } else {
            ChannelInfo_t stuChannel;
            const int64_t iDeviceID = m_pDeviceManager->GetChannelInfo(iUniqueID, stuChannel) == 0
                                          ? stuChannel.iUniqueID
                                          : 0;
            const QVector<DoorInfo_t> vecDoors = m_mapDeviceDoors.value(iDeviceID);
            for (const DoorInfo_t& stuDoor : vecDoors) {
                if (stuDoor.iChannelID != iUniqueID)
                    continue;
                const int iIndex = AddEntranceGuard();
                FillEntranceGuard(m_listGuards.at(iIndex), iDeviceID, stuDoor);
                break;
            }
        }
    }
    emit SignalRefreshScene();
    update();
}

void EntranceGuardGraphics::OnRefreshScene()
{
    if (m_bLayoutPending)
        return;
    m_bLayoutPending = true;
    QMetaObject::invokeMethod(this, &EntranceGuardGraphics::FlushLayout, Qt::QueuedConnection);
}

void EntranceGuardGraphics::FlushLayout()
{
    if (!m_bLayoutPending)
        return;
    m_bLayoutPending = false;
    if (!scene())
        return;
    scene()->update();
    OnSceneRectChanged(scene()->sceneRect());
}

void EntranceGuardGraphics::OnSceneRectChanged(const QRectF& rcScene)
{
    if (!m_pView || !m_layout.Update(rcScene, m_pView->width()))
        return;
    setGeometry(QRectF(m_layout.BoardRect()));
    if (!m_layout.CanPlace())
        return;

    int iPlaced = 0;
    for (const EntranceGuard* pGuard : qAsConst(m_listGuards)) {
        if (pGuard->GetState() != TILE_HIDDEN)
            ++iPlaced;
    }
    // This pass covers every tile there is; a request queued before it has nothing left to do.
    m_bLayoutPending = false;
    const quint64 uPass = ++m_uPlacedPasses;
    // The height report narrows the scene and so runs the final pass inside this call; the
    // tiles are then moved once, by that pass.
    emit SignalSetSceneHeight(m_layout.Height(m_listGuards.size(), iPlaced));
    if (uPass == m_uPlacedPasses)
        PlaceTiles();
    update();
}

void EntranceGuardGraphics::PlaceTiles()
{
    for (BoardTileGroup* pGroup : qAsConst(m_vecGroups))
        pGroup->m_rcPending = QRectF();
    int iSlot = 0;
    for (EntranceGuard* pGuard : qAsConst(m_listGuards)) {
        if (pGuard->GetState() == TILE_HIDDEN) {
            pGuard->setVisible(false);
            continue;
        }
        const QRectF rcTile(m_layout.TilePos(iSlot++),
                            QSizeF(BoardLayout::TILE_WIDTH, BoardLayout::TILE_HEIGHT));
        pGuard->setGeometry(rcTile);
        pGuard->setVisible(true);
        static_cast<BoardTileGroup*>(pGuard->parentItem())->m_rcPending |= rcTile;
    }
    // A group's rectangle must cover its shown tiles before the scene next paints or hit-tests.
    for (BoardTileGroup* pGroup : qAsConst(m_vecGroups))
        pGroup->SetTilesRect(pGroup->m_rcPending);
}

void EntranceGuardGraphics::OnSetSceneHeight(int iHeight)
{
    if (m_pView)
        m_pView->SetSceneHeight(iHeight);
}

void EntranceGuardGraphics::SetDoorState(int iNo, int64_t iUniqueID, bool bScroll, DoorType_e eType)
{
    m_bLocate = false;
    m_iLocateUniqueID = 0;
    m_iLocateNo = 0;
    const bool bLocating = eType == DOOR_LOCATE;
    const int iState = TileStateForDoorType(eType);
    m_bLocate = bLocating;

    // A locate compares no state and so never rebuilds.
    int iOld = bLocating ? -1 : iState;
    if (!bLocating) {
        const auto it = m_mapDeviceDoors.find(iUniqueID);
        if (it != m_mapDeviceDoors.end()) {
            for (DoorInfo_t& stuDoor : *it) {
                if (stuDoor.iNo != iNo)
                    continue;
                iOld = stuDoor.iState;
                stuDoor.iState = iState;
            }
        }
    }

    static const QVector<EntranceGuard*> s_vecNone;
    const auto itMatch = m_hashGuards.constFind(DoorKey(iUniqueID, iNo));
    const QVector<EntranceGuard*>& vecMatch =
        itMatch == m_hashGuards.constEnd() ? s_vecNone : itMatch.value();
    if (bLocating) {
        for (EntranceGuard* pGuard : qAsConst(m_setHighlighted)) {
            if (!vecMatch.contains(pGuard))
                pGuard->SetHighlight(false);
        }
        m_setHighlighted.clear();
        for (EntranceGuard* pGuard : vecMatch) {
            m_iLocateUniqueID = iUniqueID;
            m_iLocateNo = iNo;
            pGuard->SetHighlight(true);
            m_setHighlighted.insert(pGuard);
            // Before the first layout there are no columns and so no place to scroll to.
            const int iScroll = m_layout.ScrollPos(pGuard->m_iBoardIndex);
            if (bScroll && m_pView && iScroll >= 0)
                m_pView->SetScrollPos(iScroll);
        }
    } else {
        for (EntranceGuard* pGuard : vecMatch)
            pGuard->SetState(static_cast<DoorTileState_e>(iState));
    }

    if (iOld == TILE_HIDDEN || eType == DOOR_DISABLED)
        Rebuild();
}

void EntranceGuardGraphics::Rebuild()
{
    BuildBatch batch(m_bBuilding, m_pPictures);
    ClearEntranceGuards();
    const QVector<int64_t> vecIDs = m_vecShowIDs;
    for (int64_t iID : vecIDs)
        emit SignalRefreshACSInfo(iID, m_bShowDevice);
    emit SignalRefreshScene();
}

void EntranceGuardGraphics::OnRemoveDevice(int64_t iUniqueID)
{
    RemoveDeviceGuards(iUniqueID);
    m_mapDeviceDoors.remove(iUniqueID);
}

void EntranceGuardGraphics::OnModifyChannel(int64_t iUniqueID)
{
    if (!ServicesReady())
        return;
    ChannelInfo_t stuChannel;
    if (m_pDeviceManager->GetChannelInfo(iUniqueID, stuChannel) != 0)
        return;
    const auto it = m_mapDeviceDoors.constFind(stuChannel.iUniqueID);
    if (it == m_mapDeviceDoors.constEnd())
        return;
    bool bKnown = false;
    for (const DoorInfo_t& stuDoor : *it) {
        if (stuDoor.iChannelID == iUniqueID) {
            bKnown = true;
            break;
        }
    }
    if (bKnown)
        RenameDoor(iUniqueID, QString::fromStdString(stuChannel.strName));
}

void EntranceGuardGraphics::RenameDoor(int64_t iChannelID, const QString& strName)
{
    ChannelInfo_t stuChannel;
    int64_t iDeviceID = 0;
    int iNo = 0;
    if (m_pDeviceManager->GetChannelInfo(iChannelID, stuChannel) == 0) {
        iDeviceID = stuChannel.iUniqueID;
        iNo = stuChannel.iNo;
    }
    if (EntranceGuard* pGuard = FindEntranceGuard(iDeviceID, iNo)) {
        pGuard->SetDoorName(strName);
        const auto it = m_mapDeviceDoors.find(iDeviceID);
        if (it != m_mapDeviceDoors.end()) {
            for (DoorInfo_t& stuDoor : *it) {
                if (stuDoor.iNo == iNo) {
                    stuDoor.strName = strName;
                    break;
                }
            }
        }
    }
    emit SignalRefreshScene();
    update();
}

void EntranceGuardGraphics::OnUpdateDeviceFinshed(int64_t iUniqueID)
{
    if (!ServicesReady())
        return;
    if (m_pDeviceManager->GetDeviceType(iUniqueID) != DEVICE_TYPE_ACS)
        return;
    DeviceInfo_t stuInfo;
    if (m_pDeviceManager->GetDeviceInfo(iUniqueID, stuInfo) != 0)
        return;
    if (!m_pDeviceManager->IsDeviceOnline(iUniqueID))
        return;
    const bool bKnown = m_mapDeviceDoors.contains(iUniqueID);
    // Remembered states go back to monitored; the tiles on the board keep theirs.
    m_mapDeviceDoors.insert(iUniqueID, DiscoverDoors(stuInfo));
    if (!bKnown)
        emit SignalRefreshACSInfo(iUniqueID, true);
}

int EntranceGuardGraphics::IndexOfSender(EntranceGuard** ppGuard) const
{
    auto* pGuard = qobject_cast<EntranceGuard*>(sender());
    *ppGuard = pGuard;
    if (!pGuard)
        return -1;
    const int iIndex = pGuard->m_iBoardIndex;
    if (iIndex < 0 || iIndex >= m_listGuards.size() || m_listGuards.at(iIndex) != pGuard)
        return -1;
    return iIndex;
}

void EntranceGuardGraphics::MarkPressed(EntranceGuard* pGuard, int iIndex)
{
    if (iIndex != m_iPressedIndex) {
        if (m_iPressedIndex >= 0 && m_iPressedIndex < m_listGuards.size() &&
            m_listGuards.at(m_iPressedIndex)->IsOnline())
            m_listGuards.at(m_iPressedIndex)->SetPressed(false);
        m_iPressedIndex = iIndex;
    }
    pGuard->SetPressed(!pGuard->IsOnline());
}

void EntranceGuardGraphics::Relay(void (EntranceGuardGraphics::*pSignal)(int, int64_t),
                                  bool bMarkPress)
{
    EntranceGuard* pGuard = nullptr;
    const int iIndex = IndexOfSender(&pGuard);
    if (!pGuard)
        return;
    if (bMarkPress)
        MarkPressed(pGuard, iIndex);
    const bool bKnown = iIndex >= 0;
    emit(this->*pSignal)(bKnown ? pGuard->GetNo() : 0, bKnown ? pGuard->GetUniqueID() : 0);
}

void EntranceGuardGraphics::OnOpenBtnClicked()
{
    Relay(&EntranceGuardGraphics::SignalOpen, true);
}

void EntranceGuardGraphics::OnCloseBtnClicked()
{
    Relay(&EntranceGuardGraphics::SignalClose, true);
}

void EntranceGuardGraphics::OnLiveBtnClicked()
{
    Relay(&EntranceGuardGraphics::SignalLive, false);
}

void EntranceGuardGraphics::OnCancelBtnClicked()
{
    Relay(&EntranceGuardGraphics::SignalCancel, true);
}

void EntranceGuardGraphics::OnACSClicked()
{
    Relay(&EntranceGuardGraphics::SignalACSClicked, false);
}

void EntranceGuardGraphics::OnACSDoubleClicked()
{
    Relay(&EntranceGuardGraphics::SignalACSDoubleClicked, false);
}

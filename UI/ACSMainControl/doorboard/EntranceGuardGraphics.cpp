#include "EntranceGuardGraphics.h"

#include "ACSGraphicsView.h"
#include "EntranceGuard.h"
#include "KorvLogic/IDeviceManager.h"
#include "KorvModel/ACSTreeModelExpand.h"
#include "hostservices/HostManagerTable.h"

#include <QCoreApplication>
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
      m_pTreeModelExpand(g_HostManagerTable.m_pACSTreeModelExpand),
      m_records(m_pDeviceManager, m_pTreeModelExpand)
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
    // The host emits this on its own threads at any time, also while a board is deleted. Qt 5
    // leaks the slot object of a functor connection whose receiver dies during such a queued
    // emission; a connection by signature has none.
    if (m_pTreeModelExpand)
        connect(m_pTreeModelExpand.data(), SIGNAL(SignalRefreshDeviceStatusItem(int64_t)), this,
                SLOT(OnUpdateDeviceFinshed(int64_t)));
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
    return m_records.IsReady();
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

void EntranceGuardGraphics::InitDeviceDoors()
{
    BuildBatch batch(m_bBuilding, m_pPictures);
    ClearEntranceGuards();
    const QVector<int64_t> vecLoaded = m_records.Load();
    for (int64_t iUniqueID : vecLoaded)
        emit SignalRefreshACSInfo(iUniqueID, true);
    m_vecFreshIDs = vecLoaded;
    m_bFreshTiles = true;
    // Once events run, tiles may have been hovered or pressed.
    QMetaObject::invokeMethod(
        this, [this] { m_bFreshTiles = false; }, Qt::QueuedConnection);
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
    auto* pGuard = new EntranceGuard(TileParent(), m_pPictures);
    pGuard->SetListIndex(m_listGuards.size());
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
    return pGuard->GetListIndex();
}

void EntranceGuardGraphics::FillEntranceGuard(EntranceGuard* pGuard, const ShownDoor_t& stuShown)
{
    const int64_t iUniqueID = stuShown.iUniqueID;
    const DoorInfo_t& stuDoor = stuShown.stuDoor;
    pGuard->SetUniqueID(iUniqueID);
    pGuard->SetNo(stuDoor.iNo);
    pGuard->SetOnline(stuShown.bOnline);
    pGuard->SetDoorName(stuShown.strName);
    pGuard->SetState(static_cast<DoorTileState_e>(stuDoor.iState));
    m_hashGuards[DoorKey(iUniqueID, stuDoor.iNo)].append(pGuard);
    if (m_bLocate && iUniqueID == m_iLocateUniqueID && stuDoor.iNo == m_iLocateNo) {
        pGuard->SetHighlight(true);
        m_setHighlighted.insert(pGuard);
    }
}

void EntranceGuardGraphics::RetireEntranceGuard(EntranceGuard* pGuard)
{
    pGuard->SetListIndex(-1);
    if (m_iRelaying == 0) {
        delete pGuard;
        return;
    }
    // The tile may be the one whose click led here: it goes at once for the board and the
    // operator, and is deleted once its own handler has returned.
    pGuard->blockSignals(true);
    pGuard->setVisible(false);
    pGuard->deleteLater();
}

void EntranceGuardGraphics::ClearEntranceGuards()
{
    // Whole groups go: deleting a group takes its tiles along. They go now, so that a new set
    // of tiles is never built while the old one still lives; only while a tile's own signal is
    // being relayed do they wait for the event loop.
    m_bFreshTiles = false;
    // The scene searches its whole list of items still to polish for each item deleted before
    // its polish; tiles built and cleared in one pass of the event loop (a fresh board and the
    // console's first ShowDoors) would make that quadratic, so the scene polishes them first.
    if (scene() && !m_listGuards.isEmpty())
        QCoreApplication::sendPostedEvents(scene(), QEvent::MetaCall);
    for (int i = m_listGuards.size() - 1; i >= 0; --i) {
        EntranceGuard* pGuard = m_listGuards.at(i);
        pGuard->blockSignals(true);
        pGuard->SetListIndex(-1);
    }
    for (int i = m_vecGroups.size() - 1; i >= 0; --i) {
        BoardTileGroup* pGroup = m_vecGroups.at(i);
        if (m_iRelaying == 0) {
            delete pGroup;
        } else {
            pGroup->setVisible(false);
            pGroup->deleteLater();
        }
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
    m_bFreshTiles = false;
    QList<EntranceGuard*> listKept;
    QList<EntranceGuard*> listGone;
    listKept.reserve(m_listGuards.size());
    for (EntranceGuard* pGuard : qAsConst(m_listGuards)) {
        if (pGuard->GetUniqueID() != iUniqueID) {
            pGuard->SetListIndex(listKept.size());
            listKept.append(pGuard);
        } else {
            listGone.prepend(pGuard);
        }
    }
    m_listGuards = listKept;
    // Last first.
    for (EntranceGuard* pGuard : qAsConst(listGone)) {
        m_hashGuards.remove(DoorKey(iUniqueID, pGuard->GetNo()));
        m_setHighlighted.remove(pGuard);
        RetireEntranceGuard(pGuard);
    }
    update();
}

EntranceGuard* EntranceGuardGraphics::FindEntranceGuard(int64_t iUniqueID, int iNo) const
{
    const auto it = m_hashGuards.constFind(DoorKey(iUniqueID, iNo));
    return (it == m_hashGuards.constEnd() || it->isEmpty()) ? nullptr : it->first();
}

const BoardLayout& EntranceGuardGraphics::GetLayout()
{
    FlushLayout();
    return m_layout;
}

int EntranceGuardGraphics::GetLayoutWidth()
{
    FlushLayout();
    return m_layout.LayoutWidth();
}

void EntranceGuardGraphics::ShowDoors(const QVector<int64_t>& vecIDs, bool bDevice)
{
    if (bDevice && ReuseFreshTiles(vecIDs)) {
        m_bShowDevice = bDevice;
        m_vecShowIDs = vecIDs;
        emit SignalRefreshScene();
        update();
        FlushLayout();
        return;
    }
    BuildBatch batch(m_bBuilding, m_pPictures);
    ClearEntranceGuards();
    m_bShowDevice = bDevice;
    m_vecShowIDs = vecIDs;
    for (int64_t iID : vecIDs)
        emit SignalRefreshACSInfo(iID, bDevice);
    // The console may locate or read the grid right after; the tiles of this call are placed
    // in one pass now.
    FlushLayout();
}

bool EntranceGuardGraphics::ReuseFreshTiles(const QVector<int64_t>& vecIDs)
{
    if (!m_bFreshTiles)
        return false;
    m_bFreshTiles = false;
    // Only the same devices, each once, in any order: the tiles are then the very ones a
    // rebuild would make.
    if (vecIDs.size() != m_vecFreshIDs.size())
        return false;
    QHash<int64_t, QVector<EntranceGuard*>> hashTiles;
    hashTiles.reserve(m_vecFreshIDs.size());
    for (int64_t iID : qAsConst(m_vecFreshIDs))
        hashTiles.insert(iID, {});
    for (int64_t iID : vecIDs) {
        if (!hashTiles.contains(iID))
            return false;
    }
    if (QSet<int64_t>(vecIDs.begin(), vecIDs.end()).size() != vecIDs.size())
        return false;
    for (EntranceGuard* pGuard : qAsConst(m_listGuards))
        hashTiles[pGuard->GetUniqueID()].append(pGuard);
    if (vecIDs == m_vecFreshIDs)
        return true;

    // New order, regrouped so that each group again holds consecutive tiles.
    if (scene())
        QCoreApplication::sendPostedEvents(scene(), QEvent::MetaCall);
    const QVector<BoardTileGroup*> vecOldGroups = m_vecGroups;
    m_vecGroups.clear();
    m_listGuards.clear();
    for (int64_t iID : vecIDs) {
        for (EntranceGuard* pGuard : qAsConst(hashTiles[iID])) {
            pGuard->setParentItem(TileParent());
            pGuard->SetListIndex(m_listGuards.size());
            m_listGuards.append(pGuard);
        }
    }
    qDeleteAll(vecOldGroups);
    return true;
}

void EntranceGuardGraphics::OnRefreshACSInfo(int64_t iUniqueID, bool bDevice)
{
    BuildBatch batch(m_bBuilding, m_pPictures);
    // A copy: the records must not move under the loop.
    const QVector<ShownDoor_t> vecShown = m_records.DoorsToShow(iUniqueID, bDevice);
    for (const ShownDoor_t& stuShown : vecShown) {
        const int iIndex = AddEntranceGuard();
        FillEntranceGuard(m_listGuards.at(iIndex), stuShown);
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
    ++m_iStateCount;
    m_bFreshTiles = false;
    m_bLocate = false;
    m_iLocateUniqueID = 0;
    m_iLocateNo = 0;
    const bool bLocating = eType == DOOR_LOCATE;
    const int iState = TileStateForDoorType(eType);
    m_bLocate = bLocating;
    // A locate reads tile places and scrolls against the scene height.
    if (bLocating)
        FlushLayout();

    // A locate compares no state and so never rebuilds.
    const int iOld = bLocating ? -1 : m_records.SetDoorState(iUniqueID, iNo, iState);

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
            const int iScroll = m_layout.ScrollPos(pGuard->GetListIndex());
            if (bScroll && m_pView && iScroll >= 0)
                m_pView->SetScrollPos(iScroll);
        }
    } else {
        for (EntranceGuard* pGuard : vecMatch)
            pGuard->SetState(static_cast<DoorTileState_e>(iState));
    }

    if (iOld == TILE_HIDDEN || eType == DOOR_DISABLED) {
        Rebuild();
        FlushLayout();
    }
}

void EntranceGuardGraphics::SetDeviceOnline(int64_t iUniqueID, bool bOnline)
{
    m_bFreshTiles = false;
    KorvModel::ACSTreeModelExpand* pExpand = m_pTreeModelExpand.data();
    const bool bExpanded = pExpand && pExpand->DeviceIsInExpandList(iUniqueID);
    for (EntranceGuard* pGuard : qAsConst(m_listGuards)) {
        if (pGuard->GetUniqueID() != iUniqueID)
            continue;
        bool bTileOnline = bOnline;
        const int iNo = pGuard->GetNo();
        if (bOnline && bExpanded && pExpand->IsExitsDoor(iUniqueID, iNo))
            bTileOnline =
                pExpand->GetSubControlStatus(iUniqueID, pExpand->GetSubControlNo(iUniqueID, iNo));
        pGuard->SetOnline(bTileOnline);
    }
    update();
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
    m_records.RemoveDevice(iUniqueID);
}

void EntranceGuardGraphics::OnModifyChannel(int64_t iUniqueID)
{
    RenamedDoor_t stuDoor;
    if (m_records.FindRenamedDoor(iUniqueID, &stuDoor))
        RenameDoor(stuDoor);
}

void EntranceGuardGraphics::RenameDoor(const RenamedDoor_t& stuDoor)
{
    // The record takes the new name only with a tile of that door on the board; otherwise it
    // keeps the name it was loaded with.
    m_bFreshTiles = false;
    if (EntranceGuard* pGuard = FindEntranceGuard(stuDoor.iUniqueID, stuDoor.iNo)) {
        pGuard->SetDoorName(stuDoor.strName);
        m_records.SetDoorName(stuDoor.iUniqueID, stuDoor.iNo, stuDoor.strName);
    }
    emit SignalRefreshScene();
    update();
}

void EntranceGuardGraphics::OnUpdateDeviceFinshed(int64_t iUniqueID)
{
    // Remembered states go back to monitored; the tiles on the board keep theirs.
    m_bFreshTiles = false;
    if (m_records.UpdateDevice(iUniqueID) == DoorRecords::UPDATE_ADDED)
        emit SignalRefreshACSInfo(iUniqueID, true);
}

int EntranceGuardGraphics::IndexOfSender(EntranceGuard** ppGuard) const
{
    auto* pGuard = qobject_cast<EntranceGuard*>(sender());
    *ppGuard = pGuard;
    if (!pGuard)
        return -1;
    const int iIndex = pGuard->GetListIndex();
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
    m_bFreshTiles = false;
    if (bMarkPress)
        MarkPressed(pGuard, iIndex);
    const bool bKnown = iIndex >= 0;
    ++m_iRelaying;
    emit(this->*pSignal)(bKnown ? pGuard->GetNo() : 0, bKnown ? pGuard->GetUniqueID() : 0);
    --m_iRelaying;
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

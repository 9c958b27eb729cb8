#pragma once

#include "BoardLayout.h"
#include "DoorBoardTypes.h"
#include "DoorRecords.h"
#include "KorvLogic/IKorvLogicObserver.h"

#include <QGraphicsWidget>
#include <QHash>
#include <QList>
#include <QPair>
#include <QPointer>
#include <QSet>
#include <QSharedPointer>
#include <QVector>
#include <cstdint>

class ACSGraphicsView;
class BoardTileGroup;
class EntranceGuard;
struct TilePictures_t;

namespace KorvLogic {
class IDeviceManager;
}
namespace KorvModel {
class ACSTreeModelExpand;
}

// The board of door tiles: shows the doors of the chosen devices, as its door records give them,
// as tiles in a grid that follows the view's width, finds and paints them and relays every tile
// action with the door's address.
//
// Layout requests of one burst (tiles appended, rebuilds) are coalesced into one pass; a
// scene-rectangle change (the view's resize) lays out at once. The batch is invisible to
// callers: ShowDoors and SetDoorState return with the grid laid out, and a locate, the view's
// scroll and the layout getters first run a pending pass (FlushLayout). Passes asked for by
// host messages run from the event loop.
class EntranceGuardGraphics : public QGraphicsWidget, public KorvLogic::IKorvLogicObserver
{
    Q_OBJECT

public:
    explicit EntranceGuardGraphics(ACSGraphicsView* pView, QGraphicsItem* pParent = nullptr);
    ~EntranceGuardGraphics() override;

    void SetGeometryInfo(const GraphicsGeometry_t& stuGeometry);
    GraphicsGeometry_t GetGeometryInfo() const { return m_stGeometry; }
    void SetBoardData(const QVariant& varData);

    void ShowDoors(const QVector<int64_t>& vecIDs, bool bDevice);
    void SetDoorState(int iNo, int64_t iUniqueID, bool bScroll, DoorType_e eType);
    // A tile takes the online flag only when it is built; this brings the device's tiles up to
    // date (a door on a sub-controller stays offline while that is).
    void SetDeviceOnline(int64_t iUniqueID, bool bOnline);

    void FlushLayout();
    bool IsLayoutPending() const { return m_bLayoutPending; }

    const QList<EntranceGuard*>& GetEntranceGuards() const { return m_listGuards; }
    // The first tile of that door in display order, or null.
    EntranceGuard* FindEntranceGuard(int64_t iUniqueID, int iNo) const;
    const DoorRecords& GetDoorRecords() const { return m_records; }
    QVector<DoorInfo_t> GetDeviceDoors(int64_t iUniqueID) const
    {
        return m_records.GetDeviceDoors(iUniqueID);
    }
    bool HasDevice(int64_t iUniqueID) const { return m_records.HasDevice(iUniqueID); }
    // Both run a pending layout first.
    const BoardLayout& GetLayout();
    int GetLayoutWidth();
    QVector<int64_t> GetShowIDs() const { return m_vecShowIDs; }
    bool IsShowDevice() const { return m_bShowDevice; }
    bool IsLocate() const { return m_bLocate; }
    int GetPressedIndex() const { return m_iPressedIndex; }
    // How many door states the board has been given; lets a caller wait for a burst.
    int GetStateCount() const { return m_iStateCount; }

    int ProcessMessage(const LogicNotifyMsg_t& stuMsg) override;
    int NotifyEvent(const LogicNotifyMsg_t& stuMsg) override;

    void paint(QPainter* pPainter, const QStyleOptionGraphicsItem* pOption,
               QWidget* pWidget) override;

signals:
    void SignalOpen(int iNo, int64_t iUniqueID);
    void SignalClose(int iNo, int64_t iUniqueID);
    void SignalLive(int iNo, int64_t iUniqueID);
    void SignalCancel(int iNo, int64_t iUniqueID);
    void SignalACSClicked(int iNo, int64_t iUniqueID);
    void SignalACSDoubleClicked(int iNo, int64_t iUniqueID);

    void SignalRefreshScene();
    void SignalSetSceneHeight(int iHeight);
    void SignalRefreshACSInfo(int64_t iUniqueID, bool bDevice);
    void SignalModifyChannel(int64_t iUniqueID);
    void SignalUpdateDeviceFinshed(int64_t iUniqueID);
    void SignalRemoveDevice(int64_t iUniqueID);

public slots:
    void OnSceneRectChanged(const QRectF& rcScene);
    void OnSetSceneHeight(int iHeight);
    void OnRefreshScene();
    void OnOpenBtnClicked();
    void OnCloseBtnClicked();
    void OnLiveBtnClicked();
    void OnCancelBtnClicked();
    void OnACSClicked();
    void OnACSDoubleClicked();
    void OnRefreshACSInfo(int64_t iUniqueID, bool bDevice);
    void OnModifyChannel(int64_t iUniqueID);
    void OnUpdateDeviceFinshed(int64_t iUniqueID);
    void OnRemoveDevice(int64_t iUniqueID);

protected:
    bool sceneEventFilter(QGraphicsItem* pWatched, QEvent* pEvent) override;
    void mousePressEvent(QGraphicsSceneMouseEvent* pEvent) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* pEvent) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* pEvent) override;
    QVariant itemChange(GraphicsItemChange eChange, const QVariant& value) override;

private:
    using DoorKey = QPair<int64_t, int>;

    void InitDeviceDoors();
    // The item a new tile goes under: tiles are kept in groups of consecutive tiles below the
    // board, so that painting and hit tests skip whole groups outside the view.
    QGraphicsItem* TileParent();
    int AddEntranceGuard();
    void FillEntranceGuard(EntranceGuard* pGuard, const ShownDoor_t& stuShown);
    void ClearEntranceGuards();
    // Keeps the constructor's tiles for a first ShowDoors of the same devices in any order.
    bool ReuseFreshTiles(const QVector<int64_t>& vecIDs);
    void RemoveDeviceGuards(int64_t iUniqueID);
    void RetireEntranceGuard(EntranceGuard* pGuard);
    void RenameDoor(const RenamedDoor_t& stuDoor);
    void Rebuild();
    void PlaceTiles();
    int IndexOfSender(EntranceGuard** ppGuard) const;
    void MarkPressed(EntranceGuard* pGuard, int iIndex);
    void Relay(void (EntranceGuardGraphics::*pSignal)(int, int64_t), bool bMarkPress);
    bool ServicesReady() const;

    QPointer<ACSGraphicsView> m_pView;
    QList<EntranceGuard*> m_listGuards;
    QVector<int64_t> m_vecShowIDs;
    bool m_bShowDevice = false;
    int m_iPressedIndex = -1;
    bool m_bLocate = false;
    int64_t m_iLocateUniqueID = 0;
    int m_iLocateNo = 0;
    GraphicsGeometry_t m_stGeometry;
    BoardLayout m_layout;

    // Tiles of each door address in display order, and the located tiles, so that a state or a
    // locate touches only the tiles concerned.
    QHash<DoorKey, QVector<EntranceGuard*>> m_hashGuards;
    QSet<EntranceGuard*> m_setHighlighted;
    QVector<BoardTileGroup*> m_vecGroups;
    // Pictures shared by the tiles of one build; loaded again for every build.
    QSharedPointer<const TilePictures_t> m_pPictures;
    bool m_bLayoutPending = false;
    bool m_bBuilding = false;
    // The tiles the constructor built for m_vecFreshIDs, untouched since and with no event
    // handled in between: a first ShowDoors of those very devices would build the same tiles
    // again, so it keeps them.
    bool m_bFreshTiles = false;
    QVector<int64_t> m_vecFreshIDs;
    // Relays running: the tile that sent one is still on the stack and may not be deleted yet.
    int m_iRelaying = 0;
    // Counts passes that placed tiles; a pass whose height report led to a nested pass leaves
    // the placing to that one.
    quint64 m_uPlacedPasses = 0;

    // The services the board was built with; it detaches from the very manager it attached to.
    KorvLogic::IDeviceManager* m_pDeviceManager = nullptr;
    QPointer<KorvModel::ACSTreeModelExpand> m_pTreeModelExpand;
    bool m_bAttached = false;
    DoorRecords m_records;
    int m_iStateCount = 0;
};

#pragma once

#include "DoorBoardTypes.h"
#include "EntranceGuardGraphics.h"

#include <QGraphicsView>
#include <QList>
#include <QPointer>
#include <QVariant>
#include <QVector>
#include <cstdint>

class ACSGraphicsScene;

// Shows the tile board, keeps the scene as wide as the viewport (which drives the board's grid)
// and relays the board's door signals unchanged.
class ACSGraphicsView : public QGraphicsView
{
    Q_OBJECT

public:
    explicit ACSGraphicsView(QWidget* parent = nullptr);
    ~ACSGraphicsView() override;

    // Creates the board in the view's scene; returns its index, or -1 without a scene.
    int AddGraphics(const GraphicsGeometry_t& stuGeometry, const QString& strName,
                    const QVariant& varData);
    // 0 when a board exists, else -1; the arguments are not read.
    int CheckGraphics(int iIndex, const GraphicsGeometry_t& stuGeometry, const QVariant& varData);
    void ShowDoors(const QVector<int64_t>& vecIDs, bool bDevice);
    void SetDoorState(int iNo, int64_t iUniqueID, bool bScroll, DoorType_e eType);
    int IndexOfGraphics(EntranceGuardGraphics* pGraphics) const;
    EntranceGuardGraphics* CurrentGraphics() const { return m_pCurGraphics; }
    ACSGraphicsScene* GetScene() const { return m_pScene; }

    // Called by the board after each layout with the grid's height.
    void SetSceneHeight(int iHeight);
    void SetScrollPos(int iPos);

    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;

signals:
    void SignalGroupTreeClick(int64_t iUniqueID);
    void SignalSceneEvent(int iScene, QEvent* pEvent);
    void SignalOpen(int iNo, int64_t iUniqueID);
    void SignalClose(int iNo, int64_t iUniqueID);
    void SignalLive(int iNo, int64_t iUniqueID);
    void SignalCancel(int iNo, int64_t iUniqueID);
    void SignalACSClicked(int iNo, int64_t iUniqueID);
    void SignalACSdoubleClicked(int iNo, int64_t iUniqueID);

public slots:
    void OnOpenDoor(int iNo, int64_t iUniqueID);
    void OnCloseDoor(int iNo, int64_t iUniqueID);
    void OnLiveDoor(int iNo, int64_t iUniqueID);
    void OnCancelAlarm(int iNo, int64_t iUniqueID);
    void OnACSClicked(int iNo, int64_t iUniqueID);
    void OnACSDoubleClicked(int iNo, int64_t iUniqueID);

protected:
    void resizeEvent(QResizeEvent* pEvent) override;

private:
    ACSGraphicsScene* m_pScene = nullptr;
    QList<QPointer<EntranceGuardGraphics>> m_listGraphics;
    QPointer<EntranceGuardGraphics> m_pCurGraphics;
};

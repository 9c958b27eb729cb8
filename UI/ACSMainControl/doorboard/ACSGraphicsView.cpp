/*
 * Hosts the door tile board in a scrollable view and passes its door signals on to the view's own
 * listeners. AddGraphics creates a board, wires its signals and makes it the current one, which
 * then receives ShowDoors and SetDoorState. Sizes travel in a loop: a resize sets the scene
 * rectangle, the board lays out its grid for that width and calls SetSceneHeight, which sets the
 * rectangle again. Boards are held through QPointer, so ShowDoors and SetDoorState do nothing once
 * the current one is destroyed.
 */
#include "ACSGraphicsView.h"

#include "ACSGraphicsScene.h"
#include "EntranceGuardGraphics.h"

#include <QResizeEvent>
#include <QScrollBar>

ACSGraphicsView::ACSGraphicsView(QWidget* parent) : QGraphicsView(parent)
{
    // Without a frame the viewport is as tall as the view, so a grid shorter than the view
    // needs no scroll bar.
    setFrameShape(QFrame::NoFrame);
    m_pScene = new ACSGraphicsScene(this);
    setScene(m_pScene);
}

ACSGraphicsView::~ACSGraphicsView() = default;

int ACSGraphicsView::AddGraphics(const GraphicsGeometry_t& stuGeometry, const QString&,
                                 const QVariant& varData)
{
    if (!scene())
        return -1;
    auto* pGraphics = new EntranceGuardGraphics(this);
    // A later call replaces the current board; earlier ones stay in the list and keep their signal
    // connections, but no longer get doors or states.
    m_pCurGraphics = pGraphics;
    pGraphics->SetGeometryInfo(stuGeometry);
    pGraphics->SetBoardData(varData);
    // The scene takes ownership of the board here and deletes it with itself.
    scene()->addItem(pGraphics);
    connect(pGraphics, &EntranceGuardGraphics::SignalOpen, this, &ACSGraphicsView::OnOpenDoor);
    connect(pGraphics, &EntranceGuardGraphics::SignalClose, this, &ACSGraphicsView::OnCloseDoor);
    connect(pGraphics, &EntranceGuardGraphics::SignalLive, this, &ACSGraphicsView::OnLiveDoor);
    connect(pGraphics, &EntranceGuardGraphics::SignalCancel, this, &ACSGraphicsView::OnCancelAlarm);
    connect(pGraphics, &EntranceGuardGraphics::SignalACSClicked, this,
            &ACSGraphicsView::OnACSClicked);
    connect(pGraphics, &EntranceGuardGraphics::SignalACSDoubleClicked, this,
            &ACSGraphicsView::OnACSDoubleClicked);
    m_listGraphics.append(pGraphics);
    pGraphics->installEventFilter(this);
    // Nothing is taken out of the list, so an index keeps its place even after its board is gone.
    return m_listGraphics.size() - 1;
}

int ACSGraphicsView::CheckGraphics(int, const GraphicsGeometry_t&, const QVariant&)
{
    return m_pCurGraphics ? 0 : -1;
}

void ACSGraphicsView::ShowDoors(const QVector<int64_t>& vecIDs, bool bDevice)
{
    if (m_pCurGraphics)
        m_pCurGraphics->ShowDoors(vecIDs, bDevice);
}

void ACSGraphicsView::SetDoorState(int iNo, int64_t iUniqueID, bool bScroll, DoorType_e eType)
{
    if (m_pCurGraphics)
        m_pCurGraphics->SetDoorState(iNo, iUniqueID, bScroll, eType);
}

int ACSGraphicsView::IndexOfGraphics(EntranceGuardGraphics* pGraphics) const
{
    for (int i = 0; i < m_listGraphics.size(); ++i) {
        if (m_listGraphics.at(i) == pGraphics)
            return i;
    }
    return -1;
}

void ACSGraphicsView::SetSceneHeight(int iHeight)
{
    const QRect rcViewport = viewport()->contentsRect();
    if (!scene())
        return;
    // The 10 subtracted here is added back below, so a short grid fills the view exactly: in a
    // view 600 high, a grid of 272 gives 590 and a scene height of 600, while one of 700 gives 710
    // and scrolls.
    if (iHeight < height())
        iHeight = height() - 10;
    scene()->setSceneRect(rcViewport.x(), rcViewport.y(), rcViewport.width() - 10, iHeight + 10);
}

void ACSGraphicsView::SetScrollPos(int iPos)
{
    // The scroll range follows the scene height of a pending layout.
    for (EntranceGuardGraphics* pGraphics : qAsConst(m_listGraphics)) {
        if (pGraphics)
            pGraphics->FlushLayout();
    }
    verticalScrollBar()->setSliderPosition(iPos);
}

bool ACSGraphicsView::eventFilter(QObject* pWatched, QEvent* pEvent)
{
    if (auto* pGraphics = qobject_cast<EntranceGuardGraphics*>(pWatched))
        emit SignalSceneEvent(IndexOfGraphics(pGraphics), pEvent);
    // False lets the event go on to the board; the filter just reports it.
    return false;
}

void ACSGraphicsView::resizeEvent(QResizeEvent* pEvent)
{
    QGraphicsView::resizeEvent(pEvent);
    if (scene())
        scene()->setSceneRect(viewport()->contentsRect());
}

void ACSGraphicsView::OnOpenDoor(int iNo, int64_t iUniqueID)
{
    emit SignalOpen(iNo, iUniqueID);
}

void ACSGraphicsView::OnCloseDoor(int iNo, int64_t iUniqueID)
{
    emit SignalClose(iNo, iUniqueID);
}

void ACSGraphicsView::OnLiveDoor(int iNo, int64_t iUniqueID)
{
    emit SignalLive(iNo, iUniqueID);
}

void ACSGraphicsView::OnCancelAlarm(int iNo, int64_t iUniqueID)
{
    emit SignalCancel(iNo, iUniqueID);
}

void ACSGraphicsView::OnACSClicked(int iNo, int64_t iUniqueID)
{
    emit SignalACSClicked(iNo, iUniqueID);
}

void ACSGraphicsView::OnACSDoubleClicked(int iNo, int64_t iUniqueID)
{
    emit SignalACSdoubleClicked(iNo, iUniqueID);
}

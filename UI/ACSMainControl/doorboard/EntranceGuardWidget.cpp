/*
 * Puts one ACSGraphicsView inside a plain widget and passes traffic both ways. Calls from the
 * console go down to the view, and the view's door signals arrive in slots that emit this widget's
 * own signals with the same two arguments. The constructor already creates the view and its
 * connections, so later calls find them in place. A change of a device's online state goes past
 * the view to its current board.
 */
#include "EntranceGuardWidget.h"

#include "ACSGraphicsView.h"

#include <QResizeEvent>

EntranceGuardWidget::EntranceGuardWidget(QWidget* parent) : QWidget(parent)
{
    Init();
}

void EntranceGuardWidget::Init()
{
    // The pointer doubles as the "already done" flag: without this return a second call would
    // create another view on top and lose the pointer to the first.
    if (m_pGraphicsView)
        return;
    // The view is a child of this widget, so Qt deletes it together with the widget.
    m_pGraphicsView = new ACSGraphicsView(this);
    connect(m_pGraphicsView, &ACSGraphicsView::SignalSceneEvent, this,
            &EntranceGuardWidget::SignalSceneEvent);
    RegisterDoorBoardTypes();
    connect(m_pGraphicsView, &ACSGraphicsView::SignalOpen, this, &EntranceGuardWidget::OnOpenDoor);
    connect(m_pGraphicsView, &ACSGraphicsView::SignalClose, this,
            &EntranceGuardWidget::OnCloseDoor);
    connect(m_pGraphicsView, &ACSGraphicsView::SignalLive, this, &EntranceGuardWidget::OnLiveDoor);
    connect(m_pGraphicsView, &ACSGraphicsView::SignalCancel, this,
            &EntranceGuardWidget::OnCancelAlarm);
    connect(m_pGraphicsView, &ACSGraphicsView::SignalACSClicked, this,
            &EntranceGuardWidget::OnACSClicked);
    connect(m_pGraphicsView, &ACSGraphicsView::SignalACSdoubleClicked, this,
            &EntranceGuardWidget::OnACSDoubleClicked);
}

int EntranceGuardWidget::AddGraphics(const GraphicsGeometry_t& stuGeometry, const QString& strName,
                                     const QVariant& varData)
{
    return m_pGraphicsView->AddGraphics(stuGeometry, strName, varData);
}

int EntranceGuardWidget::CheckGraphics(int iIndex, const GraphicsGeometry_t& stuGeometry,
                                       const QVariant& varData)
{
    return m_pGraphicsView->CheckGraphics(iIndex, stuGeometry, varData);
}

void EntranceGuardWidget::ShowDoors(const QVector<int64_t>& vecIDs, bool bDevice)
{
    if (m_pGraphicsView)
        m_pGraphicsView->ShowDoors(vecIDs, bDevice);
}

void EntranceGuardWidget::SetDoorState(int iNo, int64_t iUniqueID, bool bScroll, DoorType_e eType)
{
    if (m_pGraphicsView)
        m_pGraphicsView->SetDoorState(iNo, iUniqueID, bScroll, eType);
}

void EntranceGuardWidget::SetDeviceOnline(int64_t iUniqueID, bool bOnline)
{
    // Only the view's current board is told; with no current board the call has no effect.
    if (m_pGraphicsView)
        if (EntranceGuardGraphics* pBoard = m_pGraphicsView->CurrentGraphics())
            pBoard->SetDeviceOnline(iUniqueID, bOnline);
}

void EntranceGuardWidget::resizeEvent(QResizeEvent* pEvent)
{
    QWidget::resizeEvent(pEvent);
    // No layout manages the view, so it is fitted by hand: at 800 by 600 it gets the rectangle (0,
    // 0, 800, 600).
    m_pGraphicsView->setGeometry(0, 0, width(), height());
}

void EntranceGuardWidget::OnOpenDoor(int iNo, int64_t iUniqueID)
{
    emit SignalOpen(iNo, iUniqueID);
}

void EntranceGuardWidget::OnCloseDoor(int iNo, int64_t iUniqueID)
{
    emit SignalClose(iNo, iUniqueID);
}

void EntranceGuardWidget::OnLiveDoor(int iNo, int64_t iUniqueID)
{
    emit SignalLive(iNo, iUniqueID);
}

void EntranceGuardWidget::OnCancelAlarm(int iNo, int64_t iUniqueID)
{
    emit SignalCancel(iNo, iUniqueID);
}

void EntranceGuardWidget::OnACSClicked(int iNo, int64_t iUniqueID)
{
    emit SignalACSClicked(iNo, iUniqueID);
}

void EntranceGuardWidget::OnACSDoubleClicked(int iNo, int64_t iUniqueID)
{
    emit SignalACSDoubleClicked(iNo, iUniqueID);
}

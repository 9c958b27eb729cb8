/*
 * Implements the settings singleton, the layout pop-up, the busy spinner and the video grid with
 * its page bar. The grid keeps 64 window records from construction on; a split only changes how
 * many are shown and clickable. The inner play window paints the tiles and turns a mouse press
 * into a window index, which the grid uses to move the selection and then tell its listeners.
 * Painting and hit testing share GridSide, so both must keep the same row-by-row numbering.
 */
#include "SysCommon/CustomSplit.h"
#include "SysCommon/QRealPlayCtrl.h"
#include "SysCommon/QSystem.h"
#include "SysCommon/WaitingWidget.h"
#include "UICommonMdl/QCommon.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>
#include <QtMath>
#include <algorithm>

QSystem* QSystem::GetInstance()
{
    static QSystem s_system;
    return &s_system;
}

bool QSystem::WriteACSConfig()
{
    ++m_iWrites;
    return true;
}

CustomSplit::CustomSplit(QWidget* parent) : QWidget(parent) {}

int CustomSplit::GetLikeSplitNum(int iCode)
{
    static const int s_iCounts[] = {1, 4, 6, 8, 9, 16, 25, 36, 64};
    // Code 3 gives 8 windows; codes such as -1 or 9 fall through to the custom layout's 4.
    if (iCode >= 0 && iCode < 9)
        return s_iCounts[iCode];
    return 4;
}

void CustomSplit::RefreshLikeSplit(bool)
{
    update();
}

void CustomSplit::OnOKSplit(int iCode)
{
    // Stored before the signal, so a slot that reads GetSelectIndex already sees the new code.
    m_iSelectIndex = iCode;
    emit SignalCustomSplit(iCode);
}

WaitingWidget::WaitingWidget(QWidget* parent) : QWidget(parent)
{
    // Twelve steps of 100 ms make one turn of the spinner in 1.2 seconds.
    m_timer.setInterval(100);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        m_iStep = (m_iStep + 1) % 12;
        update();
    });
}

void WaitingWidget::Start()
{
    // Covers the parent at its present size; raise() then puts the spinner above its siblings.
    if (parentWidget())
        setGeometry(parentWidget()->rect());
    show();
    raise();
    m_timer.start();
}

void WaitingWidget::Stop()
{
    m_timer.stop();
    hide();
}

void WaitingWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(rect().center());
    for (int i = 0; i < 12; ++i) {
        QColor color(200, 200, 200);
        // The bar at m_iStep is opaque and each following one loses 18: 255, 237, down to 57.
        // Adding 12 keeps the remainder from going negative: bar 0 at step 11 gives 1, not -11.
        color.setAlpha(255 - ((i - m_iStep + 12) % 12) * 18);
        painter.setPen(QPen(color, 3, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(0, -10, 0, -18);
        painter.rotate(30);
    }
}

IPlayCtrlListener::~IPlayCtrlListener() = default;
// The handlers do nothing and return 0, so a listener overrides just the ones it needs.
int IPlayCtrlListener::OnClickWnd(int)
{
    return 0;
}
int IPlayCtrlListener::OnDbClickWnd(int)
{
    return 0;
}
int IPlayCtrlListener::OnPopupMenu(int)
{
    return 0;
}
int IPlayCtrlListener::OnMouseWheel(int, int, int, int, int, void*)
{
    return 0;
}
int IPlayCtrlListener::OnBtnClicked(int, int, QRealPlayCtrl*)
{
    return 0;
}
int IPlayCtrlListener::OnRealPlayStatus(int, int)
{
    return 0;
}
int IPlayCtrlListener::OnAcceptDrop(QByteArray&, int)
{
    return 0;
}
int IPlayCtrlListener::OnWndExchange(int, int)
{
    return 0;
}
int IPlayCtrlListener::OnMouseMove(int, int, int, int, int)
{
    return 0;
}
int IPlayCtrlListener::OnMousePress(int)
{
    return 0;
}
int IPlayCtrlListener::OnMouseRelease(int)
{
    return 0;
}
int IPlayCtrlListener::OnMouseDbClick(int)
{
    return 0;
}

namespace {

// Columns and rows of a split: the smallest square grid that holds it.
int GridSide(int iWndCount)
{
    // 6 windows give side 3, as do 8 and 9; 64 give 8. The floor of 1 keeps callers from dividing
    // by zero.
    return std::max(1, static_cast<int>(qCeil(qSqrt(static_cast<double>(iWndCount)))));
}

} // namespace

QPlayWndCtrl::QPlayWndCtrl(QRealPlayCtrl* pCtrl, QWidget* parent) : QWidget(parent), m_pCtrl(pCtrl)
{
    // Without a focus policy a click would not bring key presses to this widget.
    setFocusPolicy(Qt::ClickFocus);
}

void QPlayWndCtrl::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(20, 22, 25));
    const int iCount = m_pCtrl->GetSmartWndSplitNum();
    const int iSide = GridSide(iCount);
    // Fractional cells spread the remainder: 1000 pixels over 3 columns make 333.3 each, leaving
    // no strip at the edge.
    const double dW = width() / static_cast<double>(iSide);
    const double dH = height() / static_cast<double>(iSide);
    QFont font = painter.font();
    font.setPointSize(14);
    painter.setFont(font);
    for (int i = 0; i < iCount; ++i) {
        const QRectF rcWnd((i % iSide) * dW, (i / iSide) * dH, dW, dH);
        const QRectF rcInner = rcWnd.adjusted(1, 1, -1, -1);
        painter.fillRect(rcInner, QColor(36, 39, 44));
        painter.setPen(i == m_pCtrl->m_iSelected ? QColor(60, 160, 255) : QColor(58, 62, 67));
        painter.drawRect(rcInner.adjusted(0, 0, -1, -1));
        painter.setPen(QColor(110, 115, 122));
        painter.drawText(rcInner, Qt::AlignCenter, QString::number(i + 1));
    }
}

void QPlayWndCtrl::keyPressEvent(QKeyEvent* pEvent)
{
    // The base handler is not called, as it would ignore the key and let it travel on to the grid.
    emit sgnKeyPressed(pEvent);
}

void QPlayWndCtrl::mousePressEvent(QMouseEvent* pEvent)
{
    const int iSide = GridSide(m_pCtrl->GetSmartWndSplitNum());
    // Inverse of the tile placement in paintEvent: x = 500 in a width of 900 with side 3 gives
    // column 1. Multiplying before dividing keeps the integer result exact.
    const int iCol = pEvent->pos().x() * iSide / std::max(1, width());
    const int iRow = pEvent->pos().y() * iSide / std::max(1, height());
    const int iWnd = iRow * iSide + iCol;
    // A split of 6 leaves cells 6 to 8 of its 3 by 3 grid empty; clicks there are dropped.
    if (iWnd < m_pCtrl->GetSmartWndSplitNum())
        m_pCtrl->ClickWnd(iWnd);
}

QRealPlayCtrl::QRealPlayCtrl(QWidget* parent) : QWidget(parent), m_vecWnds(k_iMaxWnd)
{
    for (int i = 0; i < k_iMaxWnd; ++i)
        m_vecWnds[i].iWndIndex = i;
    // Being a child of the grid, the play window is deleted by Qt along with it.
    m_pPlayWnd = new QPlayWndCtrl(this, this);
}

QRealPlayCtrl::~QRealPlayCtrl() = default;

void QRealPlayCtrl::DetachComponent()
{
    // The components are not owned, so the pointers are just forgotten.
    m_pIvsDraw = nullptr;
    m_pSdk = nullptr;
    m_pRender = nullptr;
    m_pRealStream = nullptr;
    m_pTalk = nullptr;
    m_pQuery = nullptr;
}

bool QRealPlayCtrl::HasComponents() const
{
    return m_pIvsDraw || m_pSdk || m_pRender || m_pRealStream || m_pTalk || m_pQuery;
}

void QRealPlayCtrl::SetListener(IPlayCtrlListener* pListener)
{
    if (pListener && !m_vecListeners.contains(pListener))
        m_vecListeners.append(pListener);
}

void QRealPlayCtrl::RemoveListener(IPlayCtrlListener* pListener)
{
    m_vecListeners.removeAll(pListener);
}

void QRealPlayCtrl::SplitVideoClient(int iWndCount)
{
    m_iSplit = std::clamp(iWndCount, 1, k_iMaxWnd);
    // Keeps m_iSelected below m_iSplit: with window 7 selected, going from 9 to 4 windows selects
    // window 0.
    if (m_iSelected >= m_iSplit)
        m_iSelected = 0;
    m_pPlayWnd->update();
}

int QRealPlayCtrl::GetWndInfo(int iWnd, Play_Wnd_Info& stuInfo) const
{
    // Limited to the current split, unlike GetWndInfoByIndex: with 4 windows shown, index 10 fails
    // here but succeeds there.
    if (iWnd < 0 || iWnd >= m_iSplit)
        return -1;
    stuInfo = m_vecWnds.at(iWnd);
    return 0;
}

int QRealPlayCtrl::GetWndInfoByIndex(int iWnd, Play_Wnd_Info& stuInfo) const
{
    if (iWnd < 0 || iWnd >= k_iMaxWnd)
        return -1;
    stuInfo = m_vecWnds.at(iWnd);
    return 0;
}

int QRealPlayCtrl::GetSelectedWndInfo(Play_Wnd_Info& stuInfo) const
{
    return GetWndInfoByIndex(m_iSelected, stuInfo);
}

int QRealPlayCtrl::GetPlayCtrlSelWnd(int& iWnd, uint64_t& uHandle) const
{
    iWnd = m_iSelected;
    uHandle = static_cast<uint64_t>(m_vecWnds.at(m_iSelected).hWnd);
    return 0;
}

void QRealPlayCtrl::SetSelectWndByIndex(int iWnd)
{
    if (iWnd >= 0 && iWnd < m_iSplit) {
        m_iSelected = iWnd;
        m_pPlayWnd->update();
    }
}

void QRealPlayCtrl::UpdateLocalRecState(int iWnd, int iState)
{
    if (iWnd >= 0 && iWnd < k_iMaxWnd)
        m_vecWnds[iWnd].bLocalRecord = iState == 1;
}

void QRealPlayCtrl::CloseVideoByWnd(int iWnd, bool)
{
    if (iWnd < 0 || iWnd >= k_iMaxWnd)
        return;
    // A default record drops the channel and states at once; the index must be put back, as its
    // default is 0.
    Play_Wnd_Info stuEmpty;
    stuEmpty.iWndIndex = iWnd;
    m_vecWnds[iWnd] = stuEmpty;
}

void QRealPlayCtrl::ReOpenByDevId(const char* szDeviceID)
{
    m_listDeviceCalls.append(QStringLiteral("ReOpenByDevId(%1)").arg(QLatin1String(szDeviceID)));
}

void QRealPlayCtrl::CloseVideoByDevID(const char* szDeviceID, int iReason)
{
    // Recorded before the id is parsed, so a call with a malformed id is listed too.
    m_listDeviceCalls.append(
        QStringLiteral("CloseVideoByDevID(%1,%2)").arg(QLatin1String(szDeviceID)).arg(iReason));
    bool bOk = false;
    const qlonglong iDevice = QByteArray(szDeviceID).toLongLong(&bOk);
    if (!bOk)
        return;
    // Goes through all 64 records, as windows beyond the current split can still hold a channel.
    for (int i = 0; i < k_iMaxWnd; ++i) {
        if (QCommon::IsCameraIDBelongsDevice(m_vecWnds[i].strChannelID.c_str(), iDevice))
            CloseVideoByWnd(i, false);
    }
    m_pPlayWnd->update();
}

void QRealPlayCtrl::PlayChannelInWnd(int iWnd, const std::string& strChannelID)
{
    if (iWnd < 0 || iWnd >= k_iMaxWnd)
        return;
    m_vecWnds[iWnd].strChannelID = strChannelID;
    m_vecWnds[iWnd].iPlayState = 1;
    m_pPlayWnd->update();
}

void QRealPlayCtrl::CloseAllWnd()
{
    ++m_iCloseAll;
    for (int i = 0; i < k_iMaxWnd; ++i)
        CloseVideoByWnd(i, false);
    m_pPlayWnd->update();
}

void QRealPlayCtrl::keyPressEvent(QKeyEvent* pEvent)
{
    emit sgnKeyPressed(pEvent);
}

void QRealPlayCtrl::resizeEvent(QResizeEvent*)
{
    // PlayArea is virtual, so the page-bar variant can keep room at the bottom.
    m_pPlayWnd->setGeometry(PlayArea());
}

QRect QRealPlayCtrl::PlayArea() const
{
    return rect();
}

void QRealPlayCtrl::ClickWnd(int iWnd)
{
    // With selection switched off, the listeners still hear of the click.
    if (m_bSelectOnClick)
        SetSelectWndByIndex(iWnd);
    // Iterating over a copy lets a listener add or remove listeners from inside OnClickWnd.
    const QVector<IPlayCtrlListener*> vecListeners = m_vecListeners;
    for (IPlayCtrlListener* pListener : vecListeners)
        pListener->OnClickWnd(iWnd);
}

QSliceBar::QSliceBar(QWidget* parent) : QWidget(parent)
{
    setFixedHeight(24);
    auto* pLayout = new QHBoxLayout(this);
    pLayout->setContentsMargins(4, 2, 4, 2);
    pLayout->setSpacing(2);
    Rebuild();
}

void QSliceBar::SetPageCount(int iPages)
{
    m_iPages = std::max(1, iPages);
    // Shrinking from 5 pages to 3 while on index 4 moves to index 2, without emitting the page
    // signal.
    m_iCurrent = std::min(m_iCurrent, m_iPages - 1);
    Rebuild();
}

void QSliceBar::SetCurrentPage(int iPage)
{
    // Pages count from 0, though the labels start at 1. Ignoring the current page also ends the
    // loop if a slot sets the same page again.
    if (iPage < 0 || iPage >= m_iPages || iPage == m_iCurrent)
        return;
    m_iCurrent = iPage;
    Rebuild();
    emit sgnSliceCurrentWndPage(iPage);
}

void QSliceBar::Rebuild()
{
    QLayout* pLayout = layout();
    while (QLayoutItem* pItem = pLayout->takeAt(0)) {
        delete pItem->widget();
        delete pItem;
    }
    // This stretch and the one after the buttons keep them centred.
    static_cast<QHBoxLayout*>(pLayout)->addStretch();
    for (int i = 0; i < m_iPages; ++i) {
        auto* pButton = new QPushButton(QString::number(i + 1), this);
        pButton->setFocusPolicy(Qt::NoFocus);
        pButton->setFixedSize(20, 20);
        pButton->setCheckable(true);
        pButton->setChecked(i == m_iCurrent);
        connect(pButton, &QPushButton::clicked, this, [this, i] { SetCurrentPage(i); });
        pLayout->addWidget(pButton);
    }
    static_cast<QHBoxLayout*>(pLayout)->addStretch();
}

QRealPlayCtrlWithPageBar::QRealPlayCtrlWithPageBar(QWidget* parent) : QRealPlayCtrl(parent) {}

void QRealPlayCtrlWithPageBar::SetSliceBar(QSliceBar* pSliceBar)
{
    m_pSliceBar = pSliceBar;
    if (m_pSliceBar) {
        if (m_pSliceBar->parentWidget() != this)
            m_pSliceBar->setParent(this);
        // setParent hides a widget, so it has to be shown after the move.
        m_pSliceBar->show();
    }
    // Lays out at once instead of at the next resize. Null works because neither resizeEvent here
    // reads the event; without a bar, the play window gets the full area back.
    resizeEvent(nullptr);
}

void QRealPlayCtrlWithPageBar::resizeEvent(QResizeEvent* pEvent)
{
    QRealPlayCtrl::resizeEvent(pEvent);
    if (m_pSliceBar)
        m_pSliceBar->setGeometry(0, height() - m_pSliceBar->height(), width(),
                                 m_pSliceBar->height());
}

QRect QRealPlayCtrlWithPageBar::PlayArea() const
{
    if (!m_pSliceBar)
        return rect();
    // With a height of 600 and a bar of 24, the windows get 576 and the bar starts at y = 576.
    return rect().adjusted(0, 0, 0, -m_pSliceBar->height());
}

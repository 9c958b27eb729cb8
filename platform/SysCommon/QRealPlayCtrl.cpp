/*
 * A grid of video windows that draws moving test pictures in place of decoded streams.
 * QRealPlayCtrl owns one Play_Wnd_Info record per window, QVideoPlayDlg places the window widgets,
 * and each QVideoWindow paints its record and turns mouse input into calls on the controller. The
 * controller changes its state first and then tells the listeners. Live windows are repainted by
 * one shared frame clock, which a grid joins through UpdateClock while it is visible and has live
 * windows. QSliceBar adds page buttons below the grid.
 */
#include "SysCommon/QRealPlayCtrl.h"

#include "KorvModel/GroupTreeModel.h"
#include "SysCommon/QEmapView.h"
#include "SysCommon/QSystem.h"
#include "UICommonMdl/QCommon.h"

#include <QApplication>
#include <QDateTime>
#include <QDrag>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QSet>
#include <QTimer>
#include <algorithm>

// The default callbacks do nothing and answer 0, so a listener overrides just those it needs. The
// grid uses the result of OnAcceptDrop and ignores the results of the other callbacks it calls.
IPlayCtrlListener::~IPlayCtrlListener() = default;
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

// Marks a drag from one grid window to another; the payload is the source window's index as
// decimal text.
const char* const k_szWndMime = "application/x-play-wnd";
const int k_iToolBarHeight = 18;
const int k_iButtonSize = 16;

QString Flag(bool b)
{
    return b ? QStringLiteral("true") : QStringLiteral("false");
}

// Aspect ratio of a scale value, 0 for none.
double ScaleRatio(int iScale)
{
    switch (iScale) {
    case QVideoWindow::SCALE_1_1:
        return 1.0;
    case QVideoWindow::SCALE_4_3:
        return 4.0 / 3.0;
    case QVideoWindow::SCALE_3_4:
        return 3.0 / 4.0;
    case QVideoWindow::SCALE_5_4:
        return 5.0 / 4.0;
    case QVideoWindow::SCALE_4_5:
        return 4.0 / 5.0;
    case QVideoWindow::SCALE_16_9:
        return 16.0 / 9.0;
    case QVideoWindow::SCALE_9_16:
        return 9.0 / 16.0;
    case QVideoWindow::SCALE_64_9:
        return 64.0 / 9.0;
    case QVideoWindow::SCALE_9_64:
        return 9.0 / 64.0;
    default:
        return 0.0;
    }
}

// Covers the IDs that ToolBarButtons hands out. An ID added there without a glyph here would show
// as a blank dark square that still takes clicks.
QString ButtonGlyph(int iBtnID)
{
    switch (iBtnID) {
    case 0:
        return QStringLiteral("R");
    case 1:
        return QStringLiteral("C");
    case 3:
        return QStringLiteral("A");
    case 4:
        return QStringLiteral("Z");
    case 5:
        return QStringLiteral("P");
    case 6:
        return QStringLiteral("X");
    case 29:
        return QStringLiteral("T");
    case 42:
        return QStringLiteral("^");
    default:
        return QString();
    }
}

} // namespace

// One clock for every grid, so that all live windows move in step and a hidden grid costs
// nothing.
class QFrameClock : public QObject
{
public:
    static QFrameClock& Instance()
    {
        // Allocated once and not deleted, so a grid destroyed late in the shutdown can still call
        // Detach on it.
        static QFrameClock* s_pClock = new QFrameClock;
        return *s_pClock;
    }
    void Attach(QRealPlayCtrl* pCtrl)
    {
        m_setCtrls.insert(pCtrl);
        // Starting an active QTimer would restart its interval, so a grid that joins must not
        // disturb the running beat.
        if (!m_timer.isActive())
            m_timer.start();
    }
    void Detach(QRealPlayCtrl* pCtrl)
    {
        m_setCtrls.remove(pCtrl);
        if (m_setCtrls.isEmpty())
            m_timer.stop();
    }
    quint64 Frame() const { return m_iFrame; }

private:
    QFrameClock()
    {
        // 40 ms gives about 25 ticks a second.
        m_timer.setInterval(40);
        connect(&m_timer, &QTimer::timeout, this, [this] {
            ++m_iFrame;
            // The loop runs over a copy, so an Attach or Detach during the tick cannot invalidate
            // the iteration.
            const QSet<QRealPlayCtrl*> setCtrls = m_setCtrls;
            for (QRealPlayCtrl* pCtrl : setCtrls)
                pCtrl->OnFrameTick();
        });
    }
    QTimer m_timer;
    QSet<QRealPlayCtrl*> m_setCtrls;
    quint64 m_iFrame = 0;
};

// The buttons from left to right, for a live window (state 1) and an e-map (state 4). Painting,
// hit testing and ClickToolBarButton all take their IDs from here, so a state without a list has
// no buttons to draw or click.
QVector<int> QVideoWindow::ToolBarButtons(int iPlayState)
{
    if (iPlayState == 1)
        return {0, 1, 3, 29, 4, 5, 6};
    if (iPlayState == 4)
        return {42, 6};
    return {};
}

QRect QVideoWindow::ToolBarButtonRect(const QSize& sizeWnd, int iPlayState, int iBtnID)
{
    const QVector<int> vecButtons = ToolBarButtons(iPlayState);
    const int iPos = vecButtons.indexOf(iBtnID);
    if (iPos < 0)
        return QRect();
    // Buttons are packed from the right edge, 18 pixels apart. In a 200 pixel wide e-map window
    // button 6 covers x 182 to 197 and button 42 covers 164 to 179.
    const int iRight = sizeWnd.width() - 2 - (vecButtons.size() - 1 - iPos) * (k_iButtonSize + 2);
    const QRect rc(iRight - k_iButtonSize, 1, k_iButtonSize, k_iButtonSize);
    // A button that does not fit gets an empty rectangle, which is neither drawn nor hit. The
    // seven live buttons need a width of 126; at 125 the leftmost one drops out. The height must
    // be at least 17.
    return rc.left() >= 0 && rc.bottom() < sizeWnd.height() ? rc : QRect();
}

QVideoWindow::QVideoWindow(QRealPlayCtrl* pCtrl, int iWnd, QWidget* parent)
    : QWidget(parent), m_pCtrl(pCtrl), m_iWnd(iWnd)
{
    setAcceptDrops(true);
    // Move events must also arrive with no button down, because mouseMoveEvent uses them to
    // repaint the window under the cursor.
    setMouseTracking(true);
    // Qt does not clear the background under this attribute, so paintEvent has to fill the whole
    // rectangle itself, which it does first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void QVideoWindow::paintEvent(QPaintEvent*)
{
    const Play_Wnd_Info& stuInfo = m_pCtrl->m_vecWnds.at(m_iWnd);
    QPainter painter(this);
    const QRect rcAll = rect();
    painter.fillRect(rcAll, QColor(36, 39, 44));
    if (stuInfo.iPlayState == 1) {
        // Counts paints of a live window, whatever triggered them, so a repaint on hover or
        // selection adds to the clock's frames.
        ++m_iFrames;
        QRect rcPic = rcAll.adjusted(1, 1, -1, -1);
        const int iScale = m_pCtrl->ScaleOf(m_iWnd);
        const double dRatio = ScaleRatio(iScale);
        if (iScale == SCALE_ORIGINAL && stuInfo.iPicWidth > 0 && stuInfo.iPicHeight > 0) {
            // The original size is drawn at a quarter: 1920 by 1080 becomes 480 by 270. Width and
            // height are capped separately, so a 300 by 300 window gets 298 by 270 and the
            // proportions change.
            const QSize size(std::min(rcPic.width(), stuInfo.iPicWidth / 4),
                             std::min(rcPic.height(), stuInfo.iPicHeight / 4));
            rcPic = QRect(QPoint(0, 0), size);
            rcPic.moveCenter(rcAll.center());
        } else if (dRatio > 0) {
            // Fits the ratio to the width first, then to the height if that is too tall. For 16:9
            // in a 400 by 200 area the first try is about 225 high, so the picture becomes 355 by
            // 200.
            QSize size(rcPic.width(), static_cast<int>(rcPic.width() / dRatio));
            if (size.height() > rcPic.height())
                size = QSize(static_cast<int>(rcPic.height() * dRatio), rcPic.height());
            rcPic = QRect(QPoint(0, 0), size);
            rcPic.moveCenter(rcAll.center());
        }
        // The colour depends on the channel ID alone, so a channel keeps it when it moves to
        // another window. The remainder keeps the hue within 0 to 359.
        const uint nHue = qHash(QByteArray::fromStdString(stuInfo.strChannelID)) % 360;
        painter.fillRect(rcPic, QColor::fromHsv(static_cast<int>(nHue), 120, 70));
        // A band that moves one step per frame of the shared clock.
        const quint64 iFrame = QRealPlayCtrl::CurrentFrame();
        // The band advances 4 pixels per frame and wraps at the picture's width: at 400 pixels,
        // frame 10 puts it 40 pixels in and frame 100 back at the left edge. max(1, ...) prevents
        // a division by zero in a tiny window, and the intersection cuts the band off at the right
        // border.
        const int iBand = std::max(8, rcPic.width() / 6);
        const int iX =
            rcPic.left() +
            static_cast<int>((iFrame * 4) % static_cast<quint64>(std::max(1, rcPic.width())));
        painter.fillRect(QRect(iX, rcPic.top(), iBand, rcPic.height()).intersected(rcPic),
                         QColor::fromHsv(static_cast<int>(nHue), 160, 150));
        painter.setPen(Qt::white);
        const QString strText =
            QString::fromStdString(stuInfo.strChannelID) + QLatin1Char('\n') +
            (stuInfo.iStreamType == 2 ? QStringLiteral("Assist") : QStringLiteral("Main")) +
            QLatin1Char('\n') + QTime::currentTime().toString(QStringLiteral("hh:mm:ss.zzz"));
        painter.drawText(rcPic, Qt::AlignCenter, strText);
        if (stuInfo.bLocalRecord) {
            painter.setBrush(Qt::red);
            painter.setPen(Qt::NoPen);
            painter.drawEllipse(QRect(4, rcAll.height() - 12, 8, 8));
        }
    } else if (stuInfo.iPlayState == 0) {
        painter.setPen(QColor(110, 115, 122));
        // Windows are numbered from 1 on screen but from 0 in the code.
        painter.drawText(rcAll, Qt::AlignCenter, QString::number(m_iWnd + 1));
    }
    // The selected window keeps its tool bar when the mouse is elsewhere; other windows show it
    // just under the cursor.
    if (stuInfo.iPlayState != 0 && (underMouse() || m_pCtrl->m_iSelected == m_iWnd)) {
        painter.setPen(QColor(220, 220, 220));
        for (int iBtnID : ToolBarButtons(stuInfo.iPlayState)) {
            const QRect rcBtn = ToolBarButtonRect(size(), stuInfo.iPlayState, iBtnID);
            if (rcBtn.isEmpty())
                continue;
            painter.fillRect(rcBtn, QColor(0, 0, 0, 140));
            painter.drawText(rcBtn, Qt::AlignCenter, ButtonGlyph(iBtnID));
        }
    }
    painter.setBrush(Qt::NoBrush);
    painter.setPen(m_pCtrl->m_iSelected == m_iWnd ? QColor(60, 160, 255) : QColor(58, 62, 67));
    painter.drawRect(rcAll.adjusted(0, 0, -1, -1));
}

void QVideoWindow::mousePressEvent(QMouseEvent* pEvent)
{
    if (pEvent->button() != Qt::LeftButton)
        return;
    const int iPlayState = m_pCtrl->m_vecWnds.at(m_iWnd).iPlayState;
    for (int iBtnID : ToolBarButtons(iPlayState)) {
        // Buttons are tested before the press is recorded, so m_bPressed stays false and a press
        // on a button cannot grow into a drag.
        if (ToolBarButtonRect(size(), iPlayState, iBtnID).contains(pEvent->pos())) {
            m_pCtrl->ClickToolBarButton(m_iWnd, iBtnID);
            return;
        }
    }
    m_ptPress = pEvent->pos();
    m_bPressed = true;
    m_pCtrl->ClickWnd(m_iWnd);
}

void QVideoWindow::mouseMoveEvent(QMouseEvent* pEvent)
{
    if (!m_bPressed || !(pEvent->buttons() & Qt::LeftButton)) {
        // No drag is under way; the repaint lets the tool bar follow the mouse.
        update();
        return;
    }
    // Small movements during a click do not count as a drag.
    if ((pEvent->pos() - m_ptPress).manhattanLength() < QApplication::startDragDistance())
        return;
    const Play_Wnd_Info& stuInfo = m_pCtrl->m_vecWnds.at(m_iWnd);
    // With electronic zoom on, the drag marks a region instead of moving the window. It is
    // reported on each further move because m_bPressed stays set, and normalized() keeps left and
    // top the smaller values when the mouse is pulled up or to the left.
    if (stuInfo.bEZoom) {
        m_pCtrl->DragZoomOnWnd(m_iWnd, QRect(m_ptPress, pEvent->pos()).normalized());
        return;
    }
    if (stuInfo.iPlayState == 0)
        return;
    // Cleared before exec, which runs its own event loop until the drop and consumes the button
    // release, so mouseReleaseEvent cannot be relied on to do it.
    m_bPressed = false;
    auto* pMime = new QMimeData;
    pMime->setData(QLatin1String(k_szWndMime), QByteArray::number(m_iWnd));
    auto* pDrag = new QDrag(this);
    pDrag->setMimeData(pMime);
    pDrag->exec(Qt::MoveAction);
}

void QVideoWindow::mouseReleaseEvent(QMouseEvent*)
{
    m_bPressed = false;
}

void QVideoWindow::mouseDoubleClickEvent(QMouseEvent* pEvent)
{
    if (pEvent->button() == Qt::LeftButton)
        m_pCtrl->DoubleClickWnd(m_iWnd);
}

void QVideoWindow::wheelEvent(QWheelEvent* pEvent)
{
    // The region the wheel zooms to: a quarter of the window round the cursor.
    const QPoint pt = pEvent->position().toPoint();
    // In a 400 by 300 window the region is 200 by 150. It is not clipped: with the cursor near the
    // left or top edge its coordinates turn negative, and listeners receive them like that. The
    // minimum of 2 keeps it from being empty.
    QRect rc(0, 0, std::max(2, width() / 2), std::max(2, height() / 2));
    rc.moveCenter(pt);
    m_pCtrl->WheelOnWnd(m_iWnd, rc);
}

void QVideoWindow::contextMenuEvent(QContextMenuEvent*)
{
    m_pCtrl->RightClickWnd(m_iWnd);
}

void QVideoWindow::dragEnterEvent(QDragEnterEvent* pEvent)
{
    const QMimeData* pMime = pEvent->mimeData();
    // Moving windows within the grid works even when m_bAcceptDrop is off; that flag governs just
    // the drops from the trees.
    if (pMime->hasFormat(QLatin1String(k_szWndMime)) ||
        (m_pCtrl->m_bAcceptDrop && (pMime->hasFormat(KorvModel::GroupTreeModel::MimeType(1)) ||
                                    pMime->hasFormat(KorvModel::GroupTreeModel::MimeType(2)))))
        pEvent->acceptProposedAction();
}

void QVideoWindow::dragMoveEvent(QDragMoveEvent* pEvent)
{
    pEvent->acceptProposedAction();
}

void QVideoWindow::dropEvent(QDropEvent* pEvent)
{
    const QMimeData* pMime = pEvent->mimeData();
    if (pMime->hasFormat(QLatin1String(k_szWndMime))) {
        bool bOk = false;
        // Text that is not a number is ignored. A window dropped on itself is turned away by
        // ExchangeWnd.
        const int iSrc = pMime->data(QLatin1String(k_szWndMime)).toInt(&bOk);
        if (bOk)
            m_pCtrl->ExchangeWnd(iSrc, m_iWnd);
    } else {
        // The first matching type wins, so data that carries both types is delivered once, as kind
        // 1.
        for (int iKind : {1, 2}) {
            const QString strType = KorvModel::GroupTreeModel::MimeType(iKind);
            if (pMime->hasFormat(strType)) {
                m_pCtrl->DropOnWnd(m_iWnd, pMime->data(strType), iKind);
                break;
            }
        }
    }
    pEvent->acceptProposedAction();
}

QVideoPlayDlg::QVideoPlayDlg(QRealPlayCtrl* pCtrl, QWidget* parent)
    : QWidget(parent), m_pCtrl(pCtrl)
{
    setFocusPolicy(Qt::ClickFocus);
    m_vecWindows.reserve(QRealPlayCtrl::k_iMaxWnd);
    // The widgets are created once, hidden, and stay for the life of the panel. A change of layout
    // just moves, shows or hides them, so an index stands for the same widget throughout.
    for (int i = 0; i < QRealPlayCtrl::k_iMaxWnd; ++i) {
        m_vecWindows.append(new QVideoWindow(pCtrl, i, this));
        m_vecWindows.last()->hide();
    }
}

QVideoWindow* QVideoPlayDlg::Window(int iWnd) const
{
    // An index outside the grid gives null. RefreshWnd relies on this when it is passed -1 for "no
    // selection".
    return m_vecWindows.value(iWnd, nullptr);
}

void QVideoPlayDlg::SetEnlargeOnDoubleClick(bool bOn)
{
    m_bEnlargeOnDoubleClick = bOn;
    m_pCtrl->Log(QStringLiteral("SetEnlargeOnDoubleClick(%1)").arg(bOn ? "true" : "false"));
}

int QRealPlayFunction::ReadSplitInfoFromXML()
{
    m_pCtrl->Log(QStringLiteral("ReadSplitInfoFromXML()"));
    QSystem* pSystem = QSystem::GetInstance();
    // The array starts with the system's current codes. m_vecLikeSplits is replaced after a
    // successful read; a failed one returns -1 and leaves it as it was.
    int aiCodes[3] = {pSystem->iLikeSplit1, pSystem->iLikeSplit2, pSystem->iLikeSplit3};
    if (!pSystem->ReadSavedLikeSplits(aiCodes))
        return -1;
    m_vecLikeSplits = {aiCodes[0], aiCodes[1], aiCodes[2]};
    return 0;
}

void QVideoPlayDlg::ShowSingleWindow(int iWnd)
{
    // An index outside the current layout, -1 included, means the whole grid is shown.
    m_iSingleWnd = iWnd >= 0 && iWnd < m_pCtrl->GetSmartWndSplitNum() ? iWnd : -1;
    Relayout();
}

void QVideoPlayDlg::Relayout()
{
    const tagSplitInfo& stuSplit = m_pCtrl->m_stuSplit;
    const int iCount = stuSplit.iWndCount;
    // After a change to fewer windows the enlarged one may be gone; without this reset nothing
    // would be shown.
    if (m_iSingleWnd >= iCount)
        m_iSingleWnd = -1;
    // Cell sizes stay fractional and each edge is rounded down on its own, so neighbours share a
    // border with no gap. Three columns in 100 pixels have edges at 0, 33, 66 and 100, hence
    // widths of 33, 33 and 34.
    const double dW = width() / static_cast<double>(std::max(1, stuSplit.iColumns));
    const double dH = height() / static_cast<double>(std::max(1, stuSplit.iRows));
    for (int i = 0; i < m_vecWindows.size(); ++i) {
        QVideoWindow* pWnd = m_vecWindows.at(i);
        const bool bShown = i < iCount && (m_iSingleWnd < 0 || m_iSingleWnd == i);
        if (!bShown) {
            pWnd->hide();
            continue;
        }
        QRect rc = rect();
        if (m_iSingleWnd < 0) {
            const tagSplitCell& stuCell = stuSplit.stuCells[i];
            const int iLeft = static_cast<int>(stuCell.iLeft * dW);
            const int iTop = static_cast<int>(stuCell.iTop * dH);
            const int iRight = static_cast<int>((stuCell.iLeft + stuCell.iWidth) * dW);
            const int iBottom = static_cast<int>((stuCell.iTop + stuCell.iHeight) * dH);
            rc = QRect(iLeft, iTop, iRight - iLeft, iBottom - iTop);
        }
        pWnd->setGeometry(rc);
        // The map view leaves the top 18 pixels of its window free, since as a child widget it
        // would otherwise cover the tool bar.
        if (QEmapView* pView = m_pCtrl->m_vecWnds.at(i).pEmapView)
            pView->setGeometry(
                QRect(QPoint(0, 0), rc.size()).adjusted(1, k_iToolBarHeight, -1, -1));
        pWnd->show();
    }
}

void QVideoPlayDlg::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(20, 22, 25));
}

void QVideoPlayDlg::resizeEvent(QResizeEvent*)
{
    Relayout();
}

void QVideoPlayDlg::keyPressEvent(QKeyEvent* pEvent)
{
    // The signal carries Qt's own event object, which is valid during the emit alone, so a
    // receiver must be connected directly and must not keep the pointer.
    emit sgnKeyPressed(pEvent);
}

void QVideoPlayDlg::mousePressEvent(QMouseEvent*)
{
    // Beside every window: nothing stays selected.
    m_pCtrl->SetSelectWndByIndex(-1);
}

QRealPlayCtrl::QRealPlayCtrl(QWidget* parent)
    : QWidget(parent), m_vecWnds(k_iMaxWnd), m_vecScale(k_iMaxWnd, QVideoWindow::SCALE_ORIGINAL),
      m_vecRecState(k_iMaxWnd, 0)
{
    for (int i = 0; i < k_iMaxWnd; ++i)
        m_vecWnds[i].iWndIndex = i;
    // The layout has to be set before the first Relayout, which takes the window count and cells
    // from it.
    m_stuSplit = SplitLayout::MakeForCount(1);
    m_pVideoPlayDlg = new QVideoPlayDlg(this, this);
    m_pVideoPlayDlg->Relayout();
    m_pRealPlayFunction = new QRealPlayFunction(this);
}

QRealPlayCtrl::~QRealPlayCtrl()
{
    delete m_pRealPlayFunction;
    // The clock holds a plain pointer to this grid and would call into a destroyed object at the
    // next tick. Detaching a grid that is not attached is harmless.
    QFrameClock::Instance().Detach(this);
}

// Forgets the component pointers without deleting what they point to.
void QRealPlayCtrl::DetachComponent()
{
    m_pSdk = nullptr;
    m_pRealStream = nullptr;
    m_pRender = nullptr;
    m_pTalk = nullptr;
    m_pPlayback = nullptr;
    m_pQuery = nullptr;
    m_pIvsDraw = nullptr;
}

bool QRealPlayCtrl::HasComponents() const
{
    return m_pSdk || m_pRealStream || m_pRender || m_pTalk || m_pPlayback || m_pQuery || m_pIvsDraw;
}

QVector<const void*> QRealPlayCtrl::Components() const
{
    return {m_pSdk, m_pRealStream, m_pRender, m_pTalk, m_pPlayback, m_pQuery, m_pIvsDraw};
}

void QRealPlayCtrl::SetListener(IPlayCtrlListener* pListener)
{
    // Null is ignored, and a listener registered twice is still called once per event.
    if (pListener && !m_vecListeners.contains(pListener))
        m_vecListeners.append(pListener);
}

void QRealPlayCtrl::RemoveListener(IPlayCtrlListener* pListener)
{
    m_vecListeners.removeAll(pListener);
}

void QRealPlayCtrl::SetAutoOpenSound(bool bOn)
{
    m_bAutoOpenSound = bOn;
    Log(QStringLiteral("SetAutoOpenSound(%1)").arg(bOn ? "true" : "false"));
}

void QRealPlayCtrl::Log(const QString& strLine)
{
    if (!m_bLogCalls)
        return;
    // Bounded: a long demo or benchmark must not grow the log for ever.
    if (m_listCalls.size() >= 20000)
        m_listCalls.erase(m_listCalls.begin(), m_listCalls.begin() + 10000);
    // When the log reaches 20000 lines its older half goes first, so after a long run it holds the
    // latest calls and not a full history.
    m_listCalls.append(strLine);
}

QStringList QRealPlayCtrl::DeviceCalls() const
{
    QStringList listOut;
    for (const QString& strCall : m_listCalls) {
        // Picks the calls out by their text, so the log lines written by ReOpenByDevId and
        // CloseVideoByDevID must keep these beginnings.
        if (strCall.startsWith(QLatin1String("ReOpenByDevId(")) ||
            strCall.startsWith(QLatin1String("CloseVideoByDevID(")))
            listOut.append(strCall);
    }
    return listOut;
}

void QRealPlayCtrl::SplitVideoClient(int iWndCount)
{
    const tagSplitInfo stuSplit = SplitLayout::MakeForCount(iWndCount);
    Log(QStringLiteral("SplitVideoClient(%1)").arg(iWndCount));
    SetWndSplitInfo(&stuSplit);
}

int QRealPlayCtrl::GetWndSplitInfo(tagSplitInfo* pInfo) const
{
    if (!pInfo || m_bSplitReadFails)
        return -1;
    *pInfo = m_stuSplit;
    return 0;
}

int QRealPlayCtrl::SetWndSplitInfo(const tagSplitInfo* pInfo)
{
    if (!pInfo) {
        Log(QStringLiteral("SetWndSplitInfo(null)"));
        return -1;
    }
    Log(QStringLiteral("SetWndSplitInfo(%1)").arg(pInfo->iWndCount));
    // Works on a copy, so the caller's structure is left alone when the layout has to be replaced.
    tagSplitInfo stuSplit = *pInfo;
    if (!SplitLayout::IsValid(stuSplit)) {
        // An invalid layout with a usable count falls back to the standard one for that count.
        // With a count out of range the call fails and the present grid stays.
        if (stuSplit.iWndCount < 1 || stuSplit.iWndCount > k_iMaxWnd)
            return -1;
        stuSplit = SplitLayout::MakeForCount(stuSplit.iWndCount);
    }
    m_stuSplit = stuSplit;
    // Windows that no longer belong to the layout are closed: going from 9 windows to 4 resets
    // indices 4 to 8.
    for (int i = m_stuSplit.iWndCount; i < k_iMaxWnd; ++i) {
        if (m_vecWnds.at(i).iPlayState != 0)
            ResetWnd(i);
    }
    if (m_iSelected >= m_stuSplit.iWndCount)
        m_iSelected = -1;
    // Ends an enlargement and, through Relayout, applies the new cells. UpdateClock comes
    // afterwards because the resets may have closed the last live window.
    m_pVideoPlayDlg->ShowSingleWindow(-1);
    UpdateClock();
    return 0;
}

int QRealPlayCtrl::GetWndInfo(int iWnd, Play_Wnd_Info* pInfo) const
{
    if (!IsShown(iWnd))
        return -1;
    return GetWndInfoByIndex(iWnd, pInfo);
}

int QRealPlayCtrl::GetWndInfoByIndex(int iWnd, Play_Wnd_Info* pInfo) const
{
    // Answers for each index below k_iMaxWnd, windows outside the current layout included;
    // GetWndInfo is the variant that refuses those.
    if (!pInfo || iWnd < 0 || iWnd >= k_iMaxWnd)
        return -1;
    *pInfo = m_vecWnds.at(iWnd);
    // The handle follows the widget, which full screen gives a new native window.
    if (QVideoWindow* pWnd = m_pVideoPlayDlg->Window(iWnd)) {
        // internalWinId reads the handle without creating one, which winId would do. The fresh
        // value goes into the caller's copy, not into the stored record.
        if (pWnd->testAttribute(Qt::WA_NativeWindow))
            pInfo->hWnd = static_cast<int64_t>(pWnd->internalWinId());
    }
    return 0;
}

int QRealPlayCtrl::GetSelectedWndInfo(Play_Wnd_Info* pInfo) const
{
    if (!IsShown(m_iSelected))
        return -1;
    return GetWndInfoByIndex(m_iSelected, pInfo);
}

int QRealPlayCtrl::SetWndInfoMapByhWndIndex(int iWnd, const Play_Wnd_Info& stuInfo)
{
    if (iWnd < 0 || iWnd >= k_iMaxWnd)
        return -1;
    Log(QStringLiteral("SetWndInfoMapByhWndIndex(%1)").arg(iWnd));
    Play_Wnd_Info& stuWnd = m_vecWnds[iWnd];
    // The caller's record may have been copied earlier or from another window. The map view and
    // the handle belong to this window, so they are kept and the index is set again.
    QEmapView* pView = stuWnd.pEmapView;
    const int64_t hWnd = stuWnd.hWnd;
    stuWnd = stuInfo;
    stuWnd.iWndIndex = iWnd;
    stuWnd.pEmapView = pView;
    stuWnd.hWnd = hWnd;
    RefreshWnd(iWnd);
    return 0;
}

int QRealPlayCtrl::GetPlayCtrlSelWnd(int& iWnd, uint64_t& uHandle) const
{
    if (!IsShown(m_iSelected)) {
        // With no selection both outputs get defined values, -1 and 0, besides the error result.
        iWnd = -1;
        uHandle = 0;
        return -1;
    }
    iWnd = m_iSelected;
    Play_Wnd_Info stuInfo;
    GetWndInfoByIndex(m_iSelected, &stuInfo);
    uHandle = static_cast<uint64_t>(stuInfo.hWnd);
    return 0;
}

void QRealPlayCtrl::SetSelectWndByIndex(int iWnd)
{
    // The old and the new window are both repainted, since the selection is visible in the frame
    // colour and the tool bar.
    const int iOld = m_iSelected;
    m_iSelected = IsShown(iWnd) ? iWnd : -1;
    RefreshWnd(iOld);
    RefreshWnd(m_iSelected);
}

void QRealPlayCtrl::ResetWnd(int iWnd)
{
    Play_Wnd_Info& stuWnd = m_vecWnds[iWnd];
    // The count must drop before the record is cleared, because the state that tells a live window
    // is lost then.
    if (stuWnd.iPlayState == 1)
        --m_iLiveWnds;
    // Deleted here because the record holds the pointer that is cleared next; the widget itself
    // stays and keeps its handle.
    delete stuWnd.pEmapView;
    const int64_t hWnd = stuWnd.hWnd;
    stuWnd = Play_Wnd_Info();
    stuWnd.iWndIndex = iWnd;
    stuWnd.hWnd = hWnd;
    // m_vecScale is left alone, so a chosen scale survives closing and reopening. The clock is not
    // touched either, which lets CloseAllWnd reset many windows and call UpdateClock once.
    m_vecRecState[iWnd] = 0;
    RefreshWnd(iWnd);
}

void QRealPlayCtrl::RefreshWnd(int iWnd)
{
    if (QVideoWindow* pWnd = m_pVideoPlayDlg->Window(iWnd))
        pWnd->update();
}

int QRealPlayCtrl::OpenVideo(int iPlayType, const char* szChannelID, int iStreamType, int iWnd,
                             bool bFlag1, bool bFlag2, bool bFlag3, int iParam1, int iParam2)
{
    // Logged before the checks, so refused calls appear in the log too.
    Log(QStringLiteral("OpenVideo(%1,%2,%3,%4,%5,%6,%7,%8,%9)")
            .arg(iPlayType)
            .arg(QString::fromUtf8(szChannelID ? szChannelID : ""))
            .arg(iStreamType)
            .arg(iWnd)
            .arg(Flag(bFlag1), Flag(bFlag2), Flag(bFlag3))
            .arg(iParam1)
            .arg(iParam2));
    if (!szChannelID || !*szChannelID || !IsShown(iWnd))
        return -1;
    // Whatever the window showed is closed first. If it was live this takes one off m_iLiveWnds,
    // which balances the increment below.
    ResetWnd(iWnd);
    QVideoWindow* pWidget = m_pVideoPlayDlg->Window(iWnd);
    // A native handle of its own, which the listener can look the window up by.
    if (!pWidget->testAttribute(Qt::WA_NativeWindow)) {
        // Must be set before WA_NativeWindow; otherwise Qt would turn the parent widgets into
        // native windows as well.
        pWidget->setAttribute(Qt::WA_DontCreateNativeAncestors);
        pWidget->setAttribute(Qt::WA_NativeWindow);
    }
    Play_Wnd_Info& stuWnd = m_vecWnds[iWnd];
    stuWnd.strChannelID = szChannelID;
    // Only 2 selects the second stream; other values count as 1. The picture size below follows
    // from the corrected value.
    stuWnd.iStreamType = iStreamType == 2 ? 2 : 1;
    stuWnd.iPlayState = 1;
    // Each opening takes a new port number, also when the same channel is reopened in the same
    // window.
    stuWnd.iPlayPort = m_iNextPort++;
    stuWnd.hWnd = static_cast<int64_t>(pWidget->winId());
    stuWnd.iPicWidth = stuWnd.iStreamType == 2 ? 704 : 1920;
    stuWnd.iPicHeight = stuWnd.iStreamType == 2 ? 576 : 1080;
    stuWnd.bAudio = m_bAutoOpenSound ? 1 : 0;
    ++m_iLiveWnds;
    pWidget->ResetFrames();
    UpdateClock();
    RefreshWnd(iWnd);
    return 0;
}

int QRealPlayCtrl::OpenEmap(long long iMapID, int iWnd, bool bFlag)
{
    Log(QStringLiteral("OpenEmap(%1,%2,%3)").arg(iMapID).arg(iWnd).arg(Flag(bFlag)));
    if (!IsShown(iWnd))
        return -1;
    ResetWnd(iWnd);
    QVideoWindow* pWidget = m_pVideoPlayDlg->Window(iWnd);
    Play_Wnd_Info& stuWnd = m_vecWnds[iWnd];
    // For an e-map the channel field holds the map's ID as text, so code that reads strChannelID
    // has to look at iPlayState first.
    stuWnd.strChannelID = std::to_string(iMapID);
    stuWnd.iPlayState = 4;
    // The view is a child of the window widget, and ResetWnd deletes it when the window gets other
    // content.
    stuWnd.pEmapView = new QEmapView(iMapID, pWidget);
    stuWnd.pEmapView->setGeometry(pWidget->rect().adjusted(1, k_iToolBarHeight, -1, -1));
    stuWnd.pEmapView->show();
    RefreshWnd(iWnd);
    return 0;
}

int QRealPlayCtrl::OpenEmap(const QString& strMapID, int iWnd, bool bFlag)
{
    bool bOk = false;
    const long long iMapID = strMapID.toLongLong(&bOk);
    // Text that is not a number is logged here; otherwise the other overload writes the log line,
    // so each call appears once.
    if (!bOk) {
        Log(QStringLiteral("OpenEmap(%1,%2,%3)").arg(strMapID).arg(iWnd).arg(Flag(bFlag)));
        return -1;
    }
    return OpenEmap(iMapID, iWnd, bFlag);
}

void QRealPlayCtrl::CloseVideoByWnd(int iWnd, bool bFlag)
{
    Log(QStringLiteral("CloseVideoByWnd(%1,%2)").arg(iWnd).arg(Flag(bFlag)));
    if (iWnd < 0 || iWnd >= k_iMaxWnd)
        return;
    ResetWnd(iWnd);
    UpdateClock();
}

void QRealPlayCtrl::CloseAllWnd()
{
    Log(QStringLiteral("CloseAllWnd()"));
    ++m_iCloseAll;
    for (int i = 0; i < k_iMaxWnd; ++i) {
        // The recording state is tested as well, because UpdateLocalRecState can set it for a
        // window that plays nothing.
        if (m_vecWnds.at(i).iPlayState != 0 || m_vecRecState.at(i) != 0)
            ResetWnd(i);
    }
    UpdateClock();
}

bool QRealPlayCtrl::CheckHaseVideoAllWnd() const
{
    return std::any_of(m_vecWnds.cbegin(), m_vecWnds.cend(),
                       [](const Play_Wnd_Info& stuWnd) { return stuWnd.iPlayState != 0; });
}

int QRealPlayCtrl::SwitchWndScale(int iWnd, int iScale, int iWidth, int iHeight)
{
    Log(QStringLiteral("SwitchWndScale(%1,%2,%3,%4)")
            .arg(iWnd)
            .arg(iScale)
            .arg(iWidth)
            .arg(iHeight));
    // The range test relies on SCALE_ORIGINAL and SCALE_9_64 being the first and last scale
    // values.
    if (iWnd < 0 || iWnd >= k_iMaxWnd || iScale < QVideoWindow::SCALE_ORIGINAL ||
        iScale > QVideoWindow::SCALE_9_64)
        return -1;
    m_vecScale[iWnd] = iScale;
    // The given size counts for the original scale alone; for a fixed ratio it is ignored and the
    // stored size stays.
    if (iScale == QVideoWindow::SCALE_ORIGINAL && iWidth > 0 && iHeight > 0) {
        m_vecWnds[iWnd].iPicWidth = iWidth;
        m_vecWnds[iWnd].iPicHeight = iHeight;
    }
    RefreshWnd(iWnd);
    return 0;
}

int QRealPlayCtrl::GetSelectedWndScale(QVideoWindow::Video_Scale_e& eScale) const
{
    if (!IsShown(m_iSelected))
        return -1;
    eScale = static_cast<QVideoWindow::Video_Scale_e>(m_vecScale.at(m_iSelected));
    return 0;
}

int QRealPlayCtrl::WndScale(int iWnd) const
{
    return m_vecScale.value(iWnd, -1);
}

int QRealPlayCtrl::ExchangeStreamType(int iWnd, int iStreamType, bool bFlag)
{
    Log(QStringLiteral("ExchangeStreamType(%1,%2,%3)").arg(iWnd).arg(iStreamType).arg(Flag(bFlag)));
    if (!IsShown(iWnd) || m_vecWnds.at(iWnd).iPlayState != 1 ||
        (iStreamType != 1 && iStreamType != 2))
        return -1;
    Play_Wnd_Info& stuWnd = m_vecWnds[iWnd];
    // The channel, port and handle stay; just the stream type and its picture size change.
    stuWnd.iStreamType = iStreamType;
    stuWnd.iPicWidth = iStreamType == 2 ? 704 : 1920;
    stuWnd.iPicHeight = iStreamType == 2 ? 576 : 1080;
    RefreshWnd(iWnd);
    return 0;
}

int QRealPlayCtrl::OpenInstantReplay(int iWnd, bool bOn)
{
    Log(QStringLiteral("OpenInstantReplay(%1,%2)").arg(iWnd).arg(Flag(bOn)));
    if (!IsShown(iWnd) || m_vecWnds.at(iWnd).iPlayState != 1)
        return -1;
    m_vecWnds[iWnd].bInstantReplay = bOn ? 1 : 0;
    return 0;
}

int QRealPlayCtrl::MapGotoParent(int iWnd)
{
    Log(QStringLiteral("MapGotoParent(%1)").arg(iWnd));
    if (iWnd < 0 || iWnd >= k_iMaxWnd || !m_vecWnds.at(iWnd).pEmapView)
        return -1;
    QEmapView* pView = m_vecWnds.at(iWnd).pEmapView;
    if (!pView->GotoParent())
        return -1;
    // The record has to name the map now shown, or it would still carry the ID of the map that was
    // left.
    m_vecWnds[iWnd].strChannelID = std::to_string(pView->MapID());
    return 0;
}

int QRealPlayCtrl::OpenAudioByIndex(int iWnd, int iOn, int iAudioChannel, bool bFlag)
{
    Log(QStringLiteral("OpenAudioByIndex(%1,%2,%3,%4)")
            .arg(iWnd)
            .arg(iOn)
            .arg(iAudioChannel)
            .arg(Flag(bFlag)));
    // Channel 0 switches bAudio and channel 1 bAudio2; another number, or a window that is not
    // live, fails and changes nothing.
    if (iWnd < 0 || iWnd >= k_iMaxWnd || m_vecWnds.at(iWnd).iPlayState != 1 ||
        (iAudioChannel != 0 && iAudioChannel != 1))
        return -1;
    (iAudioChannel == 0 ? m_vecWnds[iWnd].bAudio : m_vecWnds[iWnd].bAudio2) = iOn ? 1 : 0;
    return 0;
}

int QRealPlayCtrl::OpenSoundTalk(int iWnd, bool bOn, bool bFlag1, bool bFlag2)
{
    Log(QStringLiteral("OpenSoundTalk(%1,%2,%3,%4)")
            .arg(iWnd)
            .arg(Flag(bOn), Flag(bFlag1), Flag(bFlag2)));
    if (iWnd < 0 || iWnd >= k_iMaxWnd || m_vecWnds.at(iWnd).iPlayState != 1)
        return -1;
    // One talk at a time.
    if (bOn) {
        // This clears the target window too, so its own flag must be set after the loop. Switching
        // talk off touches just the given window.
        for (Play_Wnd_Info& stuWnd : m_vecWnds)
            stuWnd.bTalk = 0;
    }
    m_vecWnds[iWnd].bTalk = bOn ? 1 : 0;
    return 0;
}

void QRealPlayCtrl::UpdateLocalRecState(long iWnd, int iState)
{
    Log(QStringLiteral("UpdateLocalRecState(%1,%2)").arg(iWnd).arg(iState));
    if (iWnd < 0 || iWnd >= k_iMaxWnd)
        return;
    // The index is narrowed to int after the range check, so a large long value cannot wrap into a
    // valid index.
    const int i = static_cast<int>(iWnd);
    m_vecRecState[i] = iState;
    // Each state is kept for LocalRecState, but just 0 and 1 reach the flag behind the red dot. A
    // state of 2 leaves the dot as it was.
    if (iState == 0 || iState == 1)
        m_vecWnds[i].bLocalRecord = iState;
    RefreshWnd(i);
}

int QRealPlayCtrl::LocalRecState(int iWnd) const
{
    return m_vecRecState.value(iWnd, 0);
}

int QRealPlayCtrl::SetIVSShowEnable(int iWnd, int iOn)
{
    Log(QStringLiteral("SetIVSShowEnable(%1,%2)").arg(iWnd).arg(iOn));
    return iWnd >= 0 && iWnd < k_iMaxWnd ? 0 : -1;
}

int QRealPlayCtrl::SetPaintRegionEnable_NOPTZ(int iWnd, bool bOn)
{
    Log(QStringLiteral("SetPaintRegionEnable_NOPTZ(%1,%2)").arg(iWnd).arg(Flag(bOn)));
    return iWnd >= 0 && iWnd < k_iMaxWnd ? 0 : -1;
}

int QRealPlayCtrl::setDrawLineZoom(int iWnd, bool bOn)
{
    Log(QStringLiteral("setDrawLineZoom(%1,%2)").arg(iWnd).arg(Flag(bOn)));
    return iWnd >= 0 && iWnd < k_iMaxWnd ? 0 : -1;
}

int QRealPlayCtrl::setDisplayRegionByMouseWheel(int iWnd, int iLeft, int iTop, int iRight,
                                                int iBottom, bool bFlag1, int iParam, bool bFlag2)
{
    Log(QStringLiteral("setDisplayRegionByMouseWheel(%1,%2,%3,%4,%5,%6,%7,%8)")
            .arg(iWnd)
            .arg(iLeft)
            .arg(iTop)
            .arg(iRight)
            .arg(iBottom)
            .arg(Flag(bFlag1))
            .arg(iParam)
            .arg(Flag(bFlag2)));
    if (iWnd < 0 || iWnd >= k_iMaxWnd)
        return -1;
    // The coordinates go to the log alone; the record merely notes that a region is set.
    m_vecWnds[iWnd].iZoomRegion = 1;
    return 0;
}

int QRealPlayCtrl::setDisplayRegionByMouseMove(int iWnd, int iLeft, int iTop, int iRight,
                                               int iBottom)
{
    Log(QStringLiteral("setDisplayRegionByMouseMove(%1,%2,%3,%4,%5)")
            .arg(iWnd)
            .arg(iLeft)
            .arg(iTop)
            .arg(iRight)
            .arg(iBottom));
    if (iWnd < 0 || iWnd >= k_iMaxWnd)
        return -1;
    m_vecWnds[iWnd].iZoomRegion = 1;
    return 0;
}

void QRealPlayCtrl::InitShortCut()
{
    Log(QStringLiteral("InitShortCut()"));
    m_bShortCut = true;
}

void QRealPlayCtrl::UninitShortCut()
{
    Log(QStringLiteral("UninitShortCut()"));
    m_bShortCut = false;
}

void QRealPlayCtrl::ReOpenByDevId(const char* szDeviceID)
{
    Log(QStringLiteral("ReOpenByDevId(%1)").arg(QLatin1String(szDeviceID)));
}

void QRealPlayCtrl::CloseVideoByDevID(const char* szDeviceID, int iReason)
{
    Log(QStringLiteral("CloseVideoByDevID(%1,%2)").arg(QLatin1String(szDeviceID)).arg(iReason));
    bool bOk = false;
    const qlonglong iDevice = QByteArray(szDeviceID).toLongLong(&bOk);
    // A device ID that is not a number leaves the windows untouched, although the call has been
    // logged.
    if (!bOk)
        return;
    for (int i = 0; i < k_iMaxWnd; ++i) {
        // The state is tested first because in an e-map window strChannelID is a map ID and must
        // not be matched against the device.
        if (m_vecWnds.at(i).iPlayState == 1 &&
            QCommon::IsCameraIDBelongsDevice(m_vecWnds.at(i).strChannelID.c_str(), iDevice))
            ResetWnd(i);
    }
    UpdateClock();
}

void QRealPlayCtrl::PlayChannelInWnd(int iWnd, const std::string& strChannelID)
{
    if (iWnd < 0 || iWnd >= k_iMaxWnd)
        return;
    // A shorter way than OpenVideo: it writes no log line, creates no native handle and accepts
    // windows outside the current layout, but counts the live window and the port in the same way.
    ResetWnd(iWnd);
    m_vecWnds[iWnd].strChannelID = strChannelID;
    m_vecWnds[iWnd].iPlayState = 1;
    m_vecWnds[iWnd].iPlayPort = m_iNextPort++;
    ++m_iLiveWnds;
    UpdateClock();
    RefreshWnd(iWnd);
}

void QRealPlayCtrl::ClickWnd(int iWnd)
{
    // Selected before the listeners run, so one that asks for the selected window inside
    // OnClickWnd gets the clicked one.
    SetSelectWndByIndex(iWnd);
    for (IPlayCtrlListener* pListener : ListenersNow())
        pListener->OnClickWnd(iWnd);
}

void QRealPlayCtrl::DoubleClickWnd(int iWnd)
{
    if (!IsShown(iWnd))
        return;
    // The double click toggles: from the grid to this window, and from a single window back to the
    // grid. Listeners are told after the layout has changed.
    if (m_pVideoPlayDlg->EnlargesOnDoubleClick())
        m_pVideoPlayDlg->ShowSingleWindow(m_pVideoPlayDlg->IsMultiWindowStatus() ? iWnd : -1);
    for (IPlayCtrlListener* pListener : ListenersNow())
        pListener->OnDbClickWnd(iWnd);
}

void QRealPlayCtrl::RightClickWnd(int iWnd)
{
    if (!IsShown(iWnd))
        return;
    SetSelectWndByIndex(iWnd);
    for (IPlayCtrlListener* pListener : ListenersNow())
        pListener->OnPopupMenu(iWnd);
}

void QRealPlayCtrl::ClickToolBarButton(int iWnd, int iBtnID)
{
    // A button must belong to the window's present state: 42 is accepted on an e-map and refused
    // on a live window.
    if (!IsShown(iWnd) ||
        !QVideoWindow::ToolBarButtons(m_vecWnds.at(iWnd).iPlayState).contains(iBtnID))
        return;
    SetSelectWndByIndex(iWnd);
    if (iBtnID == 4) {
        // The grid switches electronic zoom itself; the listener follows the new state.
        Play_Wnd_Info& stuWnd = m_vecWnds[iWnd];
        stuWnd.bEZoom = stuWnd.bEZoom ? 0 : 1;
        // A region from the previous zoom no longer applies after the switch, whichever way it
        // went.
        stuWnd.iZoomRegion = -1;
    }
    for (IPlayCtrlListener* pListener : ListenersNow())
        pListener->OnBtnClicked(iWnd, iBtnID, this);
}

int QRealPlayCtrl::DropOnWnd(int iWnd, const QByteArray& baData, int iTreeKind)
{
    if (!m_bAcceptDrop || !IsShown(iWnd))
        return -1;
    SetSelectWndByIndex(iWnd);
    int iResult = 0;
    for (IPlayCtrlListener* pListener : ListenersNow()) {
        // Each listener gets its own copy, because OnAcceptDrop takes the data by non-const
        // reference and could alter it for the next one. The result of the last listener is
        // returned, or 0 without listeners.
        QByteArray baCopy = baData;
        iResult = pListener->OnAcceptDrop(baCopy, iTreeKind);
    }
    return iResult;
}

int QRealPlayCtrl::ExchangeWnd(int iSrcWnd, int iDstWnd)
{
    if (!IsShown(iSrcWnd) || !IsShown(iDstWnd) || iSrcWnd == iDstWnd)
        return -1;
    Log(QStringLiteral("ExchangeWnd(%1,%2)").arg(iSrcWnd).arg(iDstWnd));
    Play_Wnd_Info& stuSrc = m_vecWnds[iSrcWnd];
    Play_Wnd_Info& stuDst = m_vecWnds[iDstWnd];
    // The whole records change places, then index and handle are swapped back because they belong
    // to the position. After exchanging 0 and 2, record 0 has the channel of 2 but still index 0
    // and its own handle.
    std::swap(stuSrc, stuDst);
    std::swap(stuSrc.iWndIndex, stuDst.iWndIndex);
    std::swap(stuSrc.hWnd, stuDst.hWnd);
    std::swap(m_vecScale[iSrcWnd], m_vecScale[iDstWnd]);
    std::swap(m_vecRecState[iSrcWnd], m_vecRecState[iDstWnd]);
    for (int iWnd : {iSrcWnd, iDstWnd}) {
        QVideoWindow* pWidget = m_pVideoPlayDlg->Window(iWnd);
        if (QEmapView* pView = m_vecWnds.at(iWnd).pEmapView) {
            // setParent hides a widget, so the view has to be shown again after it moves.
            pView->setParent(pWidget);
            pView->setGeometry(pWidget->rect().adjusted(1, k_iToolBarHeight, -1, -1));
            pView->show();
        }
        // The live picture may have moved into a window that was not opened before and so has no
        // native handle yet.
        if (m_vecWnds.at(iWnd).iPlayState == 1 && !pWidget->testAttribute(Qt::WA_NativeWindow)) {
            pWidget->setAttribute(Qt::WA_DontCreateNativeAncestors);
            pWidget->setAttribute(Qt::WA_NativeWindow);
        }
        RefreshWnd(iWnd);
    }
    for (IPlayCtrlListener* pListener : ListenersNow())
        pListener->OnWndExchange(iSrcWnd, iDstWnd);
    return 0;
}

void QRealPlayCtrl::WheelOnWnd(int iWnd, const QRect& rcRegion)
{
    if (!IsShown(iWnd))
        return;
    for (IPlayCtrlListener* pListener : ListenersNow())
        pListener->OnMouseWheel(iWnd, rcRegion.left(), rcRegion.top(), rcRegion.right(),
                                rcRegion.bottom(), this);
}

void QRealPlayCtrl::DragZoomOnWnd(int iWnd, const QRect& rcRegion)
{
    if (!IsShown(iWnd))
        return;
    for (IPlayCtrlListener* pListener : ListenersNow())
        pListener->OnMouseMove(iWnd, rcRegion.left(), rcRegion.top(), rcRegion.right(),
                               rcRegion.bottom());
}

QVideoWindow* QRealPlayCtrl::WindowWidget(int iWnd) const
{
    return m_pVideoPlayDlg->Window(iWnd);
}

QRect QRealPlayCtrl::WindowRect(int iWnd) const
{
    QVideoWindow* pWnd = m_pVideoPlayDlg->Window(iWnd);
    // isHidden is true for a window hidden by the layout, but not for one whose grid is simply not
    // on screen yet, so the rectangle is also available then.
    if (!pWnd || pWnd->isHidden())
        return QRect();
    return QRect(pWnd->mapTo(this, QPoint(0, 0)), pWnd->size());
}

int QRealPlayCtrl::FramesPainted(int iWnd) const
{
    QVideoWindow* pWnd = m_pVideoPlayDlg->Window(iWnd);
    return pWnd ? pWnd->FramesPainted() : 0;
}

quint64 QRealPlayCtrl::CurrentFrame()
{
    return QFrameClock::Instance().Frame();
}

void QRealPlayCtrl::UpdateClock()
{
    // The show and hide handlers call this as well; isVisible already gives the new state there.
    // m_bOnClock keeps the grid from joining or leaving twice.
    const bool bWant = m_iLiveWnds > 0 && isVisible();
    if (bWant == m_bOnClock)
        return;
    m_bOnClock = bWant;
    if (bWant)
        QFrameClock::Instance().Attach(this);
    else
        QFrameClock::Instance().Detach(this);
}

void QRealPlayCtrl::OnFrameTick()
{
    const int iCount = GetSmartWndSplitNum();
    for (int i = 0; i < iCount; ++i) {
        if (m_vecWnds.at(i).iPlayState != 1)
            continue;
        QVideoWindow* pWnd = m_pVideoPlayDlg->Window(i);
        // With one window enlarged the other live ones are hidden and need no repaint. update()
        // just schedules the paint, so ticks that come faster than painting merge into one.
        if (pWnd->isVisible())
            pWnd->update();
    }
}

void QRealPlayCtrl::keyPressEvent(QKeyEvent* pEvent)
{
    emit sgnKeyPressed(pEvent);
}

void QRealPlayCtrl::resizeEvent(QResizeEvent*)
{
    // PlayArea is what a derived grid overrides to keep room for other widgets.
    m_pVideoPlayDlg->setGeometry(PlayArea());
}

void QRealPlayCtrl::showEvent(QShowEvent*)
{
    UpdateClock();
}

void QRealPlayCtrl::hideEvent(QHideEvent*)
{
    UpdateClock();
}

QRect QRealPlayCtrl::PlayArea() const
{
    return rect();
}

QSliceBar::QSliceBar(QWidget* parent) : QWidget(parent)
{
    setFixedHeight(24);
    auto* pLayout = new QHBoxLayout(this);
    pLayout->setContentsMargins(4, 2, 4, 2);
    pLayout->setSpacing(2);
    Rebuild();
}

void QSliceBar::SetCurrentBtnNum(int iWndCount, int iToOpen)
{
    // The number of pages is rounded up: 20 channels in 9 windows give (20 + 8) / 9 = 3. Nothing
    // to open still gives one page, and a window count of 0 is caught before the division.
    const int iPages =
        iWndCount > 0 ? std::max(1, (std::max(0, iToOpen) + iWndCount - 1) / iWndCount) : 1;
    // The current page is kept where possible and otherwise moves to the last one: index 3 becomes
    // 2 when three pages remain. No signal reports this move.
    const int iCurrent = std::min(m_iCurrent, iPages - 1);
    if (iPages == m_iPages && iCurrent == m_iCurrent)
        return;
    m_iPages = iPages;
    m_iCurrent = iCurrent;
    Rebuild();
}

void QSliceBar::ClickPage(int iPage)
{
    if (iPage < 0 || iPage >= m_iPages)
        return;
    // SetCurrentPage is silent, while a click is reported even for the page already shown.
    SetCurrentPage(iPage);
    emit sgnSliceCurrentWndPage(iPage);
}

void QSliceBar::SetCurrentPage(int iPage)
{
    if (iPage < 0 || iPage >= m_iPages || iPage == m_iCurrent)
        return;
    m_iCurrent = iPage;
    Rebuild();
}

void QSliceBar::Rebuild()
{
    QLayout* pLayout = layout();
    while (QLayoutItem* pItem = pLayout->takeAt(0)) {
        // A layout item does not own its widget, so both are deleted. For the stretches at the
        // ends widget() is null.
        delete pItem->widget();
        delete pItem;
    }
    static_cast<QHBoxLayout*>(pLayout)->addStretch();
    for (int i = 0; i < m_iPages; ++i) {
        auto* pButton = new QPushButton(QString::number(i + 1), this);
        pButton->setObjectName(QStringLiteral("btnPage%1").arg(i));
        // Clicking a page must not take the keyboard focus away from the grid.
        pButton->setFocusPolicy(Qt::NoFocus);
        pButton->setFixedSize(20, 20);
        pButton->setCheckable(true);
        pButton->setChecked(i == m_iCurrent);
        connect(pButton, &QPushButton::clicked, this, [this, i] { ClickPage(i); });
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
        m_pSliceBar->show();
    }
    // Lays out grid and bar at once, also when the bar is taken away with null. Neither
    // resizeEvent here reads the event, so null can be passed; code added to them has to keep it
    // that way.
    resizeEvent(nullptr);
}

void QRealPlayCtrlWithPageBar::resizeEvent(QResizeEvent* pEvent)
{
    // The base class sizes the video area through the overridden PlayArea, which already leaves
    // out the strip the bar is placed in below.
    QRealPlayCtrl::resizeEvent(pEvent);
    if (m_pSliceBar)
        m_pSliceBar->setGeometry(0, height() - m_pSliceBar->height(), width(),
                                 m_pSliceBar->height());
}

QRect QRealPlayCtrlWithPageBar::PlayArea() const
{
    if (!m_pSliceBar)
        return rect();
    return rect().adjusted(0, 0, 0, -m_pSliceBar->height());
}

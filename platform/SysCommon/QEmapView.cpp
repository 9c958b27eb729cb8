/*
 * A widget that shows one map by ID, with its picture, its name and a red dot once an alarm event
 * has come in. Load fetches name and picture from the shared device manager, and both ShowMap and
 * GotoParent go through it after changing the ID. The door and view slots record their calls in
 * m_listActions.
 */
#include "SysCommon/QEmapView.h"

#include "KorvLogic/DeviceTypes.h"
#include "KorvLogic/IDeviceManager.h"

#include <QPainter>
#include <atomic>

namespace {
// Shared by the views and read anew at each Load, so setting it does not refresh a view that is
// already open.
std::atomic<KorvLogic::IDeviceManager*> s_pDeviceManager{nullptr};
} // namespace

QEmapView::QEmapView(int64_t iMapID, QWidget* parent) : QWidget(parent), m_iMapID(iMapID)
{
    Load();
}

QEmapView::~QEmapView()
{
    // Both widgets are created without a parent, so Qt would not delete them with the view.
    delete m_pTaskView;
    delete m_pTvWall;
}

void QEmapView::SetDeviceManager(KorvLogic::IDeviceManager* pDeviceManager)
{
    s_pDeviceManager = pDeviceManager;
}

void QEmapView::Load()
{
    // Name and picture are reset first: if the lookup fails, map 7 shows as "E-map 7" with no
    // picture left over from the previous map.
    m_strName = QStringLiteral("E-map %1").arg(m_iMapID);
    m_pixMap = QPixmap();
    KorvLogic::IDeviceManager* pDevices = s_pDeviceManager.load();
    EmapInfo_t stuInfo;
    if (pDevices && pDevices->GetEmapInfo(m_iMapID, stuInfo) == 0) {
        m_strName = QString::fromStdString(stuInfo.strName);
        if (!stuInfo.strFilePath1.empty())
            m_pixMap.load(QString::fromStdString(stuInfo.strFilePath1));
    }
    update();
}

void QEmapView::ShowMap(int64_t iMapID)
{
    // Going from map 1 to 2 to 3 leaves the history at 1, 2. GotoParent then returns to 2 and does
    // not record 3.
    m_vecHistory.append(m_iMapID);
    m_iMapID = iMapID;
    Load();
}

bool QEmapView::GotoParent()
{
    if (m_vecHistory.isEmpty())
        return false;
    m_iMapID = m_vecHistory.takeLast();
    Load();
    return true;
}

void QEmapView::checkAction(bool& bCanOpen, bool& bCanClose)
{
    // The stand-in's maps hold no door marks of their own; a loaded map offers both commands.
    bCanOpen = HasPicture() || !m_strName.isEmpty();
    bCanClose = bCanOpen;
}

int QEmapView::OnACSEventOccur(const AlarmEvent_t& stuEvent)
{
    // Events stay for the life of the view, also across a change of map.
    m_vecEvents.append(stuEvent);
    update();
    return 0;
}

int QEmapView::OnACSEventChanged(const AlarmEvent_t&)
{
    return 0;
}

void QEmapView::onCloseTaskView()
{
    m_listActions.append(QStringLiteral("onCloseTaskView"));
    delete m_pTaskView;
    m_pTaskView = nullptr;
}

void QEmapView::onOpenTaskView()
{
    m_listActions.append(QStringLiteral("onOpenTaskView"));
    if (!m_pTaskView)
        m_pTaskView = new QWidget;
}

void QEmapView::onOpenTvWall()
{
    m_listActions.append(QStringLiteral("onOpenTvWall"));
    if (!m_pTvWall)
        m_pTvWall = new QWidget;
}

void QEmapView::onOpenAllDoor()
{
    m_listActions.append(QStringLiteral("onOpenAllDoor"));
}

void QEmapView::onCloseAllDoor()
{
    m_listActions.append(QStringLiteral("onCloseAllDoor"));
}

void QEmapView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(44, 52, 46));
    if (!m_pixMap.isNull())
        painter.drawPixmap(rect(), m_pixMap);
    painter.setPen(QColor(230, 230, 230));
    painter.drawText(rect().adjusted(4, 4, -4, -4), Qt::AlignLeft | Qt::AlignTop, m_strName);
    if (!m_vecEvents.isEmpty()) {
        painter.setBrush(Qt::red);
        // One dot stands for the whole list, however many events were received.
        painter.drawEllipse(QRect(width() - 14, 4, 10, 10));
    }
}

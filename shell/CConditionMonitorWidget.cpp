/*
 * Describes the monitor module to the host through fixed texts, empty icons and a skin-dependent
 * image path, and builds its page on demand. The constructor fills the shared host manager table,
 * and the first page request fills it again before creating the page. Later requests return that
 * same page while it exists.
 */
#include "CConditionMonitorWidget.h"
#include "CMonitorCtrl.h"

#include "LumGUI/LumGUI.h"

#include <QCoreApplication>

namespace Pelmora {

CConditionMonitorWidget::CConditionMonitorWidget(ManagerList* pManagerList, QObject* parent)
    : QObject(parent), m_pManagerList(pManagerList)
{
    FillHostManagerTable(m_pManagerList, g_HostManagerTable);
}

// The page container belongs to the widget the host placed it in.
CConditionMonitorWidget::~CConditionMonitorWidget() = default;

std::string CConditionMonitorWidget::GetWidgetId()
{
    return "Pelmora";
}

QWidget* CConditionMonitorWidget::GetWidget()
{
    // The QPointer turns null when the page is deleted elsewhere, so the next call builds a new
    // one.
    if (m_pMonitorCtrl)
        return m_pMonitorCtrl;
    // Services added since the descriptor was built are seen from here on.
    FillHostManagerTable(m_pManagerList, g_HostManagerTable);
    // Created without a parent and not deleted by this class, so whoever takes the page must
    // destroy it.
    m_pMonitorCtrl = new CMonitorCtrl(m_pManagerList, nullptr);
    m_pMonitorCtrl->SetManagerList(m_pManagerList);
    return m_pMonitorCtrl;
}

QString CConditionMonitorWidget::GetTitle()
{
    return QObject::tr("ACS_MONITOR-MODULE");
}

QIcon CConditionMonitorWidget::GetIcon()
{
    return QIcon();
}

QString CConditionMonitorWidget::GetDescription()
{
    return tr("ACS-MONITOR details");
}

QString CConditionMonitorWidget::GetIconPath()
{
    return QStringLiteral("./Skin/%1/Pelmora/Monitor.png").arg(LumGUI::GetSkinVersion());
}

QString CConditionMonitorWidget::GetAltIconPath()
{
    return GetIconPath();
}

QString CConditionMonitorWidget::GetModuleName()
{
    return QStringLiteral("ACS Monitor");
}

QIcon CConditionMonitorWidget::GetAltIcon()
{
    return QIcon();
}

QString CConditionMonitorWidget::GetExtraText()
{
    return QString();
}

QIcon CConditionMonitorWidget::GetExtraIcon()
{
    return QIcon();
}

QVariant CConditionMonitorWidget::GetUserData()
{
    return QVariant();
}

bool CConditionMonitorWidget::IsEnabled()
{
    return true;
}

void CConditionMonitorWidget::DetachPage()
{
    // Null if no page was requested or it is already gone. Only the page's list pointer is
    // cleared; its SDK callback stays registered until its destructor.
    if (m_pMonitorCtrl)
        m_pMonitorCtrl->ClearManagerList();
}

} // namespace Pelmora

/*
 * Builds the demo host's main window and fills it page by page. The constructor sets up the menu,
 * tool bar, stacked page area and status bar; AddPage then puts a page into the stack, with one
 * action shared by menu and tool bar. Notifications from the message singleton end up in the
 * status bar.
 */
#include "DemoHostWindow.h"

#include "LumGUI/LumMessageNotify.h"
#include "LumGUI/LumSingleton.h"
#include "LumPluginAPI/IAbstractWidget.h"

#include <QMenuBar>
#include <QStackedWidget>
#include <QStatusBar>
#include <QToolBar>

DemoHostWindow::DemoHostWindow(QWidget* parent) : QMainWindow(parent)
{
    setWindowTitle(tr("Access Control Client (demo host)"));
    m_pModuleMenu = menuBar()->addMenu(tr("&Modules"));
    m_pModuleBar = addToolBar(tr("Modules"));
    m_pModuleBar->setMovable(false);
    m_pModuleBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_pModuleBar->setIconSize(QSize(24, 24));
    m_pPageArea = new QStackedWidget(this);
    setCentralWidget(m_pPageArea);
    statusBar()->showMessage(tr("Simulated site"));
    // Queued, so the slot runs from the event loop and not inside the code that raised the
    // notification.
    connect(LumGUI::LumSingleton<LumGUI::LumMessageNotify>::Instance(),
            &LumGUI::LumMessageNotify::SignalNotificationAdded, this,
            &DemoHostWindow::OnNotification, Qt::QueuedConnection);
}

void DemoHostWindow::AddPage(LumPluginAPI::IAbstractWidget* pPage)
{
    QWidget* pWidget = pPage->GetWidget();
    if (!pWidget)
        return;
    // The page area owns the page container from here on.
    m_pPageArea->addWidget(pWidget);
    QAction* pAction =
        m_pModuleMenu->addAction(QIcon(pPage->GetIconPath()), pPage->GetModuleName());
    pAction->setToolTip(pPage->GetTitle());
    pAction->setStatusTip(pPage->GetDescription());
    pAction->setEnabled(pPage->IsEnabled());
    pAction->setCheckable(true);
    pAction->setChecked(true);
    m_pModuleBar->addAction(pAction);
    connect(pAction, &QAction::triggered, this,
            [this, pWidget] { m_pPageArea->setCurrentWidget(pWidget); });
    // QStackedWidget brings only the first widget added to the front by itself; a later page needs
    // this call.
    m_pPageArea->setCurrentWidget(pWidget);
    setWindowTitle(tr("Access Control Client (demo host) - %1").arg(pPage->GetModuleName()));
}

void DemoHostWindow::OnNotification(int, const QString& strTitle, const QString& strText)
{
    // Title "Door" and text "open" give "Door: open" for 5 seconds; an empty title drops the colon
    // as well.
    statusBar()->showMessage(
        strTitle.isEmpty() ? strText : strTitle + QStringLiteral(": ") + strText, 5000);
}

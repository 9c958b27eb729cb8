#pragma once

#include <QMainWindow>

class QStackedWidget;
class QToolBar;

namespace LumPluginAPI {
class IAbstractWidget;
}

// The demo host's main window: a module menu and the area the pages are shown in.
class DemoHostWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit DemoHostWindow(QWidget* parent = nullptr);

    // Lists the page in the module menu and shows its widget.
    void AddPage(LumPluginAPI::IAbstractWidget* pPage);

private:
    void OnNotification(int eKind, const QString& strTitle, const QString& strText);

    QMenu* m_pModuleMenu = nullptr;
    QToolBar* m_pModuleBar = nullptr;
    QStackedWidget* m_pPageArea = nullptr;
};

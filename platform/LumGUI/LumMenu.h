#pragma once

#include <QList>
#include <QMenu>
#include <QString>
#include <QVariant>
#include <functional>

namespace LumGUI {

// The host's context menu: a QMenu whose modal run a hook can answer in place of the operator.
class LumMenu : public QMenu
{
    Q_OBJECT

public:
    explicit LumMenu(QWidget* parent = nullptr);
    ~LumMenu() override;

    // Runs the menu at pos and returns the action picked (null when closed). Hides QMenu::exec:
    // callers hold a LumMenu. While a hook is set the hook answers and no menu is shown; it may
    // run the event loop or change the world before it answers.
    QAction* exec(const QPoint& pos, QAction* pAt = nullptr);

    using ExecHook = std::function<QAction*(LumMenu* pMenu, const QPoint& pos)>;
    // GUI thread only.
    static void SetExecHook(ExecHook fnHook);

    // What a menu offers, entry by entry, sub-menus included (for hooks and tests).
    struct Entry_t
    {
        QString strText;
        QVariant varData;
        bool bSeparator = false;
        bool bEnabled = true;
        bool bCheckable = false;
        bool bChecked = false;
        bool bHasIcon = false;
        QList<Entry_t> listSub;
    };
    static QList<Entry_t> Entries(const QMenu* pMenu);
    // The entry with that int code as its action data, searching sub-menus; null when none.
    static QAction* FindAction(const QMenu* pMenu, int iCode);
    // The entry with that text, searching sub-menus; null when none.
    static QAction* FindAction(const QMenu* pMenu, const QString& strText);
    // Menus in their run right now, innermost last.
    static QList<LumMenu*> RunningMenus();
};

} // namespace LumGUI

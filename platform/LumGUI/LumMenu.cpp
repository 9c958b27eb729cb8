/*
 * Runs context menus modally, with a hook able to pick the action, and offers static helpers that
 * list or search a menu's entries. exec and the destructor together maintain the list of running
 * menus that RunningMenus copies out.
 */
#include "LumGUI/LumMenu.h"

#include <QPointer>

namespace LumGUI {

namespace {

LumMenu::ExecHook& Hook()
{
    static LumMenu::ExecHook s_fnHook;
    return s_fnHook;
}

QList<LumMenu*>& Running()
{
    static QList<LumMenu*> s_listRunning;
    return s_listRunning;
}

} // namespace

LumMenu::LumMenu(QWidget* parent) : QMenu(parent) {}

LumMenu::~LumMenu()
{
    Running().removeAll(this);
}

QAction* LumMenu::exec(const QPoint& pos, QAction* pAt)
{
    // The menu may be deleted during its run. Then no member may be touched and the picked action
    // may be gone too, so null is returned; the destructor has already cleaned the list.
    QPointer<LumMenu> pSelf(this);
    Running().append(this);
    QAction* pPicked = Hook() ? Hook()(this, pos) : QMenu::exec(pos, pAt);
    if (!pSelf)
        return nullptr;
    Running().removeAll(this);
    return pPicked;
}

void LumMenu::SetExecHook(ExecHook fnHook)
{
    Hook() = std::move(fnHook);
}

QList<LumMenu::Entry_t> LumMenu::Entries(const QMenu* pMenu)
{
    QList<Entry_t> listEntries;
    if (!pMenu)
        return listEntries;
    for (const QAction* pAction : pMenu->actions()) {
        Entry_t entry;
        entry.strText = pAction->text();
        entry.varData = pAction->data();
        entry.bSeparator = pAction->isSeparator();
        entry.bEnabled = pAction->isEnabled();
        entry.bCheckable = pAction->isCheckable();
        entry.bChecked = pAction->isChecked();
        entry.bHasIcon = !pAction->icon().isNull();
        // An entry without a sub-menu passes null here, which yields an empty list and ends the
        // recursion.
        entry.listSub = Entries(pAction->menu());
        listEntries.append(entry);
    }
    return listEntries;
}

QAction* LumMenu::FindAction(const QMenu* pMenu, int iCode)
{
    if (!pMenu)
        return nullptr;
    for (QAction* pAction : pMenu->actions()) {
        bool bOk = false;
        // toInt gives 0 for an action without data, so without bOk a search for code 0 would match
        // plain entries. An action that opens a sub-menu is not returned itself, only searched.
        if (pAction->data().toInt(&bOk) == iCode && bOk && !pAction->menu())
            return pAction;
        if (QAction* pSub = FindAction(pAction->menu(), iCode))
            return pSub;
    }
    return nullptr;
}

QAction* LumMenu::FindAction(const QMenu* pMenu, const QString& strText)
{
    if (!pMenu)
        return nullptr;
    for (QAction* pAction : pMenu->actions()) {
        // Here a sub-menu's own action can match, before its contents. The comparison is exact,
        // mnemonic included: "Open" does not find "&Open".
        if (pAction->text() == strText)
            return pAction;
        if (QAction* pSub = FindAction(pAction->menu(), strText))
            return pSub;
    }
    return nullptr;
}

QList<LumMenu*> LumMenu::RunningMenus()
{
    return Running();
}

} // namespace LumGUI

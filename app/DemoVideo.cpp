/*
 * Puts the page's video grid on screen and opens the camera of the first door in the group tree by
 * driving the page's own widgets, which are looked up by class or object name. Start shows the
 * grid at once but leaves the double-click to a timer 500 ms later, so the camera is asked for
 * only once the event loop runs. A missing page, tree or door ends the attempt without a message,
 * and the caller learns the outcome by polling CameraOpen.
 */
#include "DemoVideo.h"

#include "SysCommon/QRealPlayCtrl.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QMetaObject>
#include <QModelIndex>
#include <QTimer>
#include <QTreeView>
#include <QWidget>

namespace {

// Tree item roles and node kind of the host's trees.
constexpr int k_iRoleNodeType = 1058;
constexpr int k_iNodeChannel = 3;
constexpr int k_iRoleUnitType = 1070;
constexpr int k_iUnitDoor = 6;

// Searches depth-first in row order: an item is tested before its children, and its whole subtree
// before the next sibling. An invalid index means that no door was found.
QModelIndex FirstDoor(const QAbstractItemModel* pModel, const QModelIndex& parent)
{
    for (int i = 0; i < pModel->rowCount(parent); ++i) {
        const QModelIndex index = pModel->index(i, 0, parent);
        if (index.data(k_iRoleNodeType).toInt() == k_iNodeChannel &&
            index.data(k_iRoleUnitType).toInt() == k_iUnitDoor)
            return index;
        const QModelIndex found = FirstDoor(pModel, index);
        if (found.isValid())
            return found;
    }
    return QModelIndex();
}

QWidget* FindByClass(QWidget* pRoot, const char* szClass)
{
    for (QWidget* p : pRoot->findChildren<QWidget*>())
        if (p->inherits(szClass))
            return p;
    return nullptr;
}

} // namespace

namespace DemoVideo {

QWidget* FindPage(QWidget* pRoot)
{
    return FindByClass(pRoot, "ACSMainControl");
}

void ShowView(QWidget* pPage)
{
    if (QWidget* pOperate = pPage->findChild<QWidget*>(QStringLiteral("wgtOperate")))
        pOperate->show();
    // As the operator would: the View button checks itself and clears "List".
    auto* pView = pPage->findChild<QAbstractButton*>(QStringLiteral("btnWindow"));
    if (pView && !pView->isChecked())
        pView->click();
}

bool CameraOpen(QWidget* pRoot)
{
    auto* pGrid = pRoot->findChild<QRealPlayCtrl*>();
    Play_Wnd_Info stuInfo;
    // iPlayState is read only after the call has returned 0; a missing grid counts as not open.
    return pGrid && pGrid->GetWndInfoByIndex(0, stuInfo) == 0 && stuInfo.iPlayState == 1;
}

void Start(QWidget* pRoot)
{
    QWidget* pPage = FindPage(pRoot);
    if (!pPage)
        return;
    ShowView(pPage);
    // The trees fill once the page has read the site.
    QTimer::singleShot(500, pPage, [pPage] {
        auto* pTree = qobject_cast<QTreeView*>(FindByClass(pPage, "KorvComponent::GroupTreeCtrl"));
        if (!pTree || !pTree->model())
            return;
        const QModelIndex door = FirstDoor(pTree->model(), QModelIndex());
        if (door.isValid())
            QMetaObject::invokeMethod(pTree, "SignalDblClicked", Q_ARG(QModelIndex, door));
    });
}

} // namespace DemoVideo

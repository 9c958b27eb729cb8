#pragma once

// What the tree-menu tests share: a page over a small site that a test may destroy at any
// moment, and scripts that answer the page's menus, boxes and dialogs for the operator.

#include "tree_site_util.h"

#include "ACSMainControl/ACSMainControl.h"
#include "ACSMainControl/DeviceDetailedInfo.h"
#include "KorvComponent/GroupTreeCtrl.h"
#include "KorvComponent/RegionTreeCtrl.h"
#include "KorvModel/GroupTreeModel.h"
#include "KorvModel/RegionTreeModel.h"
#include "KorvModel/TreeItemRoles.h"
#include "LumGUI/LumMenu.h"
#include "LumGUI/LumMessageBox.h"
#include "UICommonMdl/TarnAddGroup.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QStandardItem>
#include <QStandardItemModel>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <memory>

namespace TreeMenuTest {

// Answers every menu the page runs: records its entries as "text|code|on/off", runs fnInside
// (inside the menu's run, where the world may change), then picks iPick (0: closes it).
class MenuScript
{
public:
    MenuScript()
    {
        LumGUI::LumMenu::SetExecHook([this](LumGUI::LumMenu* pMenu, const QPoint&) -> QAction* {
            QPointer<LumGUI::LumMenu> pGuard(pMenu);
            QStringList listEntries;
            for (const LumGUI::LumMenu::Entry_t& stuEntry : LumGUI::LumMenu::Entries(pMenu))
                listEntries << QStringLiteral("%1|%2|%3")
                                   .arg(stuEntry.strText)
                                   .arg(stuEntry.varData.toInt())
                                   .arg(stuEntry.bEnabled ? "on" : "off");
            listMenus << listEntries;
            if (fnInside)
                fnInside();
            if (!pGuard || iPick == 0)
                return nullptr;
            return LumGUI::LumMenu::FindAction(pGuard, iPick);
        });
    }
    ~MenuScript() { LumGUI::LumMenu::SetExecHook(nullptr); }
    MenuScript(const MenuScript&) = delete;
    MenuScript& operator=(const MenuScript&) = delete;

    QList<QStringList> listMenus;
    int iPick = 0;
    std::function<void()> fnInside;
};

// Answers ShowInformation: records "text|buttons", runs fnInside, answers iAnswer.
class BoxScript
{
public:
    BoxScript()
    {
        LumGUI::LumMessageBox::SetAnswerHook(
            [this](const QString&, const QString& strText, int iButtons) {
                listAsked << QStringLiteral("%1|%2").arg(strText).arg(iButtons);
                if (fnInside)
                    fnInside();
                return iAnswer;
            });
    }
    ~BoxScript() { LumGUI::LumMessageBox::SetAnswerHook(nullptr); }
    BoxScript(const BoxScript&) = delete;
    BoxScript& operator=(const BoxScript&) = delete;

    QStringList listAsked;
    int iAnswer = LumGUI::LumMessageBox::BUTTON_OK;
    std::function<void()> fnInside;
};

// Answers the new-folder dialog: records "type,parent" and lets fnRun act for the operator
// (closing with Rejected when unset).
class AddGroupScript
{
public:
    AddGroupScript()
    {
        UICommonMdl::TarnAddGroup::SetExecHook([this](UICommonMdl::TarnAddGroup* pDialog) {
            listOpened << QStringLiteral("%1,%2")
                              .arg(int(pDialog->GetGroupType()))
                              .arg(pDialog->GetParentGroupID());
            return fnRun ? fnRun(pDialog) : int(QDialog::Rejected);
        });
    }
    ~AddGroupScript() { UICommonMdl::TarnAddGroup::SetExecHook(nullptr); }
    AddGroupScript(const AddGroupScript&) = delete;
    AddGroupScript& operator=(const AddGroupScript&) = delete;

    QStringList listOpened;
    std::function<int(UICommonMdl::TarnAddGroup*)> fnRun;
};

// Drives the details dialog's modal run from a timer inside it: reads what it shows, then
// closes it. A watchdog closes whatever modal widget is left after a while and says so.
class DetailsCloser : public QObject
{
public:
    DetailsCloser()
    {
        m_timer.setInterval(5);
        connect(&m_timer, &QTimer::timeout, this, [this] {
            auto* pDialog = qobject_cast<DeviceDetailedInfo*>(QApplication::activeModalWidget());
            if (!pDialog)
                return;
            listShown << Shown(pDialog);
            if (fnInside)
                fnInside(pDialog);
            else
                pDialog->reject();
        });
        m_timer.start();
        m_watchdog.setSingleShot(true);
        connect(&m_watchdog, &QTimer::timeout, this, [this] {
            bWatchdogFired = true;
            if (QWidget* pModal = QApplication::activeModalWidget())
                pModal->close();
        });
        m_watchdog.start(20000);
    }

    // "title|ip|type|model|channels|state|serial|version|visible rows|format", the labels as
    // the operator sees them.
    static QString Shown(DeviceDetailedInfo* pDialog)
    {
        QStringList list;
        for (const char* szName :
             {"labelTitle", "labelIP", "labelType", "labelModel", "labelChannel", "labelState",
              "labelSerialNum", "labelVersionNum"})
            list << pDialog->findChild<QLabel*>(QLatin1String(szName))->text();
        int nVisible = 0;
        for (QLabel* pLabel : pDialog->findChildren<QLabel*>()) {
            if (pLabel->objectName().startsWith(QLatin1String("label_")) ||
                pLabel->objectName() == QLatin1String("label"))
                nVisible += pLabel->isVisibleTo(pDialog) ? 1 : 0;
        }
        list << QString::number(nVisible);
        return list.join(QLatin1Char('|'));
    }

    QStringList listShown;
    std::function<void(DeviceDetailedInfo*)> fnInside;
    bool bWatchdogFired = false;

private:
    QTimer m_timer;
    QTimer m_watchdog;
};

// The site of the menu tests: the tree site with an empty group below "Others", a top-level
// group holding only an e-map, one holding only an empty sub-group, an empty top-level region
// and a second e-map.
inline Sim::SimSiteData_t MenuSite()
{
    Sim::SimSiteData_t stuSite = TreeSite::MakeSite();
    stuSite.vecGroups.push_back(TreeSite::Folder(4, 3, "Empty", {}));
    Sim::SimFolder_t stuMaps = TreeSite::Folder(5, -1, "Maps", {});
    stuMaps.vecEmapIDs = {2};
    stuSite.vecGroups.push_back(stuMaps);
    stuSite.vecGroups.push_back(TreeSite::Folder(6, -1, "Outer", {}));
    stuSite.vecGroups.push_back(TreeSite::Folder(7, 6, "Inner", {}));
    stuSite.vecRegions.push_back(TreeSite::Folder(4, -1, "Spare", {}));
    Sim::SimEmap_t stuMap;
    stuMap.iID = 2;
    stuMap.strName = "Roof";
    stuSite.vecEmaps.push_back(stuMap);
    return stuSite;
}

// The host's services over a site, and a page on the heap that a test may delete at any time
// (QPointer tells whether it still lives). fnBeforePage may take services out of the host table
// before the page copies it.
class Console
{
public:
    explicit Console(Sim::SimSiteData_t stuSite = MenuSite(),
                     const std::function<void()>& fnBeforePage = nullptr)
        : host(std::move(stuSite))
    {
        if (fnBeforePage)
            fnBeforePage();
        pPage = new ACSMainControl;
        pPage->resize(1200, 800);
        pPage->Init(&host.Managers());
    }
    ~Console() { delete pPage.data(); }
    Console(const Console&) = delete;
    Console& operator=(const Console&) = delete;

    KorvComponent::DeviceTreeCtrl* Tree(bool bRegion) const
    {
        return bRegion ? static_cast<KorvComponent::DeviceTreeCtrl*>(pPage->RegionTreeCtrl())
                       : static_cast<KorvComponent::DeviceTreeCtrl*>(pPage->GroupTreeCtrl());
    }
    KorvModel::DeviceTreeModel* Model(bool bRegion) const
    {
        return qobject_cast<KorvModel::DeviceTreeModel*>(Tree(bRegion)->model());
    }
    QStandardItem* Node(bool bRegion, int iKind, qlonglong iID) const
    {
        return Model(bRegion)->GetItem(iKind, iID);
    }
    // The sub-controller node of that number below the device's node.
    QStandardItem* SubControl(qlonglong iDevice, int iNumber) const
    {
        QStandardItem* pDevice = Node(false, TREE_NODE_DEVICE, iDevice);
        for (int i = 0; pDevice && i < pDevice->rowCount(); ++i) {
            if (pDevice->child(i)->data(TREE_ROLE_NODE_TYPE).toInt() == TREE_NODE_SUBCONTROL &&
                pDevice->child(i)->data(TREE_ROLE_NUMBER).toInt() == iNumber)
                return pDevice->child(i);
        }
        return nullptr;
    }
    // The first node with that text, searching the whole tree.
    QStandardItem* NodeByText(bool bRegion, const QString& strText) const
    {
        QStandardItemModel* pModel = Model(bRegion);
        const QModelIndexList list = pModel->match(pModel->index(0, 0), Qt::DisplayRole, strText, 1,
                                                   Qt::MatchExactly | Qt::MatchRecursive);
        return list.isEmpty() ? nullptr : pModel->itemFromIndex(list.first());
    }
    Sim::SimDeviceManager* Devices() const { return host.Devices(); }
    Sim::SimACSLogicManager* Logic() const { return host.Site()->LogicManager(); }

    TreeSite::Host host;
    QPointer<ACSMainControl> pPage;
};

} // namespace TreeMenuTest

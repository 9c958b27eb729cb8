/*
 * Exercises the right-click menus of the console's group and region trees, and the creation,
 * deletion, renaming and detail dialogs behind them. A test builds a Console from site data,
 * changes the simulated host as its row asks, calls the page and compares what happened with an
 * expected log. Script objects answer the menus, boxes and dialogs, so they must exist before the
 * call that opens one. The simulated device manager and logic service record their calls; those
 * records are cleared after the setup where its calls would blur the log. Host messages reach the
 * page from another thread, hence the waiting checks after a host change.
 */
#include "tree_menu_util.h"

#include "ACSMainControl/TreeMenuRules.h"
#include "LumGUI/LumMessageNotify.h"
#include "LumGUI/LumSingleton.h"
#include "SysCommon/QSystem.h"
#include "sim/EmapFiles.h"
#include "sim/SimACSLogicManager.h"
#include "sim/SimTreeModelExpand.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextCodec>
#include <QtTest>
#include <map>

using namespace TreeMenuTest;
using namespace TreeMenuRules;

namespace {

// The button masks are part of the expected text of a box, so a question that turns into a mere
// notice, or the reverse, fails even when its words stay the same.
const int kOkCancel = LumGUI::LumMessageBox::BUTTON_OK | LumGUI::LumMessageBox::BUTTON_CANCEL;
const int kClose = LumGUI::LumMessageBox::BUTTON_CLOSE;

// Builds the text under which BoxScript lists a box it was asked: the message, a bar and the
// button mask.
QString Box(const char* szText, int iButtons)
{
    return QStringLiteral("%1|%2").arg(QLatin1String(szText)).arg(iButtons);
}

// The calls of the host's services that the menus' actions make, in order.
QStringList HostCalls(const Console& c)
{
    // Only calls that change or command something are kept. Other recorded calls are dropped, so a
    // page may read more or less often without breaking the expected logs.
    static const QStringList listNames{"RestartDevice",
                                       "CreateGroup",
                                       "CreateRegion",
                                       "RemoveGroup",
                                       "RemoveRegion",
                                       "RemoveEmap",
                                       "OpenDoor",
                                       "CloseDoor",
                                       "AddUnmonitoredDevice",
                                       "RemoveUnmonitoredDevice",
                                       "SetSubControlName"};
    QStringList list;
    // The device manager's calls come first, then the logic service's. The order is true within
    // each service, but it says nothing about the order between the two.
    for (const QStringList& listCalls : {c.Devices()->Calls(), c.Logic()->Calls()}) {
        for (const QString& strCall : listCalls) {
            // Compares the part before the bracket as a whole name, so "OpenDoor(1,1)" is looked
            // up as "OpenDoor".
            if (listNames.contains(strCall.section(QLatin1Char('('), 0, 0)))
                list << strCall;
        }
    }
    return list;
}

// The text of the node whose in-place editor is open in that tree, empty when none.
QString EditedText(KorvComponent::DeviceTreeCtrl* pTree)
{
    // Visibility is asked relative to the tree, so an open editor is found even in tests that
    // never show the page, while a hidden line edit is passed over.
    for (QLineEdit* pEditor : pTree->viewport()->findChildren<QLineEdit*>()) {
        if (pEditor->isVisibleTo(pTree))
            return pEditor->text();
    }
    return QString();
}

// The notification store is a singleton that outlives each test, so what one row left there must
// be dropped before the next one reads it.
void ClearNotifications()
{
    LumGUI::LumSingleton<LumGUI::LumMessageNotify>::Instance()->Clear();
}

QStringList Notifications()
{
    QStringList list;
    for (const LumGUI::LumMessageNotify::Entry& stuEntry :
         LumGUI::LumSingleton<LumGUI::LumMessageNotify>::Instance()->Entries())
        list << stuEntry.strText;
    return list;
}

} // namespace

// Every test builds its own Console, so a removed device or a stopped monitor never reaches the
// next row.
class TestTreeMenus : public QObject
{
    Q_OBJECT

    // Node of a row: kind -1 is a click beside the nodes, TREE_NODE_SUBCONTROL picks the
    // sub-controller of that number below device id.
    static QModelIndex IndexOf(const Console& c, bool bRegion, int iKind, qlonglong iID,
                               int iNumber)
    {
        if (iKind < 0)
            return QModelIndex();
        // The kind is taken as a sub-controller in the group tree only. In the region tree the
        // same value goes to Node(), and the number is then ignored.
        QStandardItem* pItem = iKind == TREE_NODE_SUBCONTROL && !bRegion
                                   ? c.SubControl(iID, iNumber)
                                   : c.Node(bRegion, iKind, iID);
        // A node that is not found gives the same invalid index as a click beside the nodes. Tests
        // that name a node therefore check the index first, or they would silently test the title
        // menu.
        return pItem ? pItem->index() : QModelIndex();
    }
    // Calls the page's click handler directly, so the page need not be shown.
    // rightClickOnTheTree() covers the way from a real mouse event to this handler.
    static void RightClick(Console& c, bool bRegion, const QModelIndex& index)
    {
        if (bRegion)
            c.pPage->OnRegionTreeClick(index, 2);
        else
            c.pPage->OnGroupTreeClick(index, 2);
    }
    static int DoorContext(const Console& c) { return c.pPage->m_iDoorCommandContext; }

private slots:
    // QtTest calls this before each test function and before each row of its table.
    void init() { ClearNotifications(); }

    void menus_data();
    void menus();
    void rightClickOnTheTree();
    void dispatch_data();
    void dispatch();
    void nodeChangesInNestedLoop_data();
    void nodeChangesInNestedLoop();
    void pageDestroyedInNestedLoop_data();
    void pageDestroyedInNestedLoop();
    void uniqueNames_data();
    void uniqueNames();
    void uniqueNamesFollowHost();
    void creation_data();
    void creation();
    void creationInPlaceAndRefused();
    void deletion_data();
    void deletion();
    void emapDeletion_data();
    void emapDeletion();
    void subControlRename_data();
    void subControlRename();
    void details_data();
    void details();
};

void TestTreeMenus::menus_data()
{
    QTest::addColumn<bool>("region");
    QTest::addColumn<int>("kind");
    QTest::addColumn<qlonglong>("id");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("setup");
    // Each entry reads text, code and state, as in "New Group|2|on". The codes are the ones that
    // dispatch() feeds to the page's actions.
    QTest::addColumn<QStringList>("entries"); // empty: no menu runs

    const QStringList title{"Region Tree(By Channel)|1|on", "New Group|2|on", "Sort By Type|4|on",
                            "Sort By Name|5|on"};
    // Only the state of Delete varies between the group rows, so it is the one argument; the other
    // entries are expected in every group menu.
    const auto group = [](const char* szDelete) {
        return QStringList{"New Group|2|on", "Rename|22|on",
                           QStringLiteral("Delete|23|") + szDelete, "All Open|20|on",
                           "All Close|21|on"};
    };
    const auto region = [](const char* szDelete) {
        return QStringList{"New Region|3|on", "Rename|24|on",
                           QStringLiteral("Delete|25|") + szDelete, "All Open|26|on",
                           "All Close|27|on"};
    };
    // The first entry is the one that changes with the monitoring state; the rest are reused for a
    // stopped device.
    const QStringList device{"Stop Real Time Monitor|6|on", "Show All Door|8|on",
                             "Reboot device|9|on", "Detailed Info|7|on"};
    const QStringList door{"Remote Open Door|14|on", "Remote Close Door|15|on",
                           "Change Channel Name|12|on"};

    QTest::newRow("beside the group tree's nodes") << false << -1 << 0LL << 0 << "" << title;
    QTest::newRow("beside the region tree's nodes")
        << true << -1 << 0LL << 0 << "region shown"
        << QStringList{"Device Tree(By Device)|1|on", "New Region|3|on", "Sort By Type|4|on",
                       "Sort By Name|5|on"};
    QTest::newRow("group 1 never deletable")
        << false << int(TREE_NODE_GROUP) << 1LL << 0 << "" << group("off");
    QTest::newRow("group with a member device")
        << false << int(TREE_NODE_GROUP) << 2LL << 0 << "" << group("off");
    QTest::newRow("empty group") << false << int(TREE_NODE_GROUP) << 4LL << 0 << "" << group("on");
    // The same group as in the row above, but its members cannot be read. An unknown content must
    // count as not empty, so Delete goes off.
    QTest::newRow("empty group, member read fails")
        << false << int(TREE_NODE_GROUP) << 4LL << 0 << "fail members" << group("off");
    // Delete is on here although the group holds a map. The refusal comes later: deletion()
    // expects the box that asks to empty this same group 5 first.
    QTest::newRow("group holding only an e-map")
        << false << int(TREE_NODE_GROUP) << 5LL << 0 << "" << group("on");
    QTest::newRow("group showing a sub-group")
        << false << int(TREE_NODE_GROUP) << 6LL << 0 << "" << group("off");
    QTest::newRow("region 1") << true << int(REGION_NODE_REGION) << 1LL << 0 << "" << region("off");
    QTest::newRow("region with a member door")
        << true << int(REGION_NODE_REGION) << 2LL << 0 << "" << region("off");
    QTest::newRow("empty region") << true << int(REGION_NODE_REGION) << 4LL << 0 << ""
                                  << region("on");
    QTest::newRow("empty region, member read fails")
        << true << int(REGION_NODE_REGION) << 4LL << 0 << "fail members" << region("off");
    QTest::newRow("online access device")
        << false << int(TREE_NODE_DEVICE) << 1LL << 0 << "" << device;
    // mid(1) drops the Stop entry and a Start entry takes its place. The code stays 6, since the
    // action toggles.
    QTest::newRow("device whose monitoring is stopped")
        << false << int(TREE_NODE_DEVICE) << 1LL << 0 << "stopped"
        << (QStringList{"Start Real Time Monitor|6|on"} + device.mid(1));
    // An empty list means that no menu opens at all, which is not the same as a menu with its
    // entries off.
    QTest::newRow("offline access device")
        << false << int(TREE_NODE_DEVICE) << 9LL << 0 << "" << QStringList();
    QTest::newRow("video device") << false << int(TREE_NODE_DEVICE) << 3LL << 0 << ""
                                  << QStringList();
    QTest::newRow("device type 2")
        << false << int(TREE_NODE_DEVICE) << 7LL << 0 << "" << QStringList();
    QTest::newRow("door channel") << false << int(TREE_NODE_CHANNEL) << 1601LL << 0 << "" << door;
    QTest::newRow("door channel in the region tree")
        << true << int(REGION_NODE_CHANNEL) << 1601LL << 0 << "" << door;
    // The menu keeps its shape for a camera: the door commands are shown but off, and only the
    // renaming can be chosen.
    QTest::newRow("camera of an access device: no door commands")
        << false << int(TREE_NODE_CHANNEL) << 1101LL << 0 << ""
        << QStringList{"Remote Open Door|14|off", "Remote Close Door|15|off",
                       "Change Channel Name|12|on"};
    QTest::newRow("camera of a video device")
        << false << int(TREE_NODE_CHANNEL) << 3101LL << 0 << "" << QStringList();
    QTest::newRow("door of an offline device")
        << true << int(REGION_NODE_CHANNEL) << 9601LL << 0 << "" << QStringList();
    QTest::newRow("usable sub-controller 2") << false << int(TREE_NODE_SUBCONTROL) << 6LL << 2 << ""
                                             << QStringList{"Change sub control name|16|on"};
    QTest::newRow("sub-controller 0")
        << false << int(TREE_NODE_SUBCONTROL) << 6LL << 0 << "" << QStringList();
    // The same node as in the usable row, with its sub-controller set offline first, so the state
    // and not the number makes the menu vanish.
    QTest::newRow("sub-controller 2 not usable")
        << false << int(TREE_NODE_SUBCONTROL) << 6LL << 2 << "sub offline" << QStringList();
    QTest::newRow("e-map") << false << int(TREE_NODE_EMAP) << 1LL << 0 << ""
                           << QStringList{"Edit|17|on", "Delete|18|on", "Rename|19|on"};
}

void TestTreeMenus::menus()
{
    QFETCH(bool, region);
    QFETCH(int, kind);
    QFETCH(qlonglong, id);
    QFETCH(int, number);
    QFETCH(QString, setup);
    Console c;
    if (setup == QLatin1String("region shown"))
        c.pPage->OnChangeTreeModel();
    // The read is made to fail for this folder alone, and in the kind of tree that the row is
    // about.
    if (setup == QLatin1String("fail members"))
        c.Devices()->SetFailMemberRead(region, id, true);
    if (setup == QLatin1String("stopped"))
        c.pPage->ToggleRealTimeMonitor(id);
    if (setup == QLatin1String("sub offline"))
        QVERIFY(c.host.Tree()->SetSubControlOnline(id, number, false));
    // Looked up after the setup, because an index taken earlier could belong to a node that the
    // setup has changed.
    const QModelIndex index = IndexOf(c, region, kind, id, number);
    QVERIFY(kind < 0 || index.isValid());

    // While this object lives it records each menu and answers it, so the click below returns at
    // once instead of waiting for an operator.
    MenuScript menus;
    RightClick(c, region, index);
    QFETCH(QStringList, entries);
    if (entries.isEmpty()) {
        QCOMPARE(menus.listMenus.size(), 0);
    } else {
        QCOMPARE(menus.listMenus.size(), 1);
        QCOMPARE(menus.listMenus.first(), entries);
    }
    // After the click has returned, no menu may still be running or remain as a child of the page,
    // or each click would leave one behind.
    QCOMPARE(LumGUI::LumMenu::RunningMenus().size(), 0);
    QVERIFY(c.pPage->findChildren<LumGUI::LumMenu*>().isEmpty());
    // A folder's menu hands its name to the door commands' summary lines.
    if (kind == (region ? int(REGION_NODE_REGION) : int(TREE_NODE_GROUP)))
        QCOMPARE(c.pPage->m_strMenuNodeName, index.data().toString());
}

void TestTreeMenus::rightClickOnTheTree()
{
    // The operator's right click on a node of the shown tree opens that node's menu.
    Console c;
    c.pPage->show();
    // A mouse event needs a laid-out, exposed window; before that the node's rectangle is not
    // dependable.
    QVERIFY(QTest::qWaitForWindowExposed(c.pPage));
    KorvComponent::DeviceTreeCtrl* pTree = c.Tree(false);
    const QModelIndex index = IndexOf(c, false, TREE_NODE_GROUP, 3, 0);
    // A node outside the visible part has a rectangle outside the viewport, and the click would
    // miss the tree.
    pTree->scrollTo(index);
    const QRect rcNode = pTree->visualRect(index);
    QVERIFY(rcNode.isValid());
    MenuScript menus;
    // The click goes to the viewport, since an item view takes its mouse events there and
    // visualRect() is given in its coordinates.
    QTest::mouseClick(pTree->viewport(), Qt::RightButton, Qt::NoModifier, rcNode.center());
    QCOMPARE(menus.listMenus.size(), 1);
    QCOMPARE(menus.listMenus.first().first(), QStringLiteral("New Group|2|on"));
    QCOMPARE(c.pPage->m_strMenuNodeName, QStringLiteral("Others"));
}

void TestTreeMenus::dispatch_data()
{
    QTest::addColumn<QString>("menu");
    QTest::addColumn<qlonglong>("id");
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("setup");
    // The log is ordered by kind, not by time: tree switch, creation dialogs, details, boxes,
    // sorting, editors, host calls, door context. A new row must follow that order.
    QTest::addColumn<QStringList>("log");

    QTest::newRow("title 1 switches the tree")
        << "title" << 0LL << 0 << 1 << "" << QStringList{"shown(region)"};
    QTest::newRow("title 2 new top-level group")
        << "title" << 0LL << 0 << 2 << "" << QStringList{"AddGroup(0,-1)"};
    QTest::newRow("title 3 new top-level region")
        << "title" << 0LL << 0 << 3 << "" << QStringList{"AddGroup(1,-1)"};
    // Both trees start from type 1 and top device 0, so "sort(group,1,12)" says that the type
    // stayed and the top device moved, and that the region tree was left alone.
    QTest::newRow("title 4 sorts the group tree by type")
        << "title" << 0LL << 0 << 4 << "" << QStringList{"sort(group,1,12)"};
    QTest::newRow("title 4 sorts only the shown region tree")
        << "title" << 0LL << 0 << 4 << "region shown"
        << QStringList{"shown(region)", "sort(region,1,12)"};
    QTest::newRow("title 5 sorts by name")
        << "title" << 0LL << 0 << 5 << "" << QStringList{"sort(group,0,0)"};
    // A code that the menu does not know must leave no trace, so the log is empty.
    QTest::newRow("title: unknown code") << "title" << 0LL << 0 << 99 << "" << QStringList();

    QTest::newRow("group 2 new sub-group")
        << "group" << 1LL << 0 << 2 << "" << QStringList{"AddGroup(0,1)"};
    // Members are passed as device numbers here. Device 1 has two doors and is also passed a
    // second time by dispatch(), yet each door is opened once. "context(0)" marks a command for a
    // whole folder.
    QTest::newRow("group 20 opens each device's doors once")
        << "group" << 1LL << 0 << 20 << ""
        << QStringList{"OpenDoor(1,1)", "OpenDoor(1,2)", "OpenDoor(2,1)",
                       QStringLiteral("OpenDoor(%1,1)").arg(TreeSite::kBigDevice), "context(0)"};
    QTest::newRow("group 21 closes")
        << "group" << 2LL << 0 << 21 << ""
        << QStringList{QStringLiteral("CloseDoor(%1,1)").arg(TreeSite::kBigDevice), "context(0)"};
    // With no service to send the command, the door context stays untouched too, so no "context"
    // line is expected.
    QTest::newRow("group 21 without the logic service")
        << "group" << 2LL << 0 << 21 << "no logic" << QStringList();
    QTest::newRow("group 22 renames in the group tree")
        << "group" << 1LL << 0 << 22 << "" << QStringList{"edit(group,HQ)"};
    QTest::newRow("group 23 refuses a group not empty")
        << "group" << 1LL << 0 << 23 << ""
        << QStringList{Box("Can't delete this group, please empty it first!", kClose)};
    QTest::newRow("group 23 deletes an empty group")
        << "group" << 4LL << 0 << 23 << ""
        << QStringList{Box("Are you sure to delete the group?", kOkCancel), "RemoveGroup(4)"};
    QTest::newRow("group: unknown code") << "group" << 1LL << 0 << 99 << "" << QStringList();
    QTest::newRow("region 3 new sub-region")
        << "region" << 1LL << 0 << 3 << "" << QStringList{"AddGroup(1,1)"};
    QTest::newRow("region 24 renames in the region tree")
        << "region" << 1LL << 0 << 24 << "" << QStringList{"edit(region,Campus)"};
    QTest::newRow("region 25 deletes an empty region")
        << "region" << 4LL << 0 << 25 << ""
        << QStringList{Box("Are you sure to delete the region?", kOkCancel), "RemoveRegion(4)"};
    // A region passes channel numbers, not device numbers, so one door per channel is opened, and
    // a camera among the members produces no call.
    QTest::newRow("region 26 opens its door channels, cameras skipped")
        << "region" << 1LL << 0 << 26 << ""
        << QStringList{"OpenDoor(1,1)", "OpenDoor(2,1)",
                       QStringLiteral("OpenDoor(%1,1)").arg(TreeSite::kBigDevice), "context(0)"};
    QTest::newRow("region 27 closes")
        << "region" << 2LL << 0 << 27 << ""
        << QStringList{QStringLiteral("CloseDoor(%1,1)").arg(TreeSite::kBigDevice), "context(0)"};

    QTest::newRow("device 6 stops monitoring")
        << "device" << 1LL << 0 << 6 << "" << QStringList{"AddUnmonitoredDevice(1)"};
    QTest::newRow("device 6 restarts monitoring")
        << "device" << 1LL << 0 << 6 << "stopped" << QStringList{"RemoveUnmonitoredDevice(1)"};
    QTest::newRow("device 6 without the logic service")
        << "device" << 1LL << 0 << 6 << "no logic" << QStringList();
    QTest::newRow("device 7 details")
        << "device" << 1LL << 0 << 7 << "" << QStringList{"details(Alpha)"};
    QTest::newRow("device 9 reboots after the question")
        << "device" << 1LL << 0 << 9 << ""
        << QStringList{Box("Are you sure to reboot this device?", kOkCancel), "RestartDevice(1)"};
    QTest::newRow("device 9 without the device manager")
        << "device" << 1LL << 0 << 9 << "no devices" << QStringList();

    // This row and the next choose the same channel. The editor must open in the tree that is
    // shown, even though both trees hold a node for the door.
    QTest::newRow("channel 12 renames in the group tree")
        << "channel" << 1601LL << 0 << 12 << "" << QStringList{"edit(group,Alpha door 1)"};
    QTest::newRow("channel 12 renames in the shown region tree")
        << "channel" << 1601LL << 0 << 12 << "region shown"
        << QStringList{"shown(region)", "edit(region,Alpha door 1)"};
    // A single door sets the context to 1, where the folder commands set it to 0.
    QTest::newRow("channel 14 opens one door in context 1")
        << "channel" << 1601LL << 0 << 14 << "" << QStringList{"OpenDoor(1,1)", "context(1)"};
    QTest::newRow("channel 15 closes one door in context 1")
        << "channel" << 2601LL << 0 << 15 << "" << QStringList{"CloseDoor(2,1)", "context(1)"};
    QTest::newRow("channel 14 on a camera does nothing")
        << "channel" << 1101LL << 0 << 14 << "" << QStringList();
    // The device's number comes first and the door's second: channel 6603 becomes OpenDoor(6,3).
    // Channel 6604 in the next row belongs to the same device, but no sub-controller holds it, so
    // nothing is sent.
    QTest::newRow("channel 14 on a door of a sub-controller")
        << "channel" << 6603LL << 0 << 14 << "" << QStringList{"OpenDoor(6,3)", "context(1)"};
    QTest::newRow("channel 14 on a door no sub-controller holds")
        << "channel" << 6604LL << 0 << 14 << "" << QStringList();
    QTest::newRow("channel 14 without the logic service")
        << "channel" << 1601LL << 0 << 14 << "no logic" << QStringList();
    QTest::newRow("channel 14 without the tree extension")
        << "channel" << 1601LL << 0 << 14 << "no expand" << QStringList();
    QTest::newRow("channel 14 without the device manager")
        << "channel" << 1601LL << 0 << 14 << "no devices" << QStringList();
    // "%node" is replaced in dispatch() by the text that the node shows before the action, so the
    // table need not know it.
    QTest::newRow("sub-controller 16 renames in the group tree")
        << "subcontrol" << 6LL << 2 << 16 << "" << QStringList{"edit(group,%node)"};

    QTest::newRow("e-map 17 does nothing") << "emap" << 1LL << 0 << 17 << "" << QStringList();
    QTest::newRow("e-map 18 deletes after OK")
        << "emap" << 1LL << 0 << 18 << ""
        << QStringList{Box("Are you sure to delete the map?", kOkCancel), "RemoveEmap(1)"};
    // The question is logged but no removal follows, which proves that the answer is obeyed and
    // not just asked for.
    QTest::newRow("e-map 18 kept on Cancel")
        << "emap" << 1LL << 0 << 18 << "cancel"
        << QStringList{Box("Are you sure to delete the map?", kOkCancel)};
    QTest::newRow("e-map 19 renames")
        << "emap" << 1LL << 0 << 19 << "" << QStringList{"edit(group,Floor plan)"};
}

void TestTreeMenus::dispatch()
{
    QFETCH(QString, menu);
    QFETCH(qlonglong, id);
    QFETCH(int, number);
    QFETCH(int, code);
    QFETCH(QString, setup);
    // The callback empties one entry of the global host table, which is how the page meets a
    // missing service. c.Devices() and c.Logic() are still used below in these rows, so the
    // simulators themselves stay.
    Console c(MenuSite(), [&setup] {
        if (setup == QLatin1String("no logic"))
            g_HostManagerTable.m_pACSLogicManager = nullptr;
        if (setup == QLatin1String("no devices"))
            g_HostManagerTable.m_pDeviceManager = nullptr;
        if (setup == QLatin1String("no expand"))
            g_HostManagerTable.m_pACSTreeModelExpand = nullptr;
    });
    c.pPage->show();
    QVERIFY(QTest::qWaitForWindowExposed(c.pPage));
    QStringList listLog;
    if (setup == QLatin1String("region shown")) {
        c.pPage->OnChangeTreeModel();
        // Logged by hand, because the switch happens before bShownBefore is taken and the
        // comparison after the action would not see it.
        listLog << "shown(region)";
    }
    if (setup == QLatin1String("stopped"))
        c.pPage->ToggleRealTimeMonitor(id);
    // Gives both trees the same known sorting, so that any change, also one in the wrong tree,
    // stands out afterwards.
    for (bool bRegion : {false, true}) {
        c.Tree(bRegion)->SetSortType(1);
        c.Tree(bRegion)->SetTopDevice(0);
    }
    const bool bShownBefore = c.pPage->IsRegionTreeShown();
    // Must differ from 0 and 1, the two values the expected logs contain; otherwise an action that
    // sets the context could not be told from one that leaves it.
    const int iContextBefore = 2;
    c.pPage->m_iDoorCommandContext = iContextBefore;
    // Forgets the calls that the setup made, such as the one from stopping the monitoring, so the
    // log holds the action's own calls.
    c.Devices()->ClearCalls();
    c.Logic()->ClearCalls();

    // The rows without "cancel" expect the deletion or reboot to go ahead, so the script's default
    // answer has to count as OK.
    BoxScript boxes;
    if (setup == QLatin1String("cancel"))
        boxes.iAnswer = LumGUI::LumMessageBox::BUTTON_CANCEL;
    AddGroupScript dialogs;
    DetailsCloser details;

    const bool bRegionNode = menu == QLatin1String("region");
    QString strSubText;
    if (menu == QLatin1String("title")) {
        c.pPage->OnTreeTitleMenuAction(code);
    } else if (menu == QLatin1String("group") || bRegionNode) {
        std::vector<int64_t> vecIDs;
        // The members are read through the page's own functions, and a result of 0 means that the
        // read worked. A failed read would hand an empty list to the action and make a "does
        // nothing" row pass for the wrong reason.
        QCOMPARE(bRegionNode ? c.pPage->GetMembersOfRegion(id, vecIDs)
                             : c.pPage->GetDevicesOfGroup(id, vecIDs),
                 0);
        QVector<int64_t> vecMenuIDs(vecIDs.begin(), vecIDs.end());
        // The same device reached twice is commanded once.
        if (!vecMenuIDs.isEmpty())
            vecMenuIDs.append(vecMenuIDs.first());
        const QModelIndex index = IndexOf(
            c, bRegionNode, bRegionNode ? int(REGION_NODE_REGION) : int(TREE_NODE_GROUP), id, 0);
        QVERIFY(index.isValid());
        c.pPage->OnGroupMenuAction(id, vecMenuIDs, code, index);
    } else if (menu == QLatin1String("device")) {
        c.pPage->OnDeviceMenuAction(id, code);
    } else if (menu == QLatin1String("channel")) {
        // The index must come from the shown tree, as it would after a real click; the action
        // decides from it where to open the editor.
        const bool bRegionShown = c.pPage->IsRegionTreeShown();
        const QModelIndex index =
            IndexOf(c, bRegionShown,
                    bRegionShown ? int(REGION_NODE_CHANNEL) : int(TREE_NODE_CHANNEL), id, 0);
        // Two cases may go on without a node: door 6604, which no sub-controller holds, and a page
        // without the device manager. The action then gets an invalid index and must cope with it.
        QVERIFY(index.isValid() || id == 6604 || setup == QLatin1String("no devices"));
        c.pPage->OnChannelMenuAction(id, code, index);
    } else if (menu == QLatin1String("subcontrol")) {
        QStandardItem* pSub = c.SubControl(id, number);
        QVERIFY(pSub);
        // Taken before the action, while the node is known to be there, for use in the expected
        // text.
        strSubText = pSub->text();
        c.pPage->OnChannelMenuAction(id, code, pSub->index());
    } else {
        c.pPage->OnEmapMenuAction(id, code, IndexOf(c, false, TREE_NODE_EMAP, id, 0));
    }

    if (c.pPage->IsRegionTreeShown() != bShownBefore)
        listLog
            << QStringLiteral("shown(%1)").arg(c.pPage->IsRegionTreeShown() ? "region" : "group");
    for (const QString& strOpened : dialogs.listOpened)
        listLog << QStringLiteral("AddGroup(%1)").arg(strOpened);
    // Keeps only the first field of what the dialog showed, the name; details() checks the rest.
    for (const QString& strShown : details.listShown)
        listLog << QStringLiteral("details(%1)").arg(strShown.section(QLatin1Char('|'), 0, 0));
    listLog << boxes.listAsked;
    for (bool bRegion : {false, true}) {
        KorvComponent::DeviceTreeCtrl* pTree = c.Tree(bRegion);
        // A tree is logged only when one of the two values has left its start. The line gives both
        // values, so one entry covers a change of either.
        if (pTree->GetSortType() != 1 || pTree->GetTopDevice() != 0)
            listLog << QStringLiteral("sort(%1,%2,%3)")
                           .arg(bRegion ? "region" : "group")
                           .arg(pTree->GetSortType())
                           .arg(pTree->GetTopDevice());
        const QString strEdited = EditedText(pTree);
        if (!strEdited.isEmpty())
            listLog << QStringLiteral("edit(%1,%2)").arg(bRegion ? "region" : "group", strEdited);
    }
    listLog << HostCalls(c);
    // Compared with the start value and not with 0, so a context that is set to 0 is noticed as
    // well.
    if (DoorContext(c) != iContextBefore)
        listLog << QStringLiteral("context(%1)").arg(DoorContext(c));
    QStringList listExpected;
    QFETCH(QStringList, log);
    // replace() changes the string in place and strLine is const, so it works on a copy.
    for (const QString& strLine : log)
        listExpected << QString(strLine).replace(QLatin1String("%node"), strSubText);
    // Joined into one line, so a failure shows both complete logs and not just the first entry
    // that differs.
    QCOMPARE(listLog.join(QLatin1String("; ")), listExpected.join(QLatin1String("; ")));
    QVERIFY(!details.bWatchdogFired);
}

namespace {

// What the page asked and did: dialogs opened, boxes asked, editors opened, host calls.
QStringList Outcome(const Console& c, const BoxScript& boxes, const AddGroupScript& dialogs)
{
    QStringList list;
    for (const QString& strOpened : dialogs.listOpened)
        list << QStringLiteral("AddGroup(%1)").arg(strOpened);
    list << boxes.listAsked;
    // The page can be deleted during a test, and its trees with it. The scripts and the host's
    // records are still readable then.
    if (c.pPage) {
        for (bool bRegion : {false, true}) {
            const QString strEdited = EditedText(c.Tree(bRegion));
            if (!strEdited.isEmpty())
                list << QStringLiteral("edit(%1,%2)").arg(bRegion ? "region" : "group", strEdited);
        }
    }
    return list + HostCalls(c);
}

} // namespace

void TestTreeMenus::nodeChangesInNestedLoop_data()
{
    QTest::addColumn<bool>("region");
    QTest::addColumn<int>("kind");
    QTest::addColumn<qlonglong>("id");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("change"); // what the host does while the menu or box is open
    QTest::addColumn<bool>("inBox");     // in the box that the chosen entry asks, not the menu
    // The log also holds the change itself when it is one of the calls that HostCalls() keeps. A
    // removal thus appears once, and a second one would come from the page.
    QTest::addColumn<QStringList>("log");

    // Only the host's own removal is expected: Rename must notice that the node has gone and open
    // no editor.
    QTest::newRow("group removed, then Rename")
        << false << int(TREE_NODE_GROUP) << 4LL << 22 << "remove group 4" << false
        << QStringList{"RemoveGroup(4)"};
    QTest::newRow("group removed, then New Group")
        << false << int(TREE_NODE_GROUP) << 4LL << 2 << "remove group 4" << false
        << QStringList{"RemoveGroup(4)"};
    // The node survives under another name, so the editor has to start from the current text and
    // not from the one shown when the menu opened.
    QTest::newRow("group renamed, then Rename edits the new name")
        << false << int(TREE_NODE_GROUP) << 4LL << 22 << "rename group 4" << false
        << QStringList{"edit(group,Renamed)"};
    QTest::newRow("region removed, then Delete")
        << true << int(REGION_NODE_REGION) << 4LL << 25 << "remove region 4" << false
        << QStringList{"RemoveRegion(4)"};
    // The device's removal is not among the calls that HostCalls() keeps, so an empty log means
    // that the page sent no door command.
    QTest::newRow("device removed, then Remote Open Door")
        << false << int(TREE_NODE_CHANNEL) << 1601LL << 14 << "remove device 1" << false
        << QStringList();
    // A node for the same door exists again after the rebuild, but the clicked one is gone. The
    // command is dropped and not redirected to the new node.
    QTest::newRow("tree rebuilt, then Remote Open Door")
        << false << int(TREE_NODE_CHANNEL) << 1601LL << 14 << "rebuild" << false << QStringList();
    QTest::newRow("device removed, then Reboot") << false << int(TREE_NODE_DEVICE) << 2LL << 9
                                                 << "remove device 2" << false << QStringList();
    // The question was already open when the map went, so the box is logged. The one RemoveEmap
    // comes from the host's change; after the OK the page must not send another.
    QTest::newRow("e-map removed while its box is open")
        << false << int(TREE_NODE_EMAP) << 1LL << 18 << "remove e-map 1" << true
        << QStringList{Box("Are you sure to delete the map?", kOkCancel), "RemoveEmap(1)"};
    QTest::newRow("tree rebuilt, then Change sub control name")
        << false << int(TREE_NODE_SUBCONTROL) << 6LL << 16 << "rebuild" << false << QStringList();
    QTest::newRow("e-map removed, then Delete")
        << false << int(TREE_NODE_EMAP) << 1LL << 18 << "remove e-map 1" << false
        << QStringList{"RemoveEmap(1)"};
    // The group was empty when the question was asked and is not when it is answered. No
    // RemoveGroup may follow, so the page has to look at the content again after the box closes.
    QTest::newRow("group filled while its box is open")
        << false << int(TREE_NODE_GROUP) << 4LL << 23 << "sub-group in group 4" << true
        << QStringList{Box("Are you sure to delete the group?", kOkCancel),
                       "CreateGroup(4,\"Inner\")"};
}

void TestTreeMenus::nodeChangesInNestedLoop()
{
    QFETCH(bool, region);
    QFETCH(int, kind);
    QFETCH(qlonglong, id);
    QFETCH(int, code);
    QFETCH(QString, change);
    QFETCH(bool, inBox);
    Console c;
    c.pPage->show();
    QVERIFY(QTest::qWaitForWindowExposed(c.pPage));
    if (region)
        c.pPage->OnChangeTreeModel();
    // Sub-controller 2 is the usable one.
    const QModelIndex index = IndexOf(c, region, kind, id, kind == TREE_NODE_SUBCONTROL ? 2 : 0);
    QVERIFY(index.isValid());
    c.Devices()->ClearCalls();
    c.Logic()->ClearCalls();

    // The host's message reaches the trees from its own thread while the loop runs.
    bool bChanged = false;
    // Runs inside the menu's or the box's loop. Waiting lets events through until the tree has
    // taken the change, so the page resumes with the node really altered. bChanged stays false
    // when the wait runs out or the loop never opens.
    const auto fnChange = [&] {
        Sim::SimDeviceManager* pDevices = c.Devices();
        if (change == QLatin1String("remove group 4")) {
            pDevices->RemoveGroup(4);
            bChanged = QTest::qWaitFor([&] { return !c.Node(false, TREE_NODE_GROUP, 4); });
        } else if (change == QLatin1String("rename group 4")) {
            pDevices->SetGroupName(4, "Renamed");
            bChanged = QTest::qWaitFor([&] {
                QStandardItem* pNode = c.Node(false, TREE_NODE_GROUP, 4);
                return pNode && pNode->text() == QLatin1String("Renamed");
            });
        } else if (change == QLatin1String("remove region 4")) {
            pDevices->RemoveRegion(4);
            bChanged = QTest::qWaitFor([&] { return !c.Node(true, REGION_NODE_REGION, 4); });
        } else if (change.startsWith(QLatin1String("remove device"))) {
            // Takes the text from the third word on: "remove device 2" gives 2.
            const qlonglong iDevice = change.section(QLatin1Char(' '), 2).toLongLong();
            // The host rebuilds its trees once the device has gone.
            pDevices->RemoveDevice(iDevice);
            c.Model(false)->Refresh();
            bChanged = !c.Node(false, TREE_NODE_DEVICE, iDevice);
        } else if (change == QLatin1String("rebuild")) {
            // The door is still there, but not the node the operator clicked.
            c.Model(false)->Refresh();
            // Checks that the door has a node again; without one the row would only repeat the
            // case of a removed device.
            bChanged = c.Node(false, TREE_NODE_CHANNEL, 1601) != nullptr;
        } else if (change == QLatin1String("remove e-map 1")) {
            pDevices->RemoveEmap(1);
            bChanged = QTest::qWaitFor([&] { return !c.Node(false, TREE_NODE_EMAP, 1); });
        } else if (change == QLatin1String("sub-group in group 4")) {
            pDevices->CreateGroup(4, "Inner");
            bChanged = QTest::qWaitFor([&] { return c.NodeByText(false, "Inner") != nullptr; });
        }
    };
    MenuScript menus;
    BoxScript boxes;
    AddGroupScript dialogs;
    // The menu is answered with this code in every row. The change runs while the menu is open, or
    // in the following box when inBox is set.
    menus.iPick = code;
    (inBox ? boxes.fnInside : menus.fnInside) = fnChange;
    RightClick(c, region, index);
    // Comes before the log is compared: a change that never took place could otherwise leave a
    // matching log.
    QVERIFY(bChanged);
    QCOMPARE(menus.listMenus.size(), 1);
    QFETCH(QStringList, log);
    QCOMPARE(Outcome(c, boxes, dialogs).join(QLatin1String("; ")), log.join(QLatin1String("; ")));
}

void TestTreeMenus::pageDestroyedInNestedLoop_data()
{
    QTest::addColumn<bool>("region");
    QTest::addColumn<int>("kind"); // -1: beside the nodes; -2: the host refuses a creation
    QTest::addColumn<qlonglong>("id");
    QTest::addColumn<int>("number");
    // With 0 the click opens a real menu and the page is deleted during its run. With a code the
    // menu is answered by the script, and the loop under test is the box or dialog that follows.
    QTest::addColumn<int>("pick"); // 0: the menu's own run is the loop

    QTest::newRow("title menu") << false << -1 << 0LL << 0 << 0;
    QTest::newRow("group menu") << false << int(TREE_NODE_GROUP) << 4LL << 0 << 0;
    QTest::newRow("region menu") << true << int(REGION_NODE_REGION) << 4LL << 0 << 0;
    QTest::newRow("device menu") << false << int(TREE_NODE_DEVICE) << 1LL << 0 << 0;
    QTest::newRow("channel menu") << false << int(TREE_NODE_CHANNEL) << 1601LL << 0 << 0;
    QTest::newRow("sub-controller menu") << false << int(TREE_NODE_SUBCONTROL) << 6LL << 2 << 0;
    QTest::newRow("e-map menu") << false << int(TREE_NODE_EMAP) << 1LL << 0 << 0;
    QTest::newRow("e-map delete box") << false << int(TREE_NODE_EMAP) << 1LL << 0 << 18;
    QTest::newRow("group delete box") << false << int(TREE_NODE_GROUP) << 4LL << 0 << 23;
    // Group 5 holds a map, so this entry leads to the refusal box, while group 4 in the row above
    // leads to the question.
    QTest::newRow("group refusal box") << false << int(TREE_NODE_GROUP) << 5LL << 0 << 23;
    QTest::newRow("reboot box") << false << int(TREE_NODE_DEVICE) << 1LL << 0 << 9;
    QTest::newRow("new group dialog") << false << int(TREE_NODE_GROUP) << 1LL << 0 << 2;
    QTest::newRow("new top-level region dialog") << true << -1 << 0LL << 0 << 3;
    QTest::newRow("details dialog") << false << int(TREE_NODE_DEVICE) << 1LL << 0 << 7;
    QTest::newRow("creation failed box") << false << -2 << 0LL << 0 << 0;
}

void TestTreeMenus::pageDestroyedInNestedLoop()
{
    QFETCH(bool, region);
    QFETCH(int, kind);
    QFETCH(qlonglong, id);
    QFETCH(int, number);
    QFETCH(int, pick);
    Console c;
    c.pPage->show();
    QVERIFY(QTest::qWaitForWindowExposed(c.pPage));
    if (region)
        c.pPage->OnChangeTreeModel();
    const QModelIndex index = IndexOf(c, region, kind, id, number);
    QVERIFY(kind < 0 || index.isValid());

    // Menus, boxes and dialogs run for real; the page goes from a timer inside their loop.
    std::unique_ptr<MenuScript> pMenus;
    // Created only for rows with a code, because its presence takes the place of the menu's own
    // run, which the other rows need.
    if (pick != 0) {
        pMenus = std::make_unique<MenuScript>();
        pMenus->iPick = pick;
    }
    bool bInLoop = false;
    QTimer destroyer;
    destroyer.setInterval(5);
    // Polls every 5 ms, since the moment the loop opens is not known. It acts only once a menu
    // runs or a modal window is up, and c.pPage is null after the deletion, so the page is not
    // deleted twice.
    QObject::connect(&destroyer, &QTimer::timeout, [&] {
        const bool bMenu = !LumGUI::LumMenu::RunningMenus().isEmpty();
        const bool bModal = QApplication::activeModalWidget() != nullptr;
        if (c.pPage && (bMenu || bModal)) {
            bInLoop = true;
            delete c.pPage.data();
        }
    });
    destroyer.start();
    QTimer watchdog;
    // If the page's deletion does not end the loop, this closes what is open after 20 seconds, so
    // the test fails with a result instead of hanging.
    watchdog.setSingleShot(true);
    bool bWatchdog = false;
    QObject::connect(&watchdog, &QTimer::timeout, [&] {
        bWatchdog = true;
        for (LumGUI::LumMenu* pMenu : LumGUI::LumMenu::RunningMenus())
            pMenu->close();
        if (QWidget* pModal = QApplication::activeModalWidget())
            pModal->close();
    });
    watchdog.start(20000);

    // Reports a refused creation straight to the page, which opens its failure box without a host
    // or a dialog.
    if (kind == -2)
        c.pPage->OnSignalCreactGroup(false);
    else
        RightClick(c, region, index);
    QVERIFY(!bWatchdog);
    // Shows that the page went from inside a loop. If no loop had opened, the timer would never
    // have fired its deletion, and the checks below would say little about nested runs.
    QVERIFY(bInLoop);
    QVERIFY(!c.pPage);
    // Menus, boxes and the creation dialog must go with the page, or they would live on with
    // nobody to end them.
    QCOMPARE(LumGUI::LumMenu::RunningMenus().size(), 0);
    QCOMPARE(LumGUI::LumMessageBox::OpenBoxes().size(), 0);
    QCOMPARE(UICommonMdl::TarnAddGroup::LiveCount(), 0);
}

void TestTreeMenus::uniqueNames_data()
{
    QTest::addColumn<bool>("region");
    QTest::addColumn<QString>("call"); // "unique": the rule for a new child of id; "in": below id
    QTest::addColumn<qlonglong>("id");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("setup");
    QTest::addColumn<bool>("unique");

    // Folders: North (10) with Lobby (12) and Lobby's Deep (13); South (11) with Hall (14).
    for (bool bRegion : {false, true}) {
        const char* szTree = bRegion ? "region: " : "group: ";
        // The return type is spelled out, because a lambda would otherwise return a QTestData by
        // value and not the row that << has to fill.
        const auto row = [szTree](const char* szName) -> QTestData& {
            return QTest::newRow(qPrintable(QLatin1String(szTree) + QLatin1String(szName)));
        };
        // At the top level only the other top-level names, North and South, count. Lobby lies
        // below North and does not clash.
        row("top-level Lobby") << bRegion << "unique" << -1LL << "Lobby"
                               << "" << true;
        row("top-level North") << bRegion << "unique" << -1LL << "North"
                               << "" << false;
        row("top-level lower case") << bRegion << "unique" << -1LL << "north"
                                    << "" << true;
        row("top-level trailing blank") << bRegion << "unique" << -1LL << "North "
                                        << "" << true;
        // Below North the name must differ from North itself and from everything under it, so
        // North, Lobby and Deep are refused. South and its Hall belong to another branch and may
        // be repeated.
        row("below North: North") << bRegion << "unique" << 10LL << "North"
                                  << "" << false;
        row("below North: Lobby") << bRegion << "unique" << 10LL << "Lobby"
                                  << "" << false;
        row("below North: Deep") << bRegion << "unique" << 10LL << "Deep"
                                 << "" << false;
        row("below North: South") << bRegion << "unique" << 10LL << "South"
                                  << "" << true;
        row("below North: Hall of South") << bRegion << "unique" << 10LL << "Hall"
                                          << "" << true;
        // Below Deep the names on the way up count too: the walk goes from 13 to 12 to 10 and
        // meets Lobby and North. Case matters here as well, so LOBBY is accepted.
        row("below Deep: Lobby") << bRegion << "unique" << 13LL << "Lobby"
                                 << "" << false;
        row("below Deep: North") << bRegion << "unique" << 13LL << "North"
                                 << "" << false;
        row("below Deep: upper case") << bRegion << "unique" << 13LL << "LOBBY"
                                      << "" << true;
        // Folder 12 gets the parent 77, which does not exist. The walk up from 13 ends at 12 and
        // never reaches North, so the name counts as unique.
        row("broken chain: unique") << bRegion << "unique" << 13LL << "North"
                                    << "broken" << true;
        // Folder 10 gets the parent 13, which closes the circle 13, 12, 10, 13. The walk has to
        // end, and the expected answer is unique, even for Lobby, which lies in the circle.
        row("circle up: unique") << bRegion << "unique" << 13LL << "Lobby"
                                 << "circle" << true;
        // Downwards a circle must not hide a match: Deep is found below 12. The next row looks for
        // a name that is nowhere, so that walk must end without a match.
        row("circle down: found") << bRegion << "in" << 12LL << "Deep"
                                  << "circle" << false;
        row("circle down: not found") << bRegion << "in" << 12LL << "Nowhere"
                                      << "circle" << true;
        // A folder that does not exist has no names below it, so nothing can clash.
        row("unknown folder") << bRegion << "in" << 99LL << "North"
                              << "" << true;
    }
}

void TestTreeMenus::uniqueNames()
{
    QFETCH(bool, region);
    QFETCH(QString, call);
    QFETCH(qlonglong, id);
    QFETCH(QString, name);
    QFETCH(QString, setup);
    Sim::SimSiteData_t stuSite = TreeSite::MakeSite();
    const std::vector<Sim::SimFolder_t> vecFolders{
        TreeSite::Folder(10, -1, "North", {}), TreeSite::Folder(11, -1, "South", {}),
        TreeSite::Folder(12, 10, "Lobby", {}), TreeSite::Folder(13, 12, "Deep", {}),
        TreeSite::Folder(14, 11, "Hall", {})};
    (region ? stuSite.vecRegions : stuSite.vecGroups) = vecFolders;
    Console c(stuSite);
    // The broken links are forced into the running simulator after the page exists, since the site
    // itself is built with a sound tree.
    if (setup == QLatin1String("broken"))
        QVERIFY(c.Devices()->ForceFolderParent(region, 12, 77));
    if (setup == QLatin1String("circle"))
        QVERIFY(c.Devices()->ForceFolderParent(region, 10, 13));
    bool bUnique = false;
    // "unique" calls the full rule for a new child, and "in" calls only the part that searches
    // below a folder.
    if (call == QLatin1String("unique"))
        bUnique =
            region ? c.pPage->IsRegionNameUnique(id, name) : c.pPage->IsGroupNameUnique(id, name);
    else
        bUnique = region ? c.pPage->IsNameUniqueInRegion(id, name)
                         : c.pPage->IsNameUniqueInGroup(id, name);
    QTEST(bUnique, "unique");
}

void TestTreeMenus::uniqueNamesFollowHost()
{
    // Another client changes the folders; the host tells the page from its own thread.
    Console c;
    // Fixes the starting point: Gate is free and Wing is taken, so the later changes of these
    // answers can only come from the host.
    QVERIFY(c.pPage->IsGroupNameUnique(1, QStringLiteral("Gate")));
    QVERIFY(!c.pPage->IsGroupNameUnique(1, QStringLiteral("Wing")));
    QVERIFY(c.pPage->IsRegionNameUnique(-1, QStringLiteral("Gate")));
    QCOMPARE(c.Devices()->CreateGroup(2, "Gate"), 0);
    // The host's message arrives from another thread, so the check is repeated until the page has
    // taken it in.
    QTRY_VERIFY(!c.pPage->IsGroupNameUnique(1, QStringLiteral("Gate")));
    QCOMPARE(c.Devices()->SetGroupName(2, "West"), 0);
    QTRY_VERIFY(c.pPage->IsGroupNameUnique(1, QStringLiteral("Wing")));
    // Needs no waiting: the rename that freed Wing has just been seen, and the same change brought
    // West.
    QVERIFY(!c.pPage->IsGroupNameUnique(1, QStringLiteral("West")));
    QCOMPARE(c.Devices()->CreateRegion(-1, "Gate"), 0);
    QTRY_VERIFY(!c.pPage->IsRegionNameUnique(-1, QStringLiteral("Gate")));
    QCOMPARE(c.Devices()->RemoveRegion(4), 0);
    QTRY_VERIFY(c.pPage->IsRegionNameUnique(-1, QStringLiteral("Spare")));
}

void TestTreeMenus::creation_data()
{
    QTest::addColumn<bool>("region");
    QTest::addColumn<qlonglong>("parent");
    QTest::addColumn<QStringList>("steps"); // "name:X", "ok", "save", "cancel"
    QTest::addColumn<QStringList>("log");
    QTest::addColumn<QStringList>("notes");
    // The name the page remembers afterwards: the last one confirmed with OK, even if it was
    // refused, and empty when the dialog ended with Cancel.
    QTest::addColumn<QString>("lastName");

    const QString kDupGroup = QStringLiteral("Duplicate Group name, failed to create!");
    const QString kDupRegion = QStringLiteral("Duplicate Region name, failed to create!");
    QTest::newRow("top-level group confirmed")
        << false << -1LL << QStringList{"name:Gate", "ok"}
        << QStringList{"AddGroup(0,-1)", "CreateGroup(-1,\"Gate\")"} << QStringList() << "Gate";
    QTest::newRow("sub-group confirmed")
        << false << 2LL << QStringList{"name:Gate", "ok"}
        << QStringList{"AddGroup(0,2)", "CreateGroup(2,\"Gate\")"} << QStringList() << "Gate";
    QTest::newRow("cancelled") << false << 1LL << QStringList{"name:Gate", "cancel"}
                               << QStringList{"AddGroup(0,1)"} << QStringList() << "";
    // The dialog closes and the refusal is a notification, not a box. No CreateGroup is sent, but
    // HQ stays the remembered name.
    QTest::newRow("name of the top group refused below it")
        << false << 2LL << QStringList{"name:HQ", "ok"} << QStringList{"AddGroup(0,2)"}
        << QStringList{kDupGroup} << "HQ";
    // Wing is taken and gives a notification, then Gate goes through in the same dialog. Cancel
    // ends it afterwards and does not take Gate back.
    QTest::newRow("save-and-new: duplicate, then a new one, dialog stays")
        << false << 1LL << QStringList{"name:Wing", "save", "name:Gate", "save", "cancel"}
        << QStringList{"AddGroup(0,1)", "CreateGroup(1,\"Gate\")"} << QStringList{kDupGroup} << "";
    QTest::newRow("save-and-new, then confirmed")
        << false << -1LL << QStringList{"name:Gate", "save", "name:Door", "ok"}
        << QStringList{"AddGroup(0,-1)", "CreateGroup(-1,\"Gate\")", "CreateGroup(-1,\"Door\")"}
        << QStringList() << "Door";
    // Both saves run in one timer callback, so the second can come before the host has reported
    // the first. The page still has to know that Gate is taken.
    QTest::newRow("save-and-new twice with one name creates it once")
        << false << 1LL << QStringList{"name:Gate", "save", "name:Gate", "save", "cancel"}
        << QStringList{"AddGroup(0,1)", "CreateGroup(1,\"Gate\")"} << QStringList{kDupGroup} << "";
    QTest::newRow("region save-and-new twice with one name creates it once")
        << true << -1LL << QStringList{"name:Gate", "save", "name:Gate", "save", "cancel"}
        << QStringList{"AddGroup(1,-1)", "CreateRegion(-1,\"Gate\")"} << QStringList{kDupRegion}
        << "";
    QTest::newRow("sub-region confirmed")
        << true << 1LL << QStringList{"name:Gate", "ok"}
        << QStringList{"AddGroup(1,1)", "CreateRegion(1,\"Gate\")"} << QStringList() << "Gate";
    QTest::newRow("sub-region duplicate")
        << true << 2LL << QStringList{"name:Campus", "ok"} << QStringList{"AddGroup(1,2)"}
        << QStringList{kDupRegion} << "Campus";
    QTest::newRow("region save-and-new duplicate")
        << true << -1LL << QStringList{"name:Far", "save", "cancel"}
        << QStringList{"AddGroup(1,-1)"} << QStringList{kDupRegion} << "";
}

void TestTreeMenus::creation()
{
    QFETCH(bool, region);
    QFETCH(qlonglong, parent);
    QFETCH(QStringList, steps);
    Console c;
    // Drops what the start of the page recorded, so the log begins with the creation.
    c.Devices()->ClearCalls();
    BoxScript boxes;
    AddGroupScript dialogs;
    // The operator's steps run from a timer inside the dialog's own modal run.
    QList<bool> listOpenAfterSave;
    // LEAVE_OPEN lets the dialog go on with its own modal run. The timer has been queued by then
    // and plays the steps as soon as that run handles events.
    dialogs.fnRun = [&](UICommonMdl::TarnAddGroup* pDialog) {
        // The dialog is the timer's context object, so the steps are dropped if the dialog goes
        // first. The captured references hold, because the call that opens the dialog returns only
        // after its run.
        QTimer::singleShot(0, pDialog, [&, pDialog] {
            for (const QString& strStep : steps) {
                if (strStep.startsWith(QLatin1String("name:"))) {
                    // Skips the five characters of "name:", so "name:Gate" sets Gate.
                    pDialog->SetName(strStep.mid(5));
                } else if (strStep == QLatin1String("save")) {
                    pDialog->ClickSaveAndNew();
                    // Noted right after each save, since the dialog is gone by the time the checks
                    // run.
                    listOpenAfterSave << pDialog->isVisible();
                } else if (strStep == QLatin1String("ok")) {
                    pDialog->ClickOk();
                } else {
                    pDialog->ClickCancel();
                }
            }
        });
        return UICommonMdl::TarnAddGroup::LEAVE_OPEN;
    };
    if (region)
        c.pPage->NewRegion(parent);
    else
        c.pPage->NewGroup(parent);

    QFETCH(QStringList, log);
    QCOMPARE(Outcome(c, boxes, dialogs).join(QLatin1String("; ")), log.join(QLatin1String("; ")));
    QTEST(Notifications(), "notes");
    QTEST(c.pPage->NewGroupName(), "lastName");
    // Every save must have left the dialog open. Rows without a save have an empty list and pass.
    QVERIFY(!listOpenAfterSave.contains(false));
    // The dialog goes with its creation, not with the page.
    QCOMPARE(UICommonMdl::TarnAddGroup::LiveCount(), 0);
}

void TestTreeMenus::creationInPlaceAndRefused()
{
    Console c;
    QStandardItem* pDevice = c.Node(false, TREE_NODE_DEVICE, 1);
    QVERIFY(pDevice);
    // A persistent index follows its node and turns invalid when the node is removed. Still valid
    // after the creation, it proves that the tree was extended and not rebuilt.
    const QPersistentModelIndex deviceIndex(pDevice->index());
    QSignalSpy spyGroup(c.Model(false), SIGNAL(SignalCreactGroup(bool)));
    BoxScript boxes;
    AddGroupScript dialogs;
    QString strName;
    // Here the script clicks OK at once and returns the result itself, so no modal loop runs. The
    // name is captured by reference and must be set before each creation.
    dialogs.fnRun = [&strName](UICommonMdl::TarnAddGroup* pDialog) {
        pDialog->SetName(strName);
        pDialog->ClickOk();
        return int(QDialog::Accepted);
    };

    // A new sub-group shows below its parent; the other nodes stay as they are.
    strName = QStringLiteral("Gate");
    c.pPage->NewGroup(1);
    QTRY_VERIFY(c.NodeByText(false, "Gate"));
    QStandardItem* pGate = c.NodeByText(false, "Gate");
    // The new node has to hang below the group it was created for, not just appear somewhere in
    // the tree.
    QCOMPARE(pGate->parent(), c.Node(false, TREE_NODE_GROUP, 1));
    QVERIFY(deviceIndex.isValid());
    QCOMPARE(boxes.listAsked, QStringList());

    // A creation the host refuses is answered by the failure box.
    c.Devices()->SetRefusedNames({"Nope"});
    strName = QStringLiteral("Nope");
    c.pPage->NewGroup(-1);
    // The refusal is reported by the host later, so the box opens after NewGroup() has returned
    // and the check has to wait for it.
    QTRY_COMPARE(boxes.listAsked, QStringList{Box("New Group Failed!", kClose)});
    QVERIFY(!c.NodeByText(false, "Nope"));
    c.pPage->NewRegion(1);
    // Waits for the second box by number, then compares the last one, since the group's box is
    // still in the list.
    QTRY_COMPARE(boxes.listAsked.size(), 2);
    QCOMPARE(boxes.listAsked.last(), Box("New Region Failed!", kClose));
    // last() must not be called on an empty list, so this check has to come first.
    QVERIFY(!spyGroup.isEmpty());
    QCOMPARE(spyGroup.last().at(0).toBool(), false);
    QCOMPARE(UICommonMdl::TarnAddGroup::LiveCount(), 0);
}

void TestTreeMenus::deletion_data()
{
    QTest::addColumn<bool>("region");
    QTest::addColumn<qlonglong>("id");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QStringList>("log");
    // Whether the node has to leave the tree. For the unknown folder it is false simply because
    // there was no node.
    QTest::addColumn<bool>("gone");

    const int iOk = LumGUI::LumMessageBox::BUTTON_OK;
    const int iCancel = LumGUI::LumMessageBox::BUTTON_CANCEL;
    const QString kNotEmptyGroup = Box("Can't delete this group, please empty it first!", kClose);
    const QString kNotEmptyRegion = Box("Can't delete this region, please empty it first!", kClose);
    const QString kAskGroup = Box("Are you sure to delete the group?", kOkCancel);
    const QString kAskRegion = Box("Are you sure to delete the region?", kOkCancel);
    QTest::newRow("group with a sub-group")
        << false << 1LL << iOk << QStringList{kNotEmptyGroup} << false;
    QTest::newRow("group with a device")
        << false << 2LL << iOk << QStringList{kNotEmptyGroup} << false;
    QTest::newRow("group with an e-map")
        << false << 5LL << iOk << QStringList{kNotEmptyGroup} << false;
    // The answer alone separates this row from the next: the same empty group is asked about in
    // both, and only OK leads to a removal.
    QTest::newRow("empty group, cancelled")
        << false << 4LL << iCancel << QStringList{kAskGroup} << false;
    QTest::newRow("empty group, confirmed")
        << false << 4LL << iOk << QStringList{kAskGroup, "RemoveGroup(4)"} << true;
    // A folder that does not exist is neither asked about nor refused: no box opens and nothing is
    // sent.
    QTest::newRow("unknown group") << false << 99LL << iOk << QStringList() << false;
    QTest::newRow("region with doors")
        << true << 2LL << iOk << QStringList{kNotEmptyRegion} << false;
    QTest::newRow("region with a sub-region")
        << true << 1LL << iOk << QStringList{kNotEmptyRegion} << false;
    QTest::newRow("empty region, confirmed")
        << true << 4LL << iOk << QStringList{kAskRegion, "RemoveRegion(4)"} << true;
}

void TestTreeMenus::deletion()
{
    QFETCH(bool, region);
    QFETCH(qlonglong, id);
    QFETCH(int, answer);
    Console c;
    c.Devices()->ClearCalls();
    BoxScript boxes;
    boxes.iAnswer = answer;
    AddGroupScript dialogs;
    if (region)
        c.pPage->DeleteRegion(id);
    else
        c.pPage->DeleteGroup(id);
    QTEST(Outcome(c, boxes, dialogs), "log");
    QFETCH(bool, gone);
    const int iKind = region ? int(REGION_NODE_REGION) : int(TREE_NODE_GROUP);
    // The node goes when the host's message arrives, not when the call returns, so its absence is
    // waited for. A node that must stay is checked at once.
    if (gone)
        QTRY_VERIFY(!c.Node(region, iKind, id));
    else if (id != 99)
        QVERIFY(c.Node(region, iKind, id));
}

void TestTreeMenus::emapDeletion_data()
{
    QTest::addColumn<qlonglong>("map");
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QStringList>("removed"); // RemoveEmap calls, in order
    // Maps by number, not files: a picture is expected to stay if at least one of the maps that
    // name it is listed here.
    QTest::addColumn<QList<int>>("kept");     // maps whose two pictures stay

    // Map 10 has the children 11 and 12, map 11 the child 13.
    const QStringList listAll{"RemoveEmap(13)", "RemoveEmap(11)", "RemoveEmap(12)",
                              "RemoveEmap(10)"};
    // The walk removes the children before their parent: 13, then 11, then 12, then 10. Map 11's
    // branch comes before 12 although the site lists 12 first.
    QTest::newRow("children first, depth first") << 10LL << "" << listAll << QList<int>();
    // The host refuses 11, yet the walk goes on to 12 and 10. Only 11's pictures stay, since its
    // map still exists.
    QTest::newRow("refused child keeps its pictures")
        << 10LL << "refuse 11" << listAll << QList<int>{11};
    QTest::newRow("refused map keeps its pictures")
        << 10LL << "refuse 10" << listAll << QList<int>{10};
    // Map 13 gets the top map 10 as its child. Each map is still removed once and in the same
    // order, so the walk has to remember where it has been.
    QTest::newRow("circle back to the top ends the walk")
        << 10LL << "circle" << listAll << QList<int>();
    QTest::newRow("picture outside the e-map folder stays")
        << 12LL << "outside" << QStringList{"RemoveEmap(12)"} << QList<int>{10, 11, 13};
    // The host is asked even for a map the page does not know, and no picture is touched because
    // of it.
    QTest::newRow("unknown map still removed at the host")
        << 99LL << "" << QStringList{"RemoveEmap(99)"} << QList<int>{10, 11, 12, 13};
    // With no folder set there is no place that deletion is limited to, so no file may go although
    // all four maps are removed.
    QTest::newRow("no e-map folder set: nothing deleted, not even in the working folder")
        << 10LL << "no folder" << listAll << QList<int>{10, 11, 12, 13};
    QTest::newRow("link in the folder goes, its target stays")
        << 12LL << "link" << QStringList{"RemoveEmap(12)"} << QList<int>{10, 11, 13};
    QTest::newRow("folder linked from inside the e-map folder stays")
        << 12LL << "dirlink" << QStringList{"RemoveEmap(12)"} << QList<int>{10, 11, 13};
    QTest::newRow("folder whose name starts like the e-map folder's stays")
        << 12LL << "prefix" << QStringList{"RemoveEmap(12)"} << QList<int>{10, 11, 13};
    // "share 12 1" makes map 12's first picture the file of map 1, which is not deleted, so that
    // file has to survive.
    QTest::newRow("picture another map names stays")
        << 12LL << "share 12 1" << QStringList{"RemoveEmap(12)"} << QList<int>{10, 11, 13};
    // Map 12 is removed but shares its first picture with 11, which the host refuses to remove.
    // The file must stay for 11, while 12's second picture goes.
    QTest::newRow("picture a refused map names stays")
        << 10LL << "share 12 11, refuse 11" << listAll << QList<int>{11};
    // Map 13 is removed first while 11 still names the shared file, so the file may only go once
    // 11 has been removed too.
    QTest::newRow("picture shared by two deleted maps goes with the last")
        << 10LL << "share 13 11" << listAll << QList<int>();
    QTest::newRow("picture shared with a map left in the tree stays")
        << 13LL << "share 13 11" << QStringList{"RemoveEmap(13)"} << QList<int>{10, 11, 12};
}

void TestTreeMenus::emapDeletion()
{
    QFETCH(qlonglong, map);
    QFETCH(QString, setup);
    QTemporaryDir root;
    QVERIFY(root.isValid());
    QVERIFY(QDir(root.path()).mkpath(QStringLiteral("Emap")));
    // A neighbour of the e-map folder, used as the place outside it that must be left alone.
    QVERIFY(QDir(root.path()).mkpath(QStringLiteral("Other")));
    const QString strFolder = QDir(root.path()).filePath(QStringLiteral("Emap"));

    Sim::SimSiteData_t stuSite = MenuSite();
    for (const auto& pair : std::vector<std::pair<int64_t, std::vector<int64_t>>>{
             {10, {12, 11}}, {11, {13}}, {12, {}}, {13, {}}}) {
        Sim::SimEmap_t stuMap;
        stuMap.iID = pair.first;
        stuMap.strName = "Plan " + std::to_string(pair.first);
        stuMap.vecChildIDs = pair.second;
        stuSite.vecEmaps.push_back(stuMap);
    }
    // Only the top map is hung into a group; the others are reached through their parents.
    stuSite.vecGroups[0].vecEmapIDs.push_back(10);
    // Writes two pictures per map and leaves their paths in the site data. The setups below copy
    // from these files, so this has to come first.
    QVERIFY(Sim::WriteEmapPictures(stuSite, strFolder.toStdString()));
    QString strOutside;
    // Pictures that lie outside the e-map folder, however they are named: they always stay.
    QStringList listOutside;
    if (setup == QLatin1String("outside")) {
        // A path that leaves the folder through ".." and one that is elsewhere outright.
        for (Sim::SimEmap_t& stuMap : stuSite.vecEmaps) {
            if (stuMap.iID != 12)
                continue;
            strOutside = QDir(root.path()).filePath(QStringLiteral("Other/keep.bmp"));
            QVERIFY(QFile::copy(QString::fromStdString(stuMap.strFilePath1), strOutside));
            stuMap.strFilePath1 = strOutside.toStdString();
            // As plain text this path starts with the e-map folder, but it leads to the neighbour.
            // A comparison that does not resolve ".." would take the file as lying inside.
            const QString strDotted = strFolder + QStringLiteral("/../Other/dotted.bmp");
            QVERIFY(QFile::copy(QString::fromStdString(stuMap.strFilePath2),
                                QDir(root.path()).filePath(QStringLiteral("Other/dotted.bmp"))));
            stuMap.strFilePath2 = strDotted.toStdString();
            listOutside << strOutside << strDotted;
        }
    }
    // Map 12's first picture is replaced as the setup says: where it stands, and what the
    // file there is (strStanding: a link, or a file beside the e-map folder).
    const QDir dirRoot(root.path());
    QString strLink, strTarget, strWorkDir;
    // Changes the site data only and not the files; each setup creates the file it points to.
    const auto setFirst = [&stuSite](int64_t iID, const QString& strPath) {
        for (Sim::SimEmap_t& stuMap : stuSite.vecEmaps) {
            if (stuMap.iID == iID)
                stuMap.strFilePath1 = strPath.toStdString();
        }
    };
    const auto firstOf = [&stuSite](int64_t iID) {
        for (const Sim::SimEmap_t& stuMap : stuSite.vecEmaps) {
            if (stuMap.iID == iID)
                return QString::fromStdString(stuMap.strFilePath1);
        }
        return QString();
    };
    if (setup == QLatin1String("no folder")) {
        // A relative picture name, which the working folder would resolve.
        strWorkDir = dirRoot.filePath(QStringLiteral("Work"));
        QVERIFY(dirRoot.mkpath(QStringLiteral("Work")));
        QVERIFY(QFile::copy(firstOf(12), dirRoot.filePath(QStringLiteral("Work/cwd.bmp"))));
        // The file exists, but only relative to the working folder. If an empty folder setting
        // were resolved against that folder, this picture would be deleted.
        setFirst(12, QStringLiteral("cwd.bmp"));
    } else if (setup == QLatin1String("link")) {
        strTarget = QDir(strFolder).filePath(QStringLiteral("target.bmp"));
        strLink = QDir(strFolder).filePath(QStringLiteral("link-in.bmp"));
        QVERIFY(QFile::copy(firstOf(12), strTarget));
        // The link lies inside the folder and so does its target. Deleting the picture has to
        // remove the link itself and not follow it.
        QVERIFY(QFile::link(strTarget, strLink));
        setFirst(12, strLink);
    } else if (setup == QLatin1String("dirlink")) {
        QVERIFY(QFile::copy(firstOf(12), dirRoot.filePath(QStringLiteral("Other/a.bmp"))));
        // Here the link is a folder: the path "dirlink/a.bmp" looks as if it were inside, but the
        // file lies in the neighbour.
        QVERIFY(QFile::link(dirRoot.filePath(QStringLiteral("Other")),
                            QDir(strFolder).filePath(QStringLiteral("dirlink"))));
        setFirst(12, QDir(strFolder).filePath(QStringLiteral("dirlink/a.bmp")));
        listOutside << firstOf(12);
    } else if (setup == QLatin1String("prefix")) {
        QVERIFY(dirRoot.mkpath(QStringLiteral("EmapX")));
        QVERIFY(QFile::copy(firstOf(12), dirRoot.filePath(QStringLiteral("EmapX/d.bmp"))));
        // Named from inside, so that only the folder test keeps it out.
        setFirst(12, strFolder + QStringLiteral("X/d.bmp"));
        listOutside << firstOf(12);
    } else if (setup.startsWith(QLatin1String("share"))) {
        // "share 12 11, refuse 11" is cut at the comma and split at the blanks, so item 1 is the
        // map that changes and item 2 is the one whose picture it takes over.
        const QStringList listIDs = setup.section(QLatin1Char(','), 0, 0).split(QLatin1Char(' '));
        // The map's own first picture is named by no map after this, so it is taken away and not
        // left lying in the folder.
        QFile::remove(firstOf(listIDs.at(1).toLongLong()));
        setFirst(listIDs.at(1).toLongLong(), firstOf(listIDs.at(2).toLongLong()));
    }
    // Which maps name each picture.
    std::map<QString, QList<int>> mapNamers;
    // Built after the setups, so a shared file appears once with both of its maps and is judged by
    // both.
    for (const Sim::SimEmap_t& stuMap : stuSite.vecEmaps) {
        for (const std::string& strFile : {stuMap.strFilePath1, stuMap.strFilePath2})
            mapNamers[QString::fromStdString(strFile)] << int(stuMap.iID);
    }

    // The folder setting and the working folder belong to the whole process, so both are saved
    // here and put back after the deletion.
    QSystem* pSystem = QSystem::GetInstance();
    const QString strSavedFolder = pSystem->strEmapPath;
    const QString strSavedWorkDir = QDir::currentPath();
    pSystem->strEmapPath = strWorkDir.isEmpty() ? strFolder : QString();
    if (!strWorkDir.isEmpty())
        QVERIFY(QDir::setCurrent(strWorkDir));
    Console c(stuSite);
    // Takes the last word of the setup, so "refuse 11" and "share 12 11, refuse 11" both give 11.
    if (setup.contains(QLatin1String("refuse")))
        c.Devices()->SetRefuseRemoveEmap(setup.section(QLatin1Char(' '), -1).toLongLong(), true);
    if (setup == QLatin1String("circle"))
        QVERIFY(c.Devices()->ForceEmapChildren(13, {10}));
    c.Devices()->ClearCalls();
    c.pPage->DeleteEmap(map);
    // Put back before the comparisons, because a failing check returns at once and would leave
    // later tests with a folder that is about to vanish.
    pSystem->strEmapPath = strSavedFolder;
    QVERIFY(QDir::setCurrent(strSavedWorkDir));

    QTEST(c.Devices()->Calls().filter(QStringLiteral("RemoveEmap")), "removed");
    QFETCH(QList<int>, kept);
    for (const auto& pair : mapNamers) {
        QString strFile = pair.first;
        // The working folder is the old one again, so a relative name has to be resolved by hand
        // against the folder that was used during the deletion.
        if (!strWorkDir.isEmpty() && QFileInfo(strFile).isRelative())
            strFile = QDir(strWorkDir).filePath(strFile);
        bool bKept = false;
        // One map that still stands is enough to keep a file. Maps 1 and 2 are added to those of
        // the row, since no row deletes them.
        for (int iID : pair.second)
            bKept = bKept || kept.contains(iID) || iID == 1 || iID == 2;
        if (strFile == strLink) {
            // The link itself is deleted; what it points to is no map's picture.
            QVERIFY(!QFileInfo(strLink).isSymLink());
            // The target must survive the link. It is not among the files the maps name, so the
            // other branches would never look at it.
            QVERIFY(QFileInfo::exists(strTarget));
        } else if (listOutside.contains(strFile)) {
            // Files outside the folder stay even when their map has been removed, so "kept" is not
            // asked for them.
            QVERIFY2(QFileInfo::exists(strFile), qPrintable(strFile));
        } else {
            QVERIFY2(QFileInfo::exists(strFile) == bKept, qPrintable(strFile));
        }
    }
}

void TestTreeMenus::subControlRename_data()
{
    QTest::addColumn<QString>("newText");
    QTest::addColumn<QString>("oldText");
    QTest::addColumn<bool>("groupNode");
    QTest::addColumn<QString>("setup");
    // The exact bytes, not a text, because the name leaves the page in the local 8-bit encoding.
    QTest::addColumn<QByteArray>("sent"); // empty: nothing sent
    QTest::addColumn<QString>("note");    // the notification shown, empty when none

    const QString kDone = QStringLiteral("Successfully to modify sub control name!");
    const QString kFailed = QStringLiteral("Failed to modify sub control name!");
    QTest::newRow("blank") << "   "
                           << "Old" << false << "" << QByteArray() << "";
    // The comparison ignores blanks at the edges, so " Old " counts as unchanged. The next row
    // shows that a name that is really new is sent with its blanks.
    QTest::newRow("unchanged with blanks around") << " Old "
                                                  << "Old" << false << "" << QByteArray() << "";
    QTest::newRow("new name sent as typed") << "Gate "
                                            << "Old" << false << "" << QByteArray("Gate ") << kDone;
    // The character is two bytes in UTF-8 (c3 ab) and one in Latin-1 (eb). Sending eb proves that
    // the locale's codec was used.
    QTest::newRow("local 8-bit encoding") << QString::fromUtf8("Zo\xc3\xab") << "Old" << false
                                          << "latin1" << QByteArray("Zo\xeb") << kDone;
    // Latin-1 lacks this character. A question mark in its place would be a wrong name on the
    // device, so nothing is sent and the failure is reported.
    QTest::newRow("not encodable: nothing sent") << QString::fromUtf8("\xe9\x97\xa8") << "Old"
                                                 << false << "latin1" << QByteArray() << kFailed;
    // The call is made and then refused, so the bytes count as sent although the notification
    // reports a failure.
    QTest::newRow("device offline: host refuses")
        << "Gate"
        << "Old" << false << "offline" << QByteArray("Gate") << kFailed;
    // The edit handler serves other nodes too; a group node must not lead to a sub-controller
    // call.
    QTest::newRow("group node") << "Gate"
                                << "Old" << true << "" << QByteArray() << "";
    QTest::newRow("no logic service") << "Gate"
                                      << "Old" << false << "no logic" << QByteArray() << "";
}

void TestTreeMenus::subControlRename()
{
    QFETCH(QString, newText);
    QFETCH(QString, oldText);
    QFETCH(bool, groupNode);
    QFETCH(QString, setup);
    QFETCH(QByteArray, sent);
    QFETCH(QString, note);
    Console c(MenuSite(), [&setup] {
        if (setup == QLatin1String("no logic"))
            g_HostManagerTable.m_pACSLogicManager = nullptr;
    });
    // The locale codec applies to the whole process, so the old one is kept and put back right
    // after the edit.
    QTextCodec* pSavedCodec = QTextCodec::codecForLocale();
    if (setup == QLatin1String("latin1"))
        QTextCodec::setCodecForLocale(QTextCodec::codecForName("ISO-8859-1"));
    if (setup == QLatin1String("offline"))
        QVERIFY(c.Devices()->SetDeviceOnline(6, false));
    QStandardItem* pNode = groupNode ? c.Node(false, TREE_NODE_GROUP, 3) : c.SubControl(6, 2);
    QVERIFY(pNode);
    c.Logic()->ClearCalls();
    // The host's answer is emitted on the host's thread: taken queued, as the host takes it.
    QStringList listNotes;
    // Lives on the test's thread, so the queued connection runs the lambda here and not on the
    // host's thread, where listNotes would be written while the test reads it. Declared after the
    // list, it is destroyed first, which ends the connection.
    QObject receiver;
    QObject::connect(
        c.pPage, &ACSMainControl::sgnNotification, &receiver,
        [&listNotes](const QString& strTitle, const QString& strText, int eType) {
            listNotes << QStringLiteral("%1|%2|%3").arg(strTitle, strText).arg(eType);
        },
        Qt::QueuedConnection);
    c.pPage->OnEditFinished(pNode->index(), newText, oldText);
    QTextCodec::setCodecForLocale(pSavedCodec);

    const int nCalls = c.Logic()->Calls().filter(QStringLiteral("SetSubControlName")).size();
    // Counts the call whether or not the host accepts it, so the offline row expects one and the
    // row that cannot be encoded expects none.
    QCOMPARE(nCalls, sent.isEmpty() ? 0 : 1);
    // Only an accepted rename changes the name at the host, so the stored bytes are compared for
    // the success rows alone.
    if (!sent.isEmpty() && note == QStringLiteral("Successfully to modify sub control name!"))
        QCOMPARE(QByteArray::fromStdString(c.Logic()->SubControlName(6, 2)), sent);
    if (note.isEmpty()) {
        // Nothing was sent, so no answer is on its way.
        QCoreApplication::processEvents();
        QCOMPARE(listNotes, QStringList());
    } else {
        QTRY_COMPARE(listNotes, QStringList{QStringLiteral("Prompt|%1|1").arg(note)});
    }
}

void TestTreeMenus::details_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("setup");
    // One line of the dialog's fields, separated by bars, in the form that DetailsCloser records.
    QTest::addColumn<QString>("shown"); // empty: no dialog

    // A model that contains "ASI" is shown as Access Standalone. The next two rows show that the
    // place in the text does not matter but the case does. Version and suffix are joined with a
    // blank.
    QTest::newRow("online standalone")
        << "Alpha"
        << "ASI1202"
        << ""
        << "Alpha|10.0.0.5|Access Standalone|ASI1202|2|Online|SN-7|2.4 "
           "build 9|8";
    QTest::newRow("ASI anywhere") << "Alpha"
                                  << "X-ASI"
                                  << ""
                                  << "Alpha|10.0.0.5|Access "
                                     "Standalone|X-ASI|2|Online|SN-7|2."
                                     "4 build 9|8";
    QTest::newRow("asi in small letters")
        << "Alpha"
        << "asi1202"
        << ""
        << "Alpha|10.0.0.5|Access Controller|asi1202|2|Online|SN-7|2.4 "
           "build 9|8";
    QTest::newRow("offline") << "Alpha"
                             << "C2"
                             << "offline"
                             << "Alpha|10.0.0.5|Access Controller|C2|2|Offline|SN-7|2.4 build 9|8";
    // Without the object, type, model, serial number and version are empty and the state reads
    // Offline, although the device is online. The name and the address still appear.
    QTest::newRow("no device object") << "Alpha"
                                      << "C2"
                                      << "no object"
                                      << "Alpha|10.0.0.5|||0|Offline|||8";
    // Null texts must come out as empty fields. The version keeps its joining blank, which is why
    // a lone space stands between two bars.
    QTest::newRow("null texts") << "Alpha"
                                << "C2"
                                << "null texts"
                                << "Alpha|10.0.0.5|Access Controller||2|Online|| |8";
    // If the device's data cannot be read, no dialog opens at all, and the recorded list stays
    // empty.
    QTest::newRow("device info unreadable") << "Alpha"
                                            << "C2"
                                            << "fail info"
                                            << "";
    // A name and a model may contain tags. They must appear letter by letter and not as bold text
    // or a link.
    QTest::newRow("markup shown literally")
        << "<b>Bold</b> <a href=\"x\">link</a>"
        << "<i>M</i>"
        << ""
        << "<b>Bold</b> <a href=\"x\">link</a>|10.0.0.5|Access Controller|<i>M</i>|2|Online|SN-7|"
           "2.4 build 9|8";
}

void TestTreeMenus::details()
{
    QFETCH(QString, name);
    QFETCH(QString, model);
    QFETCH(QString, setup);
    QFETCH(QString, shown);
    Sim::SimSiteData_t stuSite = MenuSite();
    Sim::SimDevice_t& stuDevice = stuSite.vecDevices[0];
    // The code below changes the first device of the site but asks the page for number 1, so the
    // two have to be the same.
    QCOMPARE(stuDevice.iID, int64_t(1));
    stuDevice.strName = name.toStdString();
    stuDevice.strIP = "10.0.0.5";
    stuDevice.strModel = model.toStdString();
    stuDevice.strSerialNo = "SN-7";
    stuDevice.strVersion = "2.4";
    stuDevice.strVersionSuffix = "build 9";
    // Built after the device has been changed, since the Console starts from the site it is given.
    Console c(stuSite);
    if (setup == QLatin1String("offline"))
        QVERIFY(c.Devices()->SetDeviceOnline(1, false));
    if (setup == QLatin1String("no object"))
        c.Devices()->SetNoDeviceObject(1, true);
    if (setup == QLatin1String("null texts"))
        c.Devices()->SetNullTexts(1, true);
    if (setup == QLatin1String("fail info"))
        c.Devices()->SetFailGetDeviceInfo(1, true);

    DetailsCloser closer;
    QString strFormat;
    // Runs while the dialog is open, the only time its labels can be looked at, and then ends the
    // dialog's run with reject().
    closer.fnInside = [&strFormat](DeviceDetailedInfo* pDialog) {
        // The device's texts are plain text the operator can still select.
        for (const char* szName : {"labelTitle", "labelModel", "labelSerialNum"}) {
            const QLabel* pLabel = pDialog->findChild<QLabel*>(QLatin1String(szName));
            // Gives one letter per label, so "ppp" means that all three are plain text and
            // selectable, and an "x" shows which one is not.
            strFormat += pLabel->textFormat() == Qt::PlainText &&
                                 (pLabel->textInteractionFlags() & Qt::TextSelectableByMouse)
                             ? QLatin1Char('p')
                             : QLatin1Char('x');
        }
        strFormat += QStringLiteral("|%1x%2|%3")
                         .arg(pDialog->width())
                         .arg(pDialog->height())
                         .arg(pDialog->GetTitle());
        pDialog->reject();
    };
    c.pPage->ShowDeviceDetail(1);
    QVERIFY(!closer.bWatchdogFired);
    // An empty expectation means no dialog, so it is compared with an empty list and not with a
    // list that holds an empty text.
    QCOMPARE(closer.listShown, shown.isEmpty() ? QStringList() : QStringList{shown});
    if (!shown.isEmpty())
        QCOMPARE(strFormat, QStringLiteral("ppp|450x340|Device Detailed Infomation"));
    // The dialog is gone once its run ends.
    QVERIFY(!c.pPage->DeviceDetailedInfoDialog());
    QVERIFY(c.pPage->findChildren<DeviceDetailedInfo*>().isEmpty());
    // Each device object that the page took from the simulator has to be given back, also in the
    // rows where the data was incomplete or no dialog opened.
    QCOMPARE(c.Devices()->OutstandingObjects(), 0);
}

// The tests open real windows, menus and dialogs, so a full application with a display platform is
// needed.
QTEST_MAIN(TestTreeMenus)
#include "tst_treemenus.moc"

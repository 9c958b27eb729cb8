/*
 * Checks the group and region trees on small hand-made sites and on large generated ones. A test
 * usually builds a host from site data, puts a model on the host's device manager and a tree
 * control on the model, then looks nodes up by kind and id and compares their parents, roles,
 * order and visibility. Settings go in through the control, except in the last test, which drives
 * the models directly. Folder tests feed in circular and very deep parent links, which must
 * neither hang the build nor exhaust the stack.
 */
#include "tree_site_util.h"

#include "KorvComponent/GroupTreeCtrl.h"
#include "KorvComponent/RegionTreeCtrl.h"
#include "KorvModel/GroupTreeModel.h"
#include "KorvModel/RegionTreeModel.h"
#include "KorvModel/TreeItemRoles.h"
#include "UICommonMdl/QCommon.h"
#include "sim/SiteGenerator.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QStandardItem>
#include <QtTest>
#include <functional>

using namespace TreeSite;

namespace {

QStringList Texts(const std::vector<QStandardItem*>& vecItems)
{
    // Names in the order given, so that a failed comparison prints readable lists.
    QStringList list;
    for (const QStandardItem* pItem : vecItems)
        list << pItem->text();
    return list;
}

// A group tree configured as the console configures it.
struct GroupTree
{
    // The tester walks the whole model on every change: left out for large sites.
    explicit GroupTree(Host& host, bool bTester = true) : model(host.Devices(), 1)
    {
        // Attached before the settings below, so that the changes they cause in the model are
        // checked as well.
        if (bTester)
            tester.reset(new QAbstractItemModelTester(
                &model, QAbstractItemModelTester::FailureReportingMode::QtTest));
        model.SetExpandInterface(host.Tree());
        tree.SetDeviceManager(host.Devices());
        tree.SetModel(&model);
        tree.SetDragDropMode(3);
        tree.AddDeviceWhiteList(DEVICE_TYPE_ACS);
        tree.AddDeviceWhiteList(DEVICE_TYPE_VIDEO);
        tree.SetSortType(1);
        tree.SetTopDevice(DEVICE_TYPE_ACS);
        tree.EnableCheckBox(true);
        tree.HideNodeEmap(true);
        tree.SetOfflineChannelCheck(false);
    }
    // Members are destroyed in reverse order: the tree and the tester, which both refer to the
    // model, go before it.
    KorvModel::ACSGroupTreeModel model;
    QScopedPointer<QAbstractItemModelTester> tester;
    KorvComponent::GroupTreeCtrl tree;
};

// Counts the longest run of nested nodes of one kind below pItem. A child of another kind ends the
// path, so a group holding a group gives 2 when started from the root, whatever devices lie below.
// It calls itself once per level and is meant for shallow trees.
int MaxDepth(QStandardItem* pItem, int iKind)
{
    int iDepth = 0;
    for (int i = 0; i < pItem->rowCount(); ++i) {
        if (pItem->child(i)->data(TREE_ROLE_NODE_TYPE).toInt() == iKind)
            iDepth = std::max(iDepth, 1 + MaxDepth(pItem->child(i), iKind));
    }
    return iDepth;
}

} // namespace

// Qt Test runs the private slots in the order declared here. A slot ending in _data is not a test
// itself: it fills the table of rows for the slot of the same name without the ending.
class TestTreeModels : public QObject
{
    Q_OBJECT

private slots:
    void channelIdentifier_data();
    void channelIdentifier();
    void groupTreeNodesAndRoles();
    void subControllerNodes();
    void regionTreeNodes();
    void visibleItemsFollowFilters();
    void hiddenChannelsComeBack();
    void sortTypes();
    void checkBoxes();
    void clicksCarryButtonAndIndex();
    void selectNullItem();
    void folderCycleStaysFinite();
    void folderShapes_data();
    void folderShapes();
    void generatedSite();
    void settingsBeforeOrAfterBuild_data();
    void settingsBeforeOrAfterBuild();
};

// The text holds fields parted by '$': the first is the device id, the fourth the channel number.
// Rows with result -1 expect -9 in both outputs, the value the test puts there beforehand, so a
// failed parse must leave them untouched.
void TestTreeModels::channelIdentifier_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("null");
    QTest::addColumn<int>("result");
    QTest::addColumn<qlonglong>("device");
    QTest::addColumn<int>("channel");
    QTest::newRow("plain") << QByteArray("17$1$0$3") << false << 0 << 17LL << 3;
    // 4294967301 is 2^32 + 5; an id cut to 32 bits would come back as 5.
    QTest::newRow("above 32 bits")
        << QByteArray("4294967301$1$0$2") << false << 0 << 4294967301LL << 2;
    QTest::newRow("largest id") << QByteArray("9223372036854775807$6$0$1") << false << 0
                                << 9223372036854775807LL << 1;
    // A fifth field is ignored, not treated as an error.
    QTest::newRow("text after the number") << QByteArray("5$6$0$4$x") << false << 0 << 5LL << 4;
    // constData() of a null QByteArray still points to an empty string, so a column of its own
    // tells the test to pass a real null pointer.
    QTest::newRow("null") << QByteArray() << true << -1 << -9LL << -9;
    QTest::newRow("empty") << QByteArray("") << false << -1 << -9LL << -9;
    QTest::newRow("three fields") << QByteArray("5$1$0") << false << -1 << -9LL << -9;
    QTest::newRow("not a number") << QByteArray("abc$1$0$1") << false << -1 << -9LL << -9;
    // Twenty digits exceed the 64-bit range; the parser must report this instead of returning a
    // clamped or wrapped id.
    QTest::newRow("id overflows") << QByteArray("99999999999999999999$1$0$1") << false << -1 << -9LL
                                  << -9;
    // 2^32 would turn into channel 0 if it were merely cut to 32 bits.
    QTest::newRow("channel overflows")
        << QByteArray("5$1$0$4294967296") << false << -1 << -9LL << -9;
}

void TestTreeModels::channelIdentifier()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, null);
    QFETCH(int, result);
    int64_t iDevice = -9;
    int iChannel = -9;
    QCOMPARE(QCommon::GetDevIdAndChannelId(null ? nullptr : text.constData(), iDevice, iChannel),
             result);
    // QTEST needs exactly the type of the column, and int64_t is not the same type as qlonglong on
    // every platform, hence the cast.
    QTEST(static_cast<qlonglong>(iDevice), "device");
    QTEST(iChannel, "channel");
}

void TestTreeModels::groupTreeNodesAndRoles()
{
    Host host;
    GroupTree g(host);
    QStandardItem* pBig = g.model.GetItem(TREE_NODE_DEVICE, kBigDevice);
    QVERIFY(pBig);
    QCOMPARE(pBig->data(TREE_ROLE_ID).toLongLong(), static_cast<qlonglong>(kBigDevice));
    QCOMPARE(pBig->data(TREE_ROLE_NODE_TYPE).toInt(), int(TREE_NODE_DEVICE));
    QCOMPARE(pBig->data(TREE_ROLE_DEVICE_TYPE).toInt(), int(DEVICE_TYPE_ACS));
    QCOMPARE(pBig->parent()->text(), QStringLiteral("Wing"));
    QCOMPARE(pBig->parent()->parent()->text(), QStringLiteral("HQ"));

    // Channel nodes are found by channel id, not by the door's number on its device.
    QStandardItem* pDoor = g.model.GetItem(TREE_NODE_CHANNEL, 1602);
    QVERIFY(pDoor);
    QCOMPARE(pDoor->parent(), g.model.GetItem(TREE_NODE_DEVICE, 1));
    QCOMPARE(pDoor->data(TREE_ROLE_DEVICE_TYPE).toInt(), int(DEVICE_TYPE_ACS));
    // The map has its node in the model although the control hides it: hiding is a matter of the
    // view, and GetItem() does not look at it.
    QStandardItem* pMap = g.model.GetItem(TREE_NODE_EMAP, 1);
    QVERIFY(pMap);
    QCOMPARE(pMap->parent()->text(), QStringLiteral("HQ"));
    QVERIFY(!g.tree.IsItemVisible(pMap));
    QVERIFY(!g.model.GetItem(TREE_NODE_CHANNEL, 424242));

    // Type 12 devices first, then video; folders before devices; doors before cameras.
    std::vector<QStandardItem*> vecItems;
    // The list starts with the given node itself and goes depth first. The hidden floor plan of HQ
    // is therefore missing at the end.
    g.tree.GetVisibleItem(g.model.GetItem(TREE_NODE_GROUP, 1)->index(), vecItems);
    QCOMPARE(Texts(vecItems), QStringList({"HQ", "Wing", "Big", "Big door 1", "Alpha",
                                           "Alpha door 1", "Alpha door 2", "Alpha camera", "Bravo",
                                           "Bravo door 1", "Cam", "Cam 1"}));
}

// Sub-controller nodes carry the id of their device, so the number role is what tells them apart.
// Numbers may have gaps: rows 0 and 1 hold sub-controllers 0 and 2 here.
void TestTreeModels::subControllerNodes()
{
    Host host;
    GroupTree g(host);
    QStandardItem* pDevice = g.model.GetItem(TREE_NODE_DEVICE, 6);
    QVERIFY(pDevice);
    QCOMPARE(pDevice->rowCount(), 2);
    QStandardItem* pSub0 = pDevice->child(0);
    QStandardItem* pSub2 = pDevice->child(1);
    QCOMPARE(pSub0->data(TREE_ROLE_NODE_TYPE).toInt(), int(TREE_NODE_SUBCONTROL));
    QCOMPARE(pSub0->data(TREE_ROLE_ID).toLongLong(), 6LL);
    QCOMPARE(pSub0->data(TREE_ROLE_NUMBER).toInt(), 0);
    QCOMPARE(pSub2->data(TREE_ROLE_NUMBER).toInt(), 2);
    QCOMPARE(pSub0->rowCount(), 2);
    QCOMPARE(pSub2->rowCount(), 1);
    // Door 4 is on no sub-controller: it does not exist.
    QVERIFY(!g.model.GetItem(TREE_NODE_CHANNEL, 6604));
    QVERIFY(g.model.GetSubControlStatus(6, 2));
    // There is no sub-controller 5 on this device; asking for it gives false.
    QVERIFY(!g.model.GetSubControlStatus(6, 5));
}

void TestTreeModels::regionTreeNodes()
{
    Host host;
    KorvModel::ACSRegionTreeModel model(host.Devices(), 1);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.SetExpandInterface(host.Tree());
    KorvComponent::RegionTreeCtrl tree;
    tree.SetModel(&model);
    tree.AddDeviceWhiteList(DEVICE_TYPE_ACS);
    tree.SetSortType(1);
    // Regions hold channels directly, without device nodes between them, so the door's parent is
    // the region itself.
    QStandardItem* pDoor = model.GetItem(REGION_NODE_CHANNEL, 5000001);
    QVERIFY(pDoor);
    QCOMPARE(pDoor->parent(), model.GetItem(REGION_NODE_REGION, 2));
    QCOMPARE(pDoor->data(TREE_ROLE_DEVICE_TYPE).toInt(), int(DEVICE_TYPE_ACS));
    // The camera of device 1 is a channel of an access device; the white list keeps it.
    QVERIFY(tree.IsItemVisible(model.GetItem(REGION_NODE_CHANNEL, 1101)));
    std::vector<QStandardItem*> vecItems;
    tree.GetAllVisibleItem(vecItems);
    QCOMPARE(Texts(vecItems),
             QStringList({"Campus", "Annex", "Big door 1", "Alpha door 1", "Bravo door 1",
                          "Alpha camera", "Far", "Offline door 1"}));
}

void TestTreeModels::visibleItemsFollowFilters()
{
    Host host;
    GroupTree g(host);
    std::vector<QStandardItem*> vecItems;
    g.tree.GetVisibleItem(g.model.GetItem(TREE_NODE_GROUP, 3)->index(), vecItems);
    // Types 2 and 20 are outside the white list.
    QCOMPARE(Texts(vecItems),
             QStringList({"Others", "Offline", "Offline door 1", "Subs", "Sub-controller 0",
                          "Subs door 1", "Subs door 2", "Sub-controller 2", "Subs door 3"}));
    // The start node is itself filtered out, so nothing below it is listed either. The vector
    // still holds nine items from the call before, which shows that GetVisibleItem() empties it
    // first.
    g.tree.GetVisibleItem(g.model.GetItem(TREE_NODE_DEVICE, 7)->index(), vecItems);
    QVERIFY(vecItems.empty());
    // An invalid index does not stand for the whole tree here; GetAllVisibleItem() is the call for
    // that.
    g.tree.GetVisibleItem(QModelIndex(), vecItems);
    QVERIFY(vecItems.empty());
    g.tree.HideNodeEmap(false);
    QVERIFY(g.tree.IsItemVisible(g.model.GetItem(TREE_NODE_EMAP, 1)));
}

void TestTreeModels::hiddenChannelsComeBack()
{
    Host host;
    GroupTree g(host);
    QStandardItem* pDoor = g.model.GetItem(TREE_NODE_CHANNEL, 1601);
    g.tree.HideNodeChannel({1601, 2601});
    QVERIFY(!g.tree.IsItemVisible(pDoor));
    QVERIFY(!g.tree.IsItemVisible(g.model.GetItem(TREE_NODE_CHANNEL, 2601)));
    // Each call replaces the earlier set of hidden channels instead of adding to it: 1601 is not
    // named any more and shows again. An empty set brings back the rest.
    g.tree.HideNodeChannel({2601});
    QVERIFY(g.tree.IsItemVisible(pDoor));
    g.tree.HideNodeChannel({});
    QVERIFY(g.tree.IsItemVisible(g.model.GetItem(TREE_NODE_CHANNEL, 2601)));
    // Hidden rows stay with their nodes when the tree is sorted again.
    g.tree.HideNodeChannel({1602});
    g.tree.SetSortType(0);
    QVERIFY(!g.tree.IsItemVisible(g.model.GetItem(TREE_NODE_CHANNEL, 1602)));
    QVERIFY(g.tree.IsItemVisible(pDoor));
}

void TestTreeModels::sortTypes()
{
    Host host;
    GroupTree g(host);
    QStandardItem* pHQ = g.model.GetItem(TREE_NODE_GROUP, 1);
    // Reads the rows anew at each call, so one lambda serves before and after every re-sort.
    const auto children = [&] {
        QStringList list;
        for (int i = 0; i < pHQ->rowCount(); ++i)
            list << pHQ->child(i)->text();
        return list;
    };
    QCOMPARE(children(), QStringList({"Wing", "Alpha", "Bravo", "Cam", "Floor plan"}));
    // A re-sort moves rows; indexes held across it follow their nodes.
    QStandardItem* pCam = g.model.GetItem(TREE_NODE_DEVICE, 3);
    // Cam moves from row 3 to row 1 when video devices go first. A persistent index follows only
    // if the model updates it during the move; otherwise it would name another node or become
    // invalid.
    const QPersistentModelIndex camIndex(pCam->index());
    g.tree.SetTopDevice(DEVICE_TYPE_VIDEO);
    QCOMPARE(g.model.itemFromIndex(camIndex), pCam);
    // A re-sort must leave the parent with its one column; without a column the view would show no
    // children.
    QCOMPARE(g.model.columnCount(pHQ->index()), 1);
    QCOMPARE(children(), QStringList({"Wing", "Cam", "Alpha", "Bravo", "Floor plan"}));
    // Sorting by name disregards the top device type: video is still set as the top, yet Cam comes
    // after Bravo. Folders stay in front and the floor plan stays last.
    g.tree.SetSortType(0);
    QCOMPARE(children(), QStringList({"Wing", "Alpha", "Bravo", "Cam", "Floor plan"}));
    QCOMPARE(g.model.GetItem(TREE_NODE_DEVICE, 3)->parent(), pHQ);
}

void TestTreeModels::checkBoxes()
{
    Host host;
    GroupTree g(host);
    QSignalSpy spy(&g.tree, &KorvComponent::DeviceTreeCtrl::SignalChecked);
    QStandardItem* pAlpha = g.model.GetItem(TREE_NODE_DEVICE, 1);
    QVERIFY(pAlpha->isCheckable());
    // An operator's change, as the view makes it.
    QVERIFY(g.model.setData(pAlpha->index(), Qt::Checked, Qt::CheckStateRole));
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toModelIndex(), pAlpha->index());
    QCOMPARE(spy.at(0).at(1).toBool(), true);

    // The control's own update passes the state down to the children and up to the parents without
    // a signal, so the count stays at 1. HQ is only partly checked because its other children are
    // not.
    g.tree.UpdateSelectedState(pAlpha, true);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(pAlpha->child(0)->checkState(), Qt::Checked);
    QCOMPARE(pAlpha->parent()->checkState(), Qt::PartiallyChecked);
    g.tree.UpdateSelectedState(pAlpha, false);
    QCOMPARE(pAlpha->parent()->checkState(), Qt::Unchecked);
    QCOMPARE(spy.count(), 1);
}

void TestTreeModels::clicksCarryButtonAndIndex()
{
    Host host;
    GroupTree g(host);
    g.tree.resize(300, 400);
    g.tree.show();
    // Mouse events and visualRect() need a window that is shown and laid out.
    QVERIFY(QTest::qWaitForWindowExposed(&g.tree));
    QSignalSpy spy(&g.tree, &KorvComponent::DeviceTreeCtrl::SignalClicked);
    const QModelIndex index = g.model.GetItem(TREE_NODE_GROUP, 1)->index();
    const QPoint pt = g.tree.visualRect(index).center() + QPoint(20, 0);
    QTest::mouseClick(g.tree.viewport(), Qt::LeftButton, {}, pt);
    QTest::mouseClick(g.tree.viewport(), Qt::RightButton, {}, pt);
    // This point lies below the last row. A right click there is still reported, with an invalid
    // index, so that a receiver must check the index before using it.
    QTest::mouseClick(g.tree.viewport(), Qt::RightButton, {}, QPoint(10, 390));
    QTest::mouseClick(g.tree.viewport(), Qt::MiddleButton, {}, pt);
    // Four clicks give three signals: the middle button is not reported.
    QCOMPARE(spy.count(), 3);
    QCOMPARE(spy.at(0).at(0).toModelIndex(), index);
    QCOMPARE(spy.at(0).at(1).toInt(), 1);
    QCOMPARE(spy.at(1).at(1).toInt(), 2);
    QVERIFY(!spy.at(2).at(0).toModelIndex().isValid());
    QCOMPARE(spy.at(2).at(1).toInt(), 2);
}

void TestTreeModels::selectNullItem()
{
    Host host;
    GroupTree g(host);
    // A null item is accepted and leaves the tree without a current node.
    g.tree.SelectItem(nullptr);
    QVERIFY(!g.tree.currentIndex().isValid());
    QStandardItem* pDoor = g.model.GetItem(TREE_NODE_CHANNEL, 5000001);
    g.tree.SelectItem(pDoor);
    QCOMPARE(g.tree.currentIndex(), pDoor->index());
    // Selecting a node also expands its parent, as a node inside a closed branch would not be
    // seen.
    QVERIFY(g.tree.isExpanded(pDoor->parent()->index()));
}

void TestTreeModels::folderCycleStaysFinite()
{
    Sim::SimSiteData_t stuSite = MakeSite();
    // 1 -> 2 -> 4 -> 1: the host's parent ids run in a circle.
    stuSite.vecGroups[0].iParentID = 4;
    stuSite.vecGroups.push_back(Folder(4, 2, "Loop", {}));
    Host host(stuSite);
    GroupTree g(host);
    // Each folder of the circle must still get a node; dropping the circle altogether would be
    // finite too, but would lose its content.
    for (int64_t iGroup : {1, 2, 3, 4})
        QVERIFY2(g.model.GetItem(TREE_NODE_GROUP, iGroup), qPrintable(QString::number(iGroup)));
    std::vector<QStandardItem*> vecItems;
    g.tree.GetAllVisibleItem(vecItems);
    // The limit is loose on purpose of the small site: a folder placed repeatedly would soon
    // exceed it, while the exact parents are compared in folderShapes().
    QVERIFY(vecItems.size() < 40);
}

using FolderLinks = QVector<QPair<qlonglong, qlonglong>>; // (id, parent id)
using FolderParents = QMap<qlonglong, qlonglong>;         // id -> parent node's id, -1 top

void TestTreeModels::folderShapes_data()
{
    QTest::addColumn<FolderLinks>("links");
    QTest::addColumn<FolderParents>("expected");
    // Braced lists cannot stand to the right of <<. The typed parameters turn them into the Qt
    // containers first.
    const auto row = [](const char* szName, const FolderLinks& links,
                        const FolderParents& expected) {
        QTest::newRow(szName) << links << expected;
    };
    // Deep enough that walking every chain to the top, or recursing along it, shows.
    constexpr qlonglong kDeep = 50000;
    // Listed from the deepest folder up: {50000, 49999} comes first and {1, -1} last, so each
    // folder is met before its parent exists.
    FolderLinks chain;
    FolderParents chainParents;
    for (qlonglong i = kDeep; i >= 1; --i) {
        chain.append({i, i - 1 > 0 ? i - 1 : -1});
        chainParents.insert(i, i - 1 > 0 ? i - 1 : -1);
    }
    row("chain", chain, chainParents);
    row("circle", {{1, 3}, {2, 1}, {3, 2}}, {{1, -1}, {2, -1}, {3, -1}});
    // The smallest circle, a folder that names itself, goes to the top level.
    row("own parent", {{7, 7}}, {{7, -1}});
    // Folders 1, 2 and 3 form the circle and go to the top. Folders 4 and 5 merely lead into it
    // and keep their places, 5 under 4 and 4 under 3.
    row("circle with tail", {{5, 4}, {4, 3}, {1, 3}, {2, 1}, {3, 2}},
        {{1, -1}, {2, -1}, {3, -1}, {4, 3}, {5, 4}});
    // Folder 99 is not in the list, so 30 moves to the top level and keeps 31 below it.
    row("forest", {{10, -1}, {11, 10}, {12, 10}, {20, -1}, {21, 20}, {30, 99}, {31, 30}},
        {{10, -1}, {11, 10}, {12, 10}, {20, -1}, {21, 20}, {30, -1}, {31, 30}});
    // The tail listed before its circle, so that the circle is found from the tail's end.
    FolderLinks tail;
    // The circle has two members, 50001 and 50002, each the parent of the other. Folder 1 hangs
    // under 50001 and the tail runs down from there to 50000.
    FolderParents tailParents{{kDeep + 1, -1}, {kDeep + 2, -1}};
    for (qlonglong i = kDeep; i >= 1; --i) {
        tail.append({i, i > 1 ? i - 1 : kDeep + 1});
        tailParents.insert(i, i > 1 ? i - 1 : kDeep + 1);
    }
    tail.append({kDeep + 1, kDeep + 2});
    tail.append({kDeep + 2, kDeep + 1});
    row("deep tail into a circle", tail, tailParents);
}

// Both trees place folders by their parents alike: circles at the top level, everything
// else under its parent, however deep.
void TestTreeModels::folderShapes()
{
    // The alias names are needed here: a comma inside template arguments would split the macro's
    // arguments.
    QFETCH(FolderLinks, links);
    QFETCH(FolderParents, expected);
    Sim::SimSiteData_t stuSite;
    // Named against their numbers, so that the two sort types order them differently.
    stuSite.vecDevices.push_back(Device(1, DEVICE_TYPE_ACS, 2, "Deep"));
    // By number the order is Z, A; by name it is A, Z. Each sort type thus leaves a visible mark
    // in the checks below.
    stuSite.vecDevices[0].vecChannels[0].strName = "Z";
    stuSite.vecDevices[0].vecChannels[1].strName = "A";
    for (const auto& link : links) {
        // The first link of a row gets the device and its doors. In the deep rows that is the
        // deepest folder, so reaching the content means going down the full chain.
        const bool bLast = link.first == links.first().first;
        stuSite.vecGroups.push_back(
            Folder(link.first, link.second, "G",
                   bLast ? std::vector<int64_t>{1} : std::vector<int64_t>{}));
        // The doors are handed over as 1602, 1601, so that the right order cannot come from merely
        // keeping the input order.
        stuSite.vecRegions.push_back(
            Folder(link.first, link.second, "R",
                   bLast ? std::vector<int64_t>{1602, 1601} : std::vector<int64_t>{}));
    }
    Host host(stuSite);
    host.Devices()->SetCallLogEnabled(false);
    // The model tester walks the whole tree on each change, which is too much for rows with some
    // 50000 folders.
    const bool bSmall = links.size() < 100;
    GroupTree g(host, bSmall);
    KorvModel::ACSRegionTreeModel regions(host.Devices(), 1);
    KorvComponent::RegionTreeCtrl regionTree;
    regionTree.SetModel(&regions);
    regionTree.SetSortType(1);
    regionTree.SetTopDevice(DEVICE_TYPE_ACS);
    regionTree.EnableCheckBox(true);
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        for (bool bRegion : {false, true}) {
            QStandardItem* pNode = bRegion ? regions.GetItem(REGION_NODE_REGION, it.key())
                                           : g.model.GetItem(TREE_NODE_GROUP, it.key());
            QVERIFY2(pNode, qPrintable(QString::number(it.key())));
            // QStandardItem::parent() is null for a top-level item; it is turned into -1 to match
            // the expected table.
            const qlonglong iParent =
                pNode->parent() ? pNode->parent()->data(TREE_ROLE_ID).toLongLong() : -1;
            // The message names the folder, the tree and both parents, as a plain comparison would
            // not tell which of thousands of folders is wrong.
            if (iParent != it.value())
                QFAIL(qPrintable(QStringLiteral("%1 in the %2 tree under %3, not %4")
                                     .arg(it.key())
                                     .arg(bRegion ? "region" : "group")
                                     .arg(iParent)
                                     .arg(it.value())));
        }
    }
    // The deepest folder's content, sorted by type: door 1 before door 2 in both trees.
    QStandardItem* pDevice = g.model.GetItem(TREE_NODE_DEVICE, 1);
    QVERIFY(pDevice);
    QCOMPARE(pDevice->child(0)->data(TREE_ROLE_NUMBER).toInt(), 1);
    QStandardItem* pDoor = regions.GetItem(REGION_NODE_CHANNEL, 1601);
    QVERIFY(pDoor);
    QCOMPARE(pDoor->row() + 1, regions.GetItem(REGION_NODE_CHANNEL, 1602)->row());
    std::vector<QStandardItem*> vecChecked;
    g.tree.UpdateSelectedState(pDevice, true);
    g.tree.GetAllCheckedItem(vecChecked);
    // Its folders are checked with it (their only content); depth first, the doors last.
    QVERIFY(vecChecked.size() >= 3);
    // The list ends with the device and its two doors, so the device is third from the end, after
    // the folders above it.
    QCOMPARE(vecChecked[vecChecked.size() - 3], pDevice);
    QCOMPARE(vecChecked.back(), pDevice->child(1));
    // Sorting anew and taking the trees down must not recurse along the chain either.
    g.tree.SetSortType(0);
    // The same pointer is expected: a re-sort moves the existing nodes and does not make new ones.
    QCOMPARE(g.model.GetItem(TREE_NODE_DEVICE, 1), pDevice);
    QCOMPARE(pDevice->child(0)->text(), QStringLiteral("A"));
    // The region tree still sorts by type here. Both doors are looked up again after the refresh
    // instead of going through the pDoor pointer taken before it.
    regions.Refresh();
    QCOMPARE(regions.GetItem(REGION_NODE_CHANNEL, 1601)->row() + 1,
             regions.GetItem(REGION_NODE_CHANNEL, 1602)->row());
}

void TestTreeModels::generatedSite()
{
    // The numbers of access devices and doors are left at their defaults, which the checks below
    // pin to 1000 and 10000.
    Sim::SiteGeneratorOptions stuOptions;
    stuOptions.nVideoDevices = 10;
    stuOptions.iSubControlEvery = 50;
    stuOptions.iDisabledDoorEvery = 100;
    stuOptions.bEmaps = true;
    const Sim::SimSiteData_t stuSite = Sim::GenerateSite(stuOptions);
    int nAcs = 0;
    int nDoors = 0;
    std::set<int64_t> setChannels;
    for (const Sim::SimDevice_t& stuDevice : stuSite.vecDevices) {
        nAcs += stuDevice.iType == DEVICE_TYPE_ACS;
        for (const Sim::SimChannel_t& stuChannel : stuDevice.vecChannels) {
            nDoors += stuChannel.iType == UNIT_TYPE_DOOR;
            // insert() reports false for an id that is already there, so this fails on the first
            // channel id used twice anywhere on the site.
            QVERIFY(setChannels.insert(stuChannel.iChannelID).second);
        }
    }
    QCOMPARE(nAcs, 1000);
    QCOMPARE(nDoors, 10000);
    // One door in 100 out of 10000 gives 100 entries.
    QCOMPARE(int(stuSite.mapDoorBindings.size()), 100);

    Host host(stuSite);
    host.Devices()->SetCallLogEnabled(false);
    // The time is only printed; no limit is checked, so a slow machine does not fail the test.
    QElapsedTimer timer;
    timer.start();
    GroupTree g(host, false);
    qInfo("group tree of %d doors built in %lld ms", nDoors, timer.elapsed());
    QCOMPARE(MaxDepth(g.model.invisibleRootItem(), TREE_NODE_GROUP), 5);
    std::vector<QStandardItem*> vecItems;
    g.tree.GetAllVisibleItem(vecItems);
    int nDoorNodes = 0;
    int nDeviceNodes = 0;
    for (QStandardItem* pItem : vecItems) {
        nDeviceNodes += pItem->data(TREE_ROLE_NODE_TYPE).toInt() == TREE_NODE_DEVICE;
        nDoorNodes += pItem->data(TREE_ROLE_NODE_TYPE).toInt() == TREE_NODE_CHANNEL &&
                      pItem->data(TREE_ROLE_UNIT_TYPE).toInt() == UNIT_TYPE_DOOR;
    }
    // 1000 access devices and 10 video devices.
    QCOMPARE(nDeviceNodes, 1010);
    QCOMPARE(nDoorNodes, 10000);
    // A door of an access device deep in the tree; one with a channel number above 99 too.
    Sim::SiteGeneratorOptions stuWide;
    stuWide.nAccessDevices = 2;
    stuWide.nDoors = 250;
    const Sim::SimSiteData_t stuWideSite = Sim::GenerateSite(stuWide);
    QCOMPARE(int(stuWideSite.vecDevices[0].vecChannels.size()), 125);
    std::set<int64_t> setWide;
    for (const Sim::SimDevice_t& stuDevice : stuWideSite.vecDevices)
        for (const Sim::SimChannel_t& stuChannel : stuDevice.vecChannels)
            QVERIFY(setWide.insert(stuChannel.iChannelID).second);
}

namespace {

// Every node in tree order: its text, flags and all its roles.
QStringList DumpTree(const QStandardItemModel& model)
{
    QStringList list;
    // An explicit stack replaces recursion, so the depth of the tree does not burden the call
    // stack. The root is pushed to reach its children but gets no line of its own.
    std::vector<std::pair<const QStandardItem*, int>> vecStack{{model.invisibleRootItem(), 0}};
    while (!vecStack.empty()) {
        // The pair is copied, not referenced, because the next line removes it from the vector.
        const auto [pParent, iDepth] = vecStack.back();
        vecStack.pop_back();
        // Pushed from last to first, so that the first child is popped next and the lines follow
        // tree order.
        for (int i = pParent->rowCount() - 1; i >= 0; --i)
            vecStack.emplace_back(pParent->child(i), iDepth + 1);
        if (pParent == model.invisibleRootItem())
            continue;
        // The depth becomes leading spaces, so a node that keeps its text but sits on another
        // level still gives a different line.
        QString strLine = QStringLiteral("%1%2 flags=%3")
                              .arg(QString(iDepth, QLatin1Char(' ')), pParent->text())
                              .arg(int(pParent->flags()));
        // The map is ordered by role number, so the order in which roles were set does not affect
        // the line.
        const QMap<int, QVariant> mapRoles = model.itemData(pParent->index());
        for (auto it = mapRoles.begin(); it != mapRoles.end(); ++it)
            strLine += QStringLiteral(" %1=%2").arg(it.key()).arg(it.value().toString());
        list << strLine;
    }
    return list;
}

} // namespace

// The rows cover both kinds of tree, both sort types, two different top device types and trees
// with and without check boxes.
void TestTreeModels::settingsBeforeOrAfterBuild_data()
{
    QTest::addColumn<bool>("regions");
    QTest::addColumn<int>("sortType");
    QTest::addColumn<int>("topType");
    QTest::addColumn<bool>("checkable");
    QTest::newRow("groups by name") << false << 0 << 0 << false;
    QTest::newRow("groups by kind, checkable") << false << 1 << int(DEVICE_TYPE_ACS) << true;
    QTest::newRow("groups, cameras first, checkable")
        << false << 1 << int(DEVICE_TYPE_VIDEO) << true;
    QTest::newRow("regions by name, checkable") << true << 0 << 0 << true;
    QTest::newRow("regions by kind") << true << 1 << int(DEVICE_TYPE_ACS) << false;
}

void TestTreeModels::settingsBeforeOrAfterBuild()
{
    QFETCH(bool, regions);
    QFETCH(int, sortType);
    QFETCH(int, topType);
    QFETCH(bool, checkable);
    // A tree built with its settings must equal one given them afterwards.
    Sim::SiteGeneratorOptions stuOptions;
    stuOptions.nAccessDevices = 40;
    stuOptions.nDoors = 300;
    stuOptions.nVideoDevices = 6;
    stuOptions.iSubControlEvery = 7;
    stuOptions.bEmaps = true;
    Host host(Sim::GenerateSite(stuOptions));
    // The return type is spelled out because the branches return pointers to different classes,
    // from which a lambda could not deduce a common one.
    auto fnModel = [&]() -> std::unique_ptr<KorvModel::DeviceTreeModel> {
        if (regions)
            return std::make_unique<KorvModel::ACSRegionTreeModel>(host.Devices(), 0);
        auto pModel = std::make_unique<KorvModel::ACSGroupTreeModel>(host.Devices(), 0);
        pModel->SetExpandInterface(host.Tree());
        return pModel;
    };
    const auto pBefore = fnModel();
    // These settings reach a model that has no nodes yet; the build has to apply them as it goes.
    pBefore->SetSortOrder(sortType, topType);
    pBefore->SetCheckable(checkable);
    pBefore->EnsureBuilt();
    const auto pAfter = fnModel();
    pAfter->EnsureBuilt();
    // Attached once the nodes exist, so it watches exactly the changes made by the late settings
    // and the refresh.
    QAbstractItemModelTester tester(pAfter.get());
    pAfter->SetSortOrder(sortType, topType);
    pAfter->SetCheckable(checkable);
    const QStringList listBefore = DumpTree(*pBefore);
    // Two empty trees would compare equal as well; this makes sure that there is something to
    // compare.
    QVERIFY(listBefore.size() > 300);
    QCOMPARE(listBefore, DumpTree(*pAfter));
    // Refreshed with the settings in place, it stays the same.
    pAfter->Refresh();
    // A refresh must keep sort order and check boxes and not fall back to the defaults of a new
    // model.
    QCOMPARE(DumpTree(*pAfter), listBefore);
}

QTEST_MAIN(TestTreeModels)
#include "tst_treemodels.moc"

/*
 * Runs the console page over a simulated site and checks what its group tree, region tree and door
 * board make of the site's devices, folders and door bindings. Most tests describe a site, build a
 * Console from it, and then call the page's handlers directly with the index of a tree node,
 * reading the outcome from the board, the shown-device list and the locate signal. The site data
 * has to be finished before the Console is made; later changes go through the host's simulated
 * services. Where such a change reaches the page by way of the event loop, the test waits for it
 * with the QTRY macros.
 */
#include "tree_site_util.h"

#include "ACSMainControl/ACSMainControl.h"
#include "ACSMainControl/TreeRules.h"
#include "ACSMainControl/doorboard/ACSGraphicsView.h"
#include "ACSMainControl/doorboard/EntranceGuardGraphics.h"
#include "ACSMainControl/doorboard/EntranceGuardWidget.h"
#include "KorvComponent/GroupTreeCtrl.h"
#include "KorvComponent/RegionTreeCtrl.h"
#include "KorvModel/GroupTreeModel.h"
#include "KorvModel/RegionTreeModel.h"
#include "KorvModel/TreeItemRoles.h"
#include "LumGUI/LumMenu.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardItem>
#include <QtTest>
#include <algorithm>
#include <atomic>
#include <thread>

using namespace TreeSite;
using IdList = QVector<qlonglong>;
// Lets id lists be used as data columns and fetched by QFETCH and QTEST. It has to come before
// their first use.
Q_DECLARE_METATYPE(IdList)

namespace {

// Converts each id to qlonglong, which can be a different C++ type from int64_t even where both
// have 64 bits. QCOMPARE needs the same type on both sides.
IdList Ids(const QVector<int64_t>& vec)
{
    IdList list;
    for (int64_t i : vec)
        list << static_cast<qlonglong>(i);
    return list;
}

// The same for other containers, here std::vector. Order and duplicates are kept, so comparing the
// lists also checks the order in which the page delivers.
template <typename V> IdList IdsOf(const V& vec)
{
    IdList list;
    for (int64_t i : vec)
        list << static_cast<qlonglong>(i);
    return list;
}

// Receives the page's door-state signal through a queued connection made by signature text.
class DoorStateReceiver : public QObject
{
    Q_OBJECT
public:
    // Raised after iLastDevice is written, so whoever sees the count go up can read the id that
    // belongs to it.
    std::atomic<int> iCount{0};
    qlonglong iLastDevice = 0;
public slots:
    // The parameter types must be spelt as in the SLOT text of the connect, which is matched as a
    // string.
    void OnSetDoorStateResult(int, int64_t iUniqueID, bool, DoorType_e)
    {
        iLastDevice = static_cast<qlonglong>(iUniqueID);
        ++iCount;
    }
};

QStringList g_listWarnings;
// A Qt message handler is a plain function, so the warnings go to a global list, which the test
// empties before use. Unlike a filter by text, this keeps whatever is above info level.
void CollectWarnings(QtMsgType eType, const QMessageLogContext&, const QString& strMsg)
{
    if (eType != QtDebugMsg && eType != QtInfoMsg)
        g_listWarnings << strMsg;
}

} // namespace

// The console page over a site, set up as far as the trees and the board.
class TestConsoleTrees : public QObject
{
    Q_OBJECT

public:
    struct Console
    {
        // Takes the site by value and moves it into the host. A test that passes its own variable
        // hands over a copy, so changing that variable later has no effect on the page.
        explicit Console(Sim::SimSiteData_t stuSite = MakeSite()) : host(std::move(stuSite))
        {
            page.resize(1200, 800);
            page.Init(&host.Managers());
            // The form's title, tree area and switch, as the set-up hands them over.
            pTitle = page.findChild<QLabel*>(QStringLiteral("lblTree"));
            pArea = page.findChild<QWidget*>(QStringLiteral("wgtDevTreeCtrl"));
            pSwitch = page.findChild<QPushButton*>(QStringLiteral("btnTreeChange"));
        }
        // The tree area's rectangle in the page's coordinates.
        QRect TreeArea() const { return QRect(pArea->mapTo(&page, QPoint(0, 0)), pArea->size()); }
        EntranceGuardGraphics* Board() const
        {
            return page.GetEntranceGuardWidget()->GetGraphicsView()->CurrentGraphics();
        }
        // The kind must come from the enumeration of the chosen tree: TREE_NODE values for the
        // group tree, REGION_NODE values for the region tree. They are plain ints here, so the
        // compiler does not notice a mix-up.
        QStandardItem* Node(bool bRegion, int iKind, qlonglong iID) const
        {
            return bRegion ? page.m_pRegionTreeModel->GetItem(iKind, iID)
                           : page.m_pGroupTreeModel->GetItem(iKind, iID);
        }
        // Stands before the page on purpose. Members are built in this order and destroyed in
        // reverse, so the services exist before Init and are still there while the page takes
        // itself down.
        Host host;
        ACSMainControl page;
        QLabel* pTitle = nullptr;
        QWidget* pArea = nullptr;
        QPushButton* pSwitch = nullptr;
    };

private slots:
    // Right clicks open menus now; these tests close them unseen.
    void initTestCase()
    {
        // Returning null means that no entry was chosen. Without the hook a right click would open
        // a real menu and wait for a user.
        LumGUI::LumMenu::SetExecHook([](LumGUI::LumMenu*, const QPoint&) { return nullptr; });
    }
    // The hook is static and not tied to one menu, so it is taken out again once the tests are
    // through.
    void cleanupTestCase() { LumGUI::LumMenu::SetExecHook(nullptr); }
    void initAcsDeviceList();
    void treesAsSetUp_data();
    void treesAsSetUp();
    void treesOverTheArea();
    void leftClicks_data();
    void leftClicks();
    void clickBesideNodes();
    void doorReaders_data();
    void doorReaders();
    void readerRules_data();
    void readerRules();
    void hideDisabledDoors();
    void treeSwitch();
    void folderMembers();
    void folderMembersWithCircle();
    void folderMembersDeep();
    void selectChannelInTrees();
    void revealInDeepChain_data();
    void revealInDeepChain();
    void regionCheckTestsNodeKind();
    void doorChannelLookUp();
    void doorChannelCacheFollowsHost();
    void doorChannelFromHostThreads();
    void queuedDoorStateKeeps64Bits();
};

void TestConsoleTrees::initAcsDeviceList()
{
    // One group with two access devices and a video device; one id needs more than 32 bits.
    const int64_t iBig = (int64_t(1) << 32) + 5;
    Sim::SimSiteData_t stuSite;
    stuSite.vecDevices = {Device(2, DEVICE_TYPE_ACS, 2, "Beta"),
                          Device(3, DEVICE_TYPE_VIDEO, 0, "Cam"),
                          Device(iBig, DEVICE_TYPE_ACS, 1, "Alpha")};
    stuSite.vecDevices[2].vecChannels[0].iChannelID = 777;
    stuSite.vecGroups = {Folder(1, -1, "Site", {2, 3, iBig})};
    Console c(stuSite);
    // The group lists its members as 2, 3, iBig. The page drops the video device 3 and goes by
    // name, so Alpha with the large id comes before Beta.
    QCOMPARE(Ids(c.page.ShownDevices()), IdList({static_cast<qlonglong>(iBig), 2}));
    QCOMPARE(Ids(c.Board()->GetShowIDs()), IdList({static_cast<qlonglong>(iBig), 2}));
    QVERIFY(c.Board()->IsShowDevice());
    QCOMPARE(c.Board()->GetDeviceDoors(iBig).size(), 1);
    QCOMPARE(c.pTitle->text(), QStringLiteral("Group Tree"));
}

void TestConsoleTrees::treesAsSetUp_data()
{
    QTest::addColumn<bool>("bRegion");
    QTest::addColumn<QStringList>("listShown");
    // Folders before devices, access devices before the video ones and then by name, channels
    // last; device types off the white list and e-maps hidden; every node with a check box.
    QTest::newRow("group") << false
                           << QStringList{"HQ",
                                          "Wing",
                                          "Big",
                                          "Big door 1",
                                          "Alpha",
                                          "Alpha door 1",
                                          "Alpha door 2",
                                          "Alpha camera",
                                          "Bravo",
                                          "Bravo door 1",
                                          "Aardvark",
                                          "Cam",
                                          "Cam 1",
                                          "Others",
                                          "Offline",
                                          "Offline door 1",
                                          "Subs",
                                          "Sub-controller 0",
                                          "Subs door 1",
                                          "Subs door 2",
                                          "Sub-controller 2",
                                          "Subs door 3"};
    // The sub-region Annex with its door comes before the doors of Campus itself, and the camera
    // comes after the doors although "Alpha camera" would sort before "Alpha door 1" by name.
    QTest::newRow("region") << true << QStringList{"Campus",       "Annex",         "Big door 1",
                                                   "Alpha door 1", "Bravo door 1",  "Alpha camera",
                                                   "Far",          "Offline door 1"};
}

// Reads each tree as the flat list of nodes a user sees, from top to bottom, so order, nesting and
// hiding are checked in a single comparison.
void TestConsoleTrees::treesAsSetUp()
{
    QFETCH(bool, bRegion);
    QFETCH(QStringList, listShown);
    Sim::SimSiteData_t stuSite = MakeSite();
    // A video device whose name comes first: only the access devices' place puts it after them.
    stuSite.vecDevices.push_back(Device(10, DEVICE_TYPE_VIDEO, 0, "Aardvark"));
    stuSite.vecGroups[0].vecMemberIDs.push_back(10);
    Console c(stuSite);
    // Both controls are handled through their common base. One branch is cast because the two
    // pointer types of a conditional expression would otherwise have no common type to settle on.
    KorvComponent::DeviceTreeCtrl* pTree =
        bRegion ? static_cast<KorvComponent::DeviceTreeCtrl*>(c.page.RegionTreeCtrl())
                : c.page.GroupTreeCtrl();
    std::vector<QStandardItem*> vecShown;
    pTree->GetAllVisibleItem(vecShown);
    QStringList listTexts;
    for (const QStandardItem* pItem : vecShown) {
        listTexts << pItem->text();
        QVERIFY2(pItem->isCheckable(), qPrintable(pItem->text()));
    }
    QCOMPARE(listTexts, listShown);
}

void TestConsoleTrees::treesOverTheArea()
{
    Console c;
    QVERIFY(c.pTitle && c.pArea && c.pSwitch);
    // Called by hand, as this test never shows the page and so cannot rely on a show or resize to
    // place the trees.
    c.page.LayoutDeviceTrees();
    // Moves the left edge in by one pixel and the right and bottom edges by two: 200 x 680 becomes
    // 197 x 678.
    const QRect rcTrees = c.TreeArea().adjusted(1, 0, -2, -2);
    QVERIFY(rcTrees.width() > 0 && rcTrees.height() > 0);
    QCOMPARE(c.page.GroupTreeCtrl()->geometry(), rcTrees);
    QCOMPARE(c.page.RegionTreeCtrl()->geometry(), rcTrees);
    QVERIFY(!c.page.GroupTreeCtrl()->isHidden());
    QVERIFY(c.page.RegionTreeCtrl()->isHidden());
}

// Each row is one click. If "changes" is false, the columns "board", "deviceMode" and "shown" are
// not read, and the state before the click is expected instead.
void TestConsoleTrees::leftClicks_data()
{
    QTest::addColumn<bool>("region");
    QTest::addColumn<int>("kind");
    QTest::addColumn<qlonglong>("id");
    QTest::addColumn<int>("number"); // sub-controller nodes: which one
    // 1 is the left button and 2 the right one; 3 stands for a button the page must ignore.
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("changes");
    QTest::addColumn<IdList>("board");
    QTest::addColumn<bool>("deviceMode");
    QTest::addColumn<IdList>("shown");
    QTest::addColumn<qlonglong>("locatedDevice"); // 0: no locate
    QTest::addColumn<int>("locatedDoor");

    const qlonglong big = kBigDevice;
    // The ids follow the tree's order and not their size: Big sits in the sub-group Wing, and
    // folders come before devices.
    QTest::newRow("group: its visible access devices")
        << false << int(TREE_NODE_GROUP) << 1LL << 0 << 1 << true << IdList{big, 1, 2} << true
        << IdList{big, 1, 2} << 0LL << 0;
    QTest::newRow("access device") << false << int(TREE_NODE_DEVICE) << 1LL << 0 << 1 << true
                                   << IdList{1} << true << IdList{1} << 0LL << 0;
    // A device without a place on the board still counts as a choice: it clears both board and
    // list instead of leaving the former devices there.
    QTest::newRow("video device empties board and list")
        << false << int(TREE_NODE_DEVICE) << 3LL << 0 << 1 << true << IdList{} << true << IdList{}
        << 0LL << 0;
    QTest::newRow("device type 2") << false << int(TREE_NODE_DEVICE) << 7LL << 0 << 1 << true
                                   << IdList{} << true << IdList{} << 0LL << 0;
    // Differs from the rows before it: the board is empty, yet device 8 stays in the shown list.
    QTest::newRow("other device type keeps its id")
        << false << int(TREE_NODE_DEVICE) << 8LL << 0 << 1 << true << IdList{} << true << IdList{8}
        << 0LL << 0;
    // A door does not change what is shown. It only sends the locate signal with its own device
    // and number: channel 1602 is door 2 of device 1.
    QTest::newRow("door of an access device locates it")
        << false << int(TREE_NODE_CHANNEL) << 1602LL << 0 << 1 << false << IdList{} << false
        << IdList{} << 1LL << 2;
    QTest::newRow("door above 32 bits") << false << int(TREE_NODE_CHANNEL) << 5000001LL << 0 << 1
                                        << false << IdList{} << false << IdList{} << big << 1;
    QTest::newRow("camera of an access device")
        << false << int(TREE_NODE_CHANNEL) << 1101LL << 0 << 1 << false << IdList{} << false
        << IdList{} << 0LL << 0;
    QTest::newRow("camera of a video device") << false << int(TREE_NODE_CHANNEL) << 3101LL << 0 << 1
                                              << false << IdList{} << false << IdList{} << 0LL << 0;
    // A sub-controller turns the board from device mode to single doors. The board then holds
    // channel ids, while the shown list still holds the id of the device.
    QTest::newRow("sub-controller 0") << false << int(TREE_NODE_SUBCONTROL) << 6LL << 0 << 1 << true
                                      << IdList{6601, 6602} << false << IdList{6} << 0LL << 0;
    QTest::newRow("sub-controller 2") << false << int(TREE_NODE_SUBCONTROL) << 6LL << 2 << 1 << true
                                      << IdList{6603} << false << IdList{6} << 0LL << 0;
    // The tree hides e-maps, but the node exists in the model and can be reached by its index.
    QTest::newRow("e-map") << false << int(TREE_NODE_EMAP) << 1LL << 0 << 1 << false << IdList{}
                           << false << IdList{} << 0LL << 0;
    QTest::newRow("right click on a group") << false << int(TREE_NODE_GROUP) << 1LL << 0 << 2
                                            << false << IdList{} << false << IdList{} << 0LL << 0;
    QTest::newRow("other button") << false << int(TREE_NODE_DEVICE) << 1LL << 0 << 3 << false
                                  << IdList{} << false << IdList{} << 0LL << 0;
    // A region puts channel ids on the board and in the shown list alike, the camera 1101
    // included. Its own members come first in ascending order, then 5000001 from the sub-region.
    QTest::newRow("region: members, sub-regions after")
        << true << int(REGION_NODE_REGION) << 1LL << 0 << 1 << true
        << IdList{1101, 1601, 2601, 5000001} << false << IdList{1101, 1601, 2601, 5000001} << 0LL
        << 0;
    QTest::newRow("region door locates it")
        << true << int(REGION_NODE_CHANNEL) << 5000001LL << 0 << 1 << false << IdList{} << false
        << IdList{} << big << 1;
    QTest::newRow("region camera") << true << int(REGION_NODE_CHANNEL) << 1101LL << 0 << 1 << false
                                   << IdList{} << false << IdList{} << 0LL << 0;
}

void TestConsoleTrees::leftClicks()
{
    QFETCH(bool, region);
    QFETCH(int, kind);
    QFETCH(qlonglong, id);
    QFETCH(int, number);
    QFETCH(int, button);
    QFETCH(bool, changes);
    Console c;
    QStandardItem* pNode = c.Node(region, kind, id);
    // Sub-controller nodes of one device share its id, so looking up by id does not settle which
    // one is meant. The device's children are searched for the number instead. The region flag is
    // tested too, as the kinds of the two trees are separate number ranges that may overlap.
    if (kind == TREE_NODE_SUBCONTROL && !region) {
        pNode = nullptr;
        QStandardItem* pDevice = c.Node(false, TREE_NODE_DEVICE, id);
        // A missing device ends the loop at once and leaves pNode null, which the check below
        // reports.
        for (int i = 0; pDevice && i < pDevice->rowCount(); ++i) {
            if (pDevice->child(i)->data(TREE_ROLE_NUMBER).toInt() == number)
                pNode = pDevice->child(i);
        }
    }
    QVERIFY(pNode);
    // Taken before the click, since for rows without a change the expectation is simply the former
    // state.
    const IdList listBoardBefore = Ids(c.Board()->GetShowIDs());
    const bool bModeBefore = c.Board()->IsShowDevice();
    const IdList listShownBefore = Ids(c.page.ShownDevices());
    QSignalSpy spy(&c.page, &ACSMainControl::SignalSetDoorStateResult);

    if (region)
        c.page.OnRegionTreeClick(pNode->index(), button);
    else
        c.page.OnGroupTreeClick(pNode->index(), button);

    if (changes) {
        // QTEST compares with the data column of the given name, so these columns need no QFETCH.
        QTEST(Ids(c.Board()->GetShowIDs()), "board");
        QTEST(c.Board()->IsShowDevice(), "deviceMode");
        QTEST(Ids(c.page.ShownDevices()), "shown");
    } else {
        QCOMPARE(Ids(c.Board()->GetShowIDs()), listBoardBefore);
        QCOMPARE(c.Board()->IsShowDevice(), bModeBefore);
        QCOMPARE(Ids(c.page.ShownDevices()), listShownBefore);
    }
    // 0 marks rows in which no locate signal may be sent.
    QFETCH(qlonglong, locatedDevice);
    if (locatedDevice == 0) {
        QCOMPARE(spy.count(), 0);
    } else {
        QCOMPARE(spy.count(), 1);
        QTEST(spy.at(0).at(0).toInt(), "locatedDoor");
        // Read back with its 64-bit type; an int would lose the upper part of the large device's
        // id.
        QCOMPARE(spy.at(0).at(1).value<int64_t>(), static_cast<int64_t>(locatedDevice));
        QCOMPARE(spy.at(0).at(2).toBool(), true);
        QCOMPARE(spy.at(0).at(3).value<DoorType_e>(), DOOR_LOCATE);
    }
}

// An invalid index is what a view delivers for a click on empty space. The four handlers must
// return without touching the list.
void TestConsoleTrees::clickBesideNodes()
{
    Console c;
    const IdList listBefore = Ids(c.page.ShownDevices());
    c.page.OnGroupTreeClick(QModelIndex(), 1);
    c.page.OnRegionTreeClick(QModelIndex(), 1);
    c.page.OnGroupItemChecked(QModelIndex(), true);
    c.page.OnReginItemChecked(QModelIndex(), true);
    QCOMPARE(Ids(c.page.ShownDevices()), listBefore);
}

// An unbound door gets reader names by number. With two readers door n has 2n + 1 and 2n + 2, so
// door 0 has 1 and 2; with one reader it has n + 1, so door 2 has Reader3. The stored columns
// count only in rows where "bound" is true.
void TestConsoleTrees::doorReaders_data()
{
    QTest::addColumn<qlonglong>("channel");
    QTest::addColumn<bool>("bound");
    QTest::addColumn<QString>("storedEnter");
    QTest::addColumn<QString>("storedExit");
    QTest::addColumn<bool>("storedEnable");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QString>("enter");
    QTest::addColumn<QString>("exit");
    QTest::addColumn<bool>("enable");

    // Device 1 has two readers per door, device 2 one; device 6 hangs on sub-controllers.
    QTest::newRow("unbound door 0, two readers") << 1600LL << false << ""
                                                 << "" << true << true << "Reader1"
                                                 << "Reader2" << true;
    QTest::newRow("unbound door 2, one reader") << 2602LL << false << ""
                                                << "" << true << true << "Reader3"
                                                << "" << true;
    // The stored entry name wins, and only the empty exit is filled by the rule: 2 * 1 + 2 = 4.
    QTest::newRow("bound door 1, two readers, no exit name") << 1601LL << true << "Front"
                                                             << "" << true << true << "Front"
                                                             << "Reader4" << true;
    QTest::newRow("bound door 1, two readers, exit name kept") << 1601LL << true << "Front"
                                                               << "Back" << true << true << "Front"
                                                               << "Back" << true;
    // A stored exit name is dropped when the device has one reader per door, so a leftover from
    // another configuration does not appear.
    QTest::newRow("bound door, one reader: exit cleared") << 2601LL << true << "Front"
                                                          << "Back" << true << true << "Front"
                                                          << "" << true;
    QTest::newRow("bound and disabled") << 2601LL << true << "In"
                                        << "" << false << true << "In"
                                        << "" << false;
    // On a sub-controller the numbering starts from its own first reader and not from the door
    // number: 5 for the entry, 5 + 1 for the exit.
    QTest::newRow("sub-controller, two readers from 5") << 6601LL << false << ""
                                                        << "" << true << true << "Reader5"
                                                        << "Reader6" << true;
    // With no reader listed the number falls back to 0, and the call still succeeds.
    QTest::newRow("sub-controller without readers") << 6603LL << false << ""
                                                    << "" << true << true << "Reader0"
                                                    << "" << true;
    // On failure both names stay as the caller passed them, yet the enable flag comes back true.
    QTest::newRow("door on no sub-controller") << 6604LL << false << ""
                                               << "" << true << false << "old in"
                                               << "old out" << true;
    QTest::newRow("unknown channel") << 424242LL << false << ""
                                     << "" << true << false << "old in"
                                     << "old out" << true;
}

void TestConsoleTrees::doorReaders()
{
    QFETCH(qlonglong, channel);
    Sim::SimSiteData_t stuSite = MakeSite();
    stuSite.vecDevices[0].bBidirection = true;
    stuSite.vecDevices[0].vecChannels.push_back(Channel(1, UNIT_TYPE_DOOR, 0, "Alpha door 0"));
    stuSite.vecDevices[1].vecChannels.push_back(Channel(2, UNIT_TYPE_DOOR, 2, "Bravo door 2"));
    // The reference stays valid because vecDevices itself no longer grows; the pushes above go
    // into the channel lists inside its elements.
    Sim::SimDevice_t& stuSubs = stuSite.vecDevices[4];
    stuSubs.vecSubControls[0].bBidirection = true;
    stuSubs.vecSubControls[0].vecReaderNos = {5, 6};
    QFETCH(bool, bound);
    QFETCH(bool, storedEnable);
    QFETCH(QString, storedEnter);
    QFETCH(QString, storedExit);
    // Without an entry in the map the door counts as unbound, which is not the same as a binding
    // with empty names.
    if (bound) {
        Sim::SimDoorBinding_t stuBinding;
        stuBinding.bEnable = storedEnable;
        stuBinding.strEnterReader = storedEnter.toStdString();
        stuBinding.strExitReader = storedExit.toStdString();
        stuSite.mapDoorBindings[channel] = stuBinding;
    }
    Console c(stuSite);
    KorvModel::_AcsReaderInfo info;
    // The flags start out false and the names hold a known text, so the checks can tell what the
    // page has written and what it has left alone.
    info.bEnterIsIn = info.bEnable = false;
    info.strEnterReader = QStringLiteral("old in");
    info.strExitReader = QStringLiteral("old out");
    QTEST(c.page.GetDoorReaders(channel, info), "result");
    QTEST(info.strEnterReader, "enter");
    QTEST(info.strExitReader, "exit");
    QTEST(info.bEnable, "enable");
    // Expected in each row, including those in which the call returns false.
    QVERIFY(info.bEnterIsIn);
}

// Tests the numbering rule on its own, without page or site. A first sub-controller reader of -1
// is used in the rows where the door sits directly on the device.
void TestConsoleTrees::readerRules_data()
{
    QTest::addColumn<bool>("bound");
    QTest::addColumn<bool>("expand");
    QTest::addColumn<bool>("exists");
    QTest::addColumn<bool>("two");
    QTest::addColumn<int>("firstSub");
    QTest::addColumn<int>("door");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QString>("enter");
    QTest::addColumn<QString>("exit");
    // Door 3 with two readers: 2 * 3 + 1 = 7 and 2 * 3 + 2 = 8.
    QTest::newRow("unbound, two readers")
        << false << false << true << true << -1 << 3 << true << "R7"
        << "R8";
    QTest::newRow("unbound, one reader")
        << false << false << true << false << -1 << 3 << true << "R4"
        << "";
    QTest::newRow("bound, one reader") << true << false << true << false << -1 << 3 << true << "in"
                                       << "";
    QTest::newRow("bound, two readers, exit kept")
        << true << false << true << true << -1 << 3 << true << "in"
        << "out";
    // Reader 9 is taken as it is; the door number 3 plays no part once the door hangs on a
    // sub-controller.
    QTest::newRow("sub-controller, first reader 9")
        << false << true << true << false << 9 << 3 << true << "R9"
        << "";
    // Bound with two readers: both stored names stay, and the sub-controller's reader number is
    // not used.
    QTest::newRow("sub-controller, bound, no exit")
        << true << true << true << true << 9 << 3 << true << "in"
        << "out";
    // A door that none of the sub-controllers has gives false, and both names stay untouched.
    QTest::newRow("door missing on the sub-controllers")
        << false << true << false << true << 9 << 3 << false << "in"
        << "out";
}

void TestConsoleTrees::readerRules()
{
    QFETCH(bool, bound);
    QFETCH(bool, expand);
    QFETCH(bool, exists);
    QFETCH(bool, two);
    QFETCH(int, firstSub);
    QFETCH(int, door);
    TreeRules::DoorReaderFacts_t stuFacts;
    stuFacts.bBound = bound;
    stuFacts.bInExpandList = expand;
    stuFacts.bDoorExists = exists;
    stuFacts.bBidirection = two;
    stuFacts.iFirstSubReader = firstSub;
    stuFacts.iNo = door;
    KorvModel::_AcsReaderInfo info;
    // The starting names stand for stored ones. They make a name that was kept look different from
    // one that was cleared.
    info.strEnterReader = QStringLiteral("in");
    info.strExitReader = QStringLiteral("out");
    QTEST(TreeRules::SettleDoorReaders(stuFacts, QStringLiteral("R"), info), "result");
    QTEST(info.strEnterReader, "enter");
    QTEST(info.strExitReader, "exit");
}

void TestConsoleTrees::hideDisabledDoors()
{
    Sim::SimSiteData_t stuSite = MakeSite();
    Sim::SimDoorBinding_t stuOff;
    stuOff.bEnable = false;
    // One disabled door is in both trees and one has a device id above 32 bits, so the hidden set
    // has to keep channel ids apart for each tree.
    stuSite.mapDoorBindings[1601] = stuOff;
    stuSite.mapDoorBindings[5000001] = stuOff;
    stuSite.mapDoorBindings[2601] = Sim::SimDoorBinding_t(); // bound, enabled
    Console c(stuSite);
    auto* pGroup = c.page.GroupTreeCtrl();
    auto* pRegion = c.page.RegionTreeCtrl();
    // HideDisabledDoors has not been called by the test yet, so these doors were already hidden by
    // Init.
    QVERIFY(!pGroup->IsItemVisible(c.Node(false, TREE_NODE_CHANNEL, 1601)));
    QVERIFY(!pRegion->IsItemVisible(c.Node(true, REGION_NODE_CHANNEL, 1601)));
    QVERIFY(!pGroup->IsItemVisible(c.Node(false, TREE_NODE_CHANNEL, 5000001)));
    QVERIFY(pGroup->IsItemVisible(c.Node(false, TREE_NODE_CHANNEL, 2601)));
    // Door 1602 has no binding at all, and an unbound door counts as enabled.
    QVERIFY(pGroup->IsItemVisible(c.Node(false, TREE_NODE_CHANNEL, 1602)));

    // Enabled again: the next call hands over an empty set and both doors come back.
    c.host.UserData()->SetDoorEnable(1601, true);
    c.host.UserData()->SetDoorEnable(5000001, true);
    // Each call hands over the complete set of hidden doors instead of a difference, so a door
    // that is no longer in the set comes back without being named.
    c.page.HideDisabledDoors();
    QVERIFY(pGroup->IsItemVisible(c.Node(false, TREE_NODE_CHANNEL, 1601)));
    QVERIFY(pRegion->IsItemVisible(c.Node(true, REGION_NODE_CHANNEL, 5000001)));
}

void TestConsoleTrees::treeSwitch()
{
    Console c;
    // Picks a single device first, so that the list differs from the one after set-up. Otherwise
    // the check that switching trees keeps the choice could pass by accident.
    c.page.OnGroupTreeClick(c.Node(false, TREE_NODE_DEVICE, 2)->index(), 1);
    c.pSwitch->click();
    QVERIFY(c.page.IsRegionTreeShown());
    QCOMPARE(c.pTitle->text(), QStringLiteral("Region Tree"));
    QVERIFY(c.page.GroupTreeCtrl()->isHidden());
    QVERIFY(!c.page.RegionTreeCtrl()->isHidden());
    QCOMPARE(Ids(c.page.ShownDevices()), IdList({2}));
    QCOMPARE(Ids(c.Board()->GetShowIDs()), IdList({2}));
    // The way back calls the handler directly; the way there went through the button and so tested
    // its connection as well.
    c.page.OnChangeTreeModel();
    QVERIFY(!c.page.IsRegionTreeShown());
    QCOMPARE(c.pTitle->text(), QStringLiteral("Group Tree"));
    QVERIFY(!c.page.GroupTreeCtrl()->isHidden());
    QVERIFY(c.page.RegionTreeCtrl()->isHidden());
}

void TestConsoleTrees::folderMembers()
{
    // Members 5 and 3, and a sub-group holding 3 again: 3, 5, 3.
    Sim::SimSiteData_t stuSite;
    stuSite.vecDevices = {Device(3, DEVICE_TYPE_ACS, 1, "C"), Device(5, DEVICE_TYPE_ACS, 1, "E")};
    stuSite.vecGroups = {Folder(1, -1, "Top", {5, 3}), Folder(2, 1, "Sub", {3})};
    Console c(stuSite);
    // The 99 shows that results are appended and the vector is not emptied, so a caller who wants
    // a fresh list has to clear it first.
    std::vector<int64_t> vecOut{99};
    QCOMPARE(c.page.GetDevicesOfGroup(1, vecOut), 0);
    // The folder's own members come first in ascending order, 3 and 5, then those of the
    // sub-group. The second 3 is kept; duplicates are not removed.
    QCOMPARE(IdsOf(vecOut), IdList({99, 3, 5, 3}));
    vecOut.clear();
    // An unknown folder gives -1 and leaves the vector as it was.
    QCOMPARE(c.page.GetDevicesOfGroup(77, vecOut), -1);
    QVERIFY(vecOut.empty());
    QCOMPARE(c.page.GetMembersOfRegion(77, vecOut), -1);
}

void TestConsoleTrees::folderMembersWithCircle()
{
    // The host's records name each other as children: 1 -> 2 -> 1.
    Sim::SimSiteData_t stuSite = MakeSite();
    stuSite.vecGroups = {Folder(1, 2, "A", {1}), Folder(2, 1, "B", {2})};
    stuSite.vecRegions = {Folder(1, 2, "A", {1601}), Folder(2, 1, "B", {2601})};
    Console c(stuSite);
    std::vector<int64_t> vecOut;
    QCOMPARE(c.page.GetDevicesOfGroup(1, vecOut), 0);
    // The walk starts at the folder asked for and enters each folder once: 1 gives device 1, its
    // child 2 gives device 2, and the way back to 1 is not taken again. Without that rule it would
    // never end.
    QCOMPARE(IdsOf(vecOut), IdList({1, 2}));
    vecOut.clear();
    QCOMPARE(c.page.GetMembersOfRegion(2, vecOut), 0);
    QCOMPARE(IdsOf(vecOut), IdList({2601, 1601}));
}

// A host tree 50,000 folders deep: the page builds its trees and collects members without
// recursing along the chain. The chain ends in a circle of two.
void TestConsoleTrees::folderMembersDeep()
{
    constexpr int64_t kDeep = 50000;
    Sim::SimSiteData_t stuSite;
    stuSite.vecDevices = {Device(3, DEVICE_TYPE_ACS, 1, "Top"),
                          Device(5, DEVICE_TYPE_ACS, 1, "Bottom")};
    for (int64_t i = 1; i <= kDeep; ++i) {
        // Each folder is the child of the one before it; the first has parent -1 and is the root.
        const int64_t iParent = i > 1 ? i - 1 : -1;
        // Only the two ends of the chain hold a device, so the expected list 3, 5 can come about
        // only if the walk gets through to the bottom.
        const std::vector<int64_t> vecDevices = i == 1       ? std::vector<int64_t>{3}
                                                : i == kDeep ? std::vector<int64_t>{5}
                                                             : std::vector<int64_t>{};
        const std::vector<int64_t> vecDoors = i == 1       ? std::vector<int64_t>{3601}
                                              : i == kDeep ? std::vector<int64_t>{5601}
                                                           : std::vector<int64_t>{};
        stuSite.vecGroups.push_back(Folder(i, iParent, "G", vecDevices));
        stuSite.vecRegions.push_back(Folder(i, iParent, "R", vecDoors));
    }
    // These two folders name each other as parent and hang on no root, so they are not reached
    // from folder 1. They are asked for by id further down.
    stuSite.vecGroups.push_back(Folder(kDeep + 1, kDeep + 2, "A", {3}));
    stuSite.vecGroups.push_back(Folder(kDeep + 2, kDeep + 1, "B", {5}));
    Console c(stuSite);
    std::vector<int64_t> vecOut;
    QCOMPARE(c.page.GetDevicesOfGroup(1, vecOut), 0);
    QCOMPARE(IdsOf(vecOut), IdList({3, 5}));
    vecOut.clear();
    QCOMPARE(c.page.GetMembersOfRegion(1, vecOut), 0);
    QCOMPARE(IdsOf(vecOut), IdList({3601, 5601}));
    vecOut.clear();
    QCOMPARE(c.page.GetDevicesOfGroup(kDeep + 2, vecOut), 0);
    // Starts with the folder's own device 5, then takes device 3 from its child, and stops where
    // the circle closes.
    QCOMPARE(IdsOf(vecOut), IdList({5, 3}));
    QVERIFY(c.Node(false, TREE_NODE_DEVICE, 5));
}

// One tree is deep while the other has a single folder, so a failure points to the tree that
// caused it. The depths are large enough for a recursion along the chain to be in danger of
// exhausting the stack.
void TestConsoleTrees::revealInDeepChain_data()
{
    QTest::addColumn<int>("nGroupDepth");
    QTest::addColumn<int>("nRegionDepth");
    QTest::newRow("group chain of 30,000") << 30000 << 1;
    QTest::newRow("region chain of 30,000") << 1 << 30000;
    QTest::newRow("group chain of 50,000") << 50000 << 1;
}

// A door at the bottom of a chain of tens of thousands of folders: its tile's click opens every
// folder above it and selects it, and the trees stay whole through what lays them out again:
// a change of what is hidden, a sort, painting, closing a folder of the chain and opening it.
void TestConsoleTrees::revealInDeepChain()
{
    QFETCH(int, nGroupDepth);
    QFETCH(int, nRegionDepth);
    Sim::SimSiteData_t stuSite;
    stuSite.vecDevices = {Device(3, DEVICE_TYPE_ACS, 1, "Top"),
                          Device(5, DEVICE_TYPE_ACS, 1, "Bottom")};
    // Runs to the larger of the two depths; each tree stops taking folders at its own.
    for (int i = 1; i <= std::max(nGroupDepth, nRegionDepth); ++i) {
        const int64_t iParent = i > 1 ? i - 1 : -1;
        if (i <= nGroupDepth)
            stuSite.vecGroups.push_back(Folder(
                i, iParent, "G" + std::to_string(i),
                i == 1 ? std::vector<int64_t>{3}
                       : (i == nGroupDepth ? std::vector<int64_t>{5} : std::vector<int64_t>{})));
        if (i <= nRegionDepth)
            stuSite.vecRegions.push_back(Folder(
                i, iParent, "R" + std::to_string(i),
                i == 1
                    ? std::vector<int64_t>{3601}
                    : (i == nRegionDepth ? std::vector<int64_t>{5601} : std::vector<int64_t>{})));
    }
    // With a single folder the first one is also the last, and the choice above gives it just
    // device 3. Device 5 is added here so that the door exists in the shallow tree as well.
    if (nGroupDepth == 1)
        stuSite.vecGroups[0].vecMemberIDs.push_back(5);
    if (nRegionDepth == 1)
        stuSite.vecRegions[0].vecMemberIDs.push_back(5601);
    Console c(stuSite);
    // The page has to be on screen, because the checks below ask the views about rows they have
    // really laid out.
    c.page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&c.page));
    KorvComponent::DeviceTreeCtrl* pTrees[2] = {c.page.GroupTreeCtrl(), c.page.RegionTreeCtrl()};
    QStandardItem* pDoors[2] = {c.Node(false, TREE_NODE_CHANNEL, 5601),
                                c.Node(true, REGION_NODE_CHANNEL, 5601)};
    QVERIFY(pDoors[0] && pDoors[1]);
    // True when each folder above the door is open, the door is the current node and the view has
    // a row for it. The parents are climbed in a loop, so the check itself does not recurse along
    // the deep chain.
    const auto revealed = [&](int iTree) {
        KorvComponent::DeviceTreeCtrl* pTree = pTrees[iTree];
        const QModelIndex index = pDoors[iTree]->index();
        for (QModelIndex parent = index.parent(); parent.isValid(); parent = parent.parent()) {
            if (!pTree->isExpanded(parent))
                return false;
        }
        // A row the view lays out has one above it; a node under a closed one has none.
        return pTree->currentIndex() == index && pTree->indexAbove(index).isValid();
    };

    // The tile's click, as the board hands it on.
    c.page.OnACSClicked(1, 5);
    QVERIFY(revealed(0));
    QVERIFY(revealed(1));
    for (int iTree = 0; iTree < 2; ++iTree) {
        KorvComponent::DeviceTreeCtrl* pTree = pTrees[iTree];
        // Hides the other door, at the top. The revealed one must keep its place and its open
        // parents when the view's content changes around it.
        pTree->HideNodeChannel({3601});
        pTree->SetSortType(0);
        // grab paints the tree into a pixmap at once and so forces the pending layout to be done
        // here, not at some later moment.
        pTree->grab();
        QVERIFY(revealed(iTree));
        // The same channel id is looked up with a different node kind in each tree.
        QVERIFY(!pTree->IsItemVisible(c.Node(
            iTree == 1, iTree == 0 ? int(TREE_NODE_CHANNEL) : int(REGION_NODE_CHANNEL), 3601)));
        // Closing the chain's top hides the door; opening it again shows the folders below as
        // far as they were open, and the next click reveals the door once more.
        const QModelIndex top = pTree->model()->index(0, 0);
        pTree->collapse(top);
        pTree->grab();
        pTree->expand(top);
        pTree->grab();
        QVERIFY(pTree->isExpanded(top));
    }
    // The door was out of sight in between, so this click has to open the chain again.
    c.page.OnACSClicked(1, 5);
    QVERIFY(revealed(0));
    QVERIFY(revealed(1));
    pTrees[0]->grab();
    pTrees[1]->grab();
}

void TestConsoleTrees::selectChannelInTrees()
{
    Console c;
    auto* pGroup = c.page.GroupTreeCtrl();
    auto* pRegion = c.page.RegionTreeCtrl();
    // Door 1 of the device above 32 bits, in both trees.
    c.page.SelectChannelInTrees("4294967303$1$0$1");
    QCOMPARE(pGroup->currentIndex(), c.Node(false, TREE_NODE_CHANNEL, 5000001)->index());
    QCOMPARE(pRegion->currentIndex(), c.Node(true, REGION_NODE_CHANNEL, 5000001)->index());
    // SelectItemCalls records which nodes were handed to the control, so it also shows requests
    // that left the selection unchanged.
    QCOMPARE(pRegion->SelectItemCalls().size(), size_t(1));
    // Door 2 of device 1 is in no region: the region tree is not handed anything and keeps its
    // selection.
    c.page.SelectChannelInTrees("1$1$0$2");
    QCOMPARE(pGroup->currentIndex(), c.Node(false, TREE_NODE_CHANNEL, 1602)->index());
    QCOMPARE(pRegion->currentIndex(), c.Node(true, REGION_NODE_CHANNEL, 5000001)->index());
    QCOMPARE(pRegion->SelectItemCalls().size(), size_t(1));
    // A video device selects its own node in the group tree.
    c.page.SelectChannelInTrees("3$1$0$1");
    QCOMPARE(pGroup->currentIndex(), c.Node(false, TREE_NODE_DEVICE, 3)->index());
    // Null and a text that cannot be parsed must neither change the selection nor add to the
    // recorded calls.
    c.page.SelectChannelInTrees(nullptr);
    c.page.SelectChannelInTrees("garbage");
    QCOMPARE(pGroup->currentIndex(), c.Node(false, TREE_NODE_DEVICE, 3)->index());
    // Only nodes that exist were handed on, one per selection made.
    const std::vector<const QStandardItem*> vecGroup = pGroup->SelectItemCalls();
    // Channel 5000001, channel 1602 and the node of device 3; the two useless inputs are not among
    // them.
    QCOMPARE(vecGroup.size(), size_t(3));
    QCOMPARE(std::count(vecGroup.begin(), vecGroup.end(), nullptr), std::ptrdiff_t(0));
    QVERIFY(pRegion->SelectItemCalls().front() != nullptr);
}

void TestConsoleTrees::regionCheckTestsNodeKind()
{
    // Region 9601 has the id of the door channel of the offline device 9.
    Sim::SimSiteData_t stuSite = MakeSite();
    // Ids are unique only within one kind of node. If the handler looked at the id alone, it would
    // take this region for the offline door and clear its box.
    stuSite.vecRegions.push_back(Folder(9601, -1, "Same id", {2601}));
    Console c(stuSite);
    QStandardItem* pRegionNode = c.Node(true, REGION_NODE_REGION, 9601);
    QVERIFY(pRegionNode);
    c.page.OnReginItemChecked(pRegionNode->index(), true);
    QCOMPARE(pRegionNode->checkState(), Qt::Checked);
    // Checking a region passes down to the doors in it.
    QCOMPARE(pRegionNode->child(0)->checkState(), Qt::Checked);

    // The door of the offline device (state not 2) stays unchecked.
    QStandardItem* pOffline = c.Node(true, REGION_NODE_CHANNEL, 9601);
    // The box is checked beforehand, so finding it unchecked afterwards can only be the handler's
    // doing.
    pOffline->setCheckState(Qt::Checked);
    c.page.OnReginItemChecked(pOffline->index(), true);
    QCOMPARE(pOffline->checkState(), Qt::Unchecked);
    QStandardItem* pOnline = c.Node(true, REGION_NODE_CHANNEL, 1601);
    c.page.OnReginItemChecked(pOnline->index(), true);
    QCOMPARE(pOnline->checkState(), Qt::Checked);

    // Group tree: handed to the control, which checks the subtree.
    QStandardItem* pDevice = c.Node(false, TREE_NODE_DEVICE, 1);
    c.page.OnGroupItemChecked(pDevice->index(), true);
    // Only the device was checked, so the state of its child shows that the whole branch follows.
    QCOMPARE(pDevice->child(0)->checkState(), Qt::Checked);
}

void TestConsoleTrees::doorChannelLookUp()
{
    Sim::SimSiteData_t stuSite = MakeSite();
    // Device 2 lists a second door channel numbered 1 after the first.
    Sim::SimChannel_t stuTwin = Channel(2, UNIT_TYPE_DOOR, 1, "Twin");
    stuTwin.iChannelID = 2699;
    stuSite.vecDevices[1].vecChannels.push_back(stuTwin);
    Console c(stuSite);
    // The door number comes first and the device id second. Of two channels with the same number
    // the later one in the device's list wins, so this is 2699 and not 2601.
    QCOMPARE(c.page.GetChannelIdOfDoor(1, 2), int64_t(2699));
    QCOMPARE(c.page.GetChannelIdOfDoor(2, 1), int64_t(1602));
    QCOMPARE(c.page.GetChannelIdOfDoor(1, kBigDevice), int64_t(5000001));
    QCOMPARE(c.page.GetChannelIdOfDoor(1, 3), int64_t(-1));   // video device
    QCOMPARE(c.page.GetChannelIdOfDoor(1, 424), int64_t(-1)); // unknown device
    // Device 1 exists but has no door 9. This gives the same -1 as an unknown device, so callers
    // cannot tell the reasons apart.
    QCOMPARE(c.page.GetChannelIdOfDoor(9, 1), int64_t(-1));
    QCOMPARE(c.page.GetDoorNoOfChannel(1602), 2);
    QCOMPARE(c.page.GetDoorNoOfChannel(424242), -1);
    // The flag says what the id means: true for a device id, false for a channel id. An unknown
    // channel counts as offline.
    QVERIFY(c.page.IsNodeOnline(1, true));
    QVERIFY(!c.page.IsNodeOnline(9, true));
    QVERIFY(c.page.IsNodeOnline(6601, false));
    QVERIFY(!c.page.IsNodeOnline(9601, false));
    QVERIFY(!c.page.IsNodeOnline(424242, false));
    // A door whose sub-controller is not usable is offline although its device is online.
    QVERIFY(c.host.Tree()->SetSubControlOnline(6, 0, false));
    QVERIFY(!c.page.IsNodeOnline(6601, false));
    // Door 6603 hangs on sub-controller 2 and stays online, so the state is taken from the door's
    // own sub-controller and not from the device as a whole.
    QVERIFY(c.page.IsNodeOnline(6603, false));
}

void TestConsoleTrees::doorChannelCacheFollowsHost()
{
    Console c;
    QCOMPARE(c.page.GetChannelIdOfDoor(1, 1), int64_t(1601));
    // The first look-up has filled the cache. Emptying the log now means that any channel read
    // found below was made by the second look-up.
    c.host.Devices()->ClearCalls();
    // Cached: a second look-up reads no channel.
    QCOMPARE(c.page.GetChannelIdOfDoor(2, 1), int64_t(1602));
    QVERIFY(c.host.Devices()->Calls().filter("GetChannelInfo").isEmpty());
    // The channel changes its number (1031): the next look-ups see the new numbering.
    QVERIFY(c.host.Devices()->RenumberChannel(1601, 7));
    // The old number has to vanish as well as the new one appear; a cache that only added entries
    // would still answer for door 1.
    QTRY_COMPARE(c.page.GetChannelIdOfDoor(7, 1), int64_t(1601));
    QCOMPARE(c.page.GetChannelIdOfDoor(1, 1), int64_t(-1));
    // A device that is updated (1040) is read again.
    const int64_t iAdded = c.host.Devices()->AddAcsDevice("New", 3, true);
    QTRY_COMPARE(c.page.GetChannelIdOfDoor(3, iAdded), Sim::DefaultChannelID(iAdded, 6, 3));
    // Emptied so that a read of the channel list found below belongs to the update and not to the
    // adding of the device.
    c.host.Devices()->ClearCalls();
    QVERIFY(c.host.Devices()->UpdateDevice(iAdded));
    // The look-up is part of the waiting condition, because the fresh read may happen only when
    // someone asks again.
    QTRY_VERIFY(c.page.GetChannelIdOfDoor(3, iAdded) > 0 &&
                !c.host.Devices()->Calls().filter("GetDeviceChannelIDs").isEmpty());
    // Deleted (1020): gone.
    QVERIFY(c.host.Devices()->RemoveDevice(iAdded));
    QTRY_COMPARE(c.page.GetChannelIdOfDoor(3, iAdded), int64_t(-1));
}

void TestConsoleTrees::doorChannelFromHostThreads()
{
    Console c;
    // Four threads ask without a pause, and logging each call would make the list grow for as long
    // as they run.
    c.host.Devices()->SetCallLogEnabled(false);
    std::atomic<bool> bStop{false};
    std::atomic<int> iBad{0};
    std::vector<std::thread> vecThreads;
    for (int t = 0; t < 4; ++t) {
        vecThreads.emplace_back([&] {
            while (!bStop) {
                const int64_t iFound = c.page.GetChannelIdOfDoor(2, 1);
                // While the door is numbered 8 there is no door 2, so -1 is a correct answer here.
                // Any other id would mean that a thread has seen a half-changed cache.
                if (iFound != 1602 && iFound != -1)
                    ++iBad;
                // The result is not looked at; the call is there to read the bindings and the
                // cache while the main thread changes the channels.
                KorvModel::_AcsReaderInfo info;
                c.page.GetDoorReaders(1602, info);
            }
        });
    }
    for (int i = 0; i < 50; ++i) {
        // Even rounds move the door to number 8 and odd ones back to 2, and the update makes the
        // page drop what it knows of the device each time.
        c.host.Devices()->RenumberChannel(1602, i % 2 ? 2 : 8);
        c.host.Devices()->UpdateDevice(1);
    }
    c.host.Devices()->RenumberChannel(1602, 2);
    // Once the changes stop, the cache must settle on the final number and not keep a stale answer
    // from the race.
    QTRY_COMPARE(c.page.GetChannelIdOfDoor(2, 1), int64_t(1602));
    bStop = true;
    // The threads use the page and the counters by reference, so they have to be finished before
    // these go out of scope. Reading iBad afterwards then gives the final count.
    for (std::thread& thread : vecThreads)
        thread.join();
    QCOMPARE(iBad.load(), 0);
}

void TestConsoleTrees::queuedDoorStateKeeps64Bits()
{
    Console c;
    // A queued connection made from text finds its argument types by name, so "int64_t" has to be
    // registered and lead to the same type as the C++ one.
    QCOMPARE(QMetaType::type("int64_t"), qMetaTypeId<int64_t>());
    DoorStateReceiver receiver;
    g_listWarnings.clear();
    const QtMessageHandler pOld = qInstallMessageHandler(CollectWarnings);
    // If a parameter type is unknown to Qt, a queued connection only gives a warning and delivers
    // nothing. That is why the warnings are collected around both the connect and the emission.
    const bool bConnected = connect(
        &c.page, SIGNAL(SignalSetDoorStateResult(int, int64_t, bool, DoorType_e)), &receiver,
        SLOT(OnSetDoorStateResult(int, int64_t, bool, DoorType_e)), Qt::QueuedConnection);
    // The signal is sent from a thread without an event loop, as a host thread would do it. The
    // slot runs in the receiver's thread once the event loop below takes up the call.
    std::thread thread([&] { c.page.LocateDoorOfChannel(5000001); });
    thread.join();
    QTRY_COMPARE(receiver.iCount.load(), 1);
    qInstallMessageHandler(pOld);
    QVERIFY(bConnected);
    QVERIFY2(g_listWarnings.isEmpty(), qPrintable(g_listWarnings.join('\n')));
    // Had the id been cut to 32 bits on its way through the queue, 7 would arrive here instead of
    // 4294967303.
    QCOMPARE(receiver.iLastDevice, static_cast<qlonglong>(kBigDevice));
}

// Two classes with Q_OBJECT live in this source file, the receiver and the test itself, so their
// moc code is included after both definitions.
QTEST_MAIN(TestConsoleTrees)
#include "tst_consoletrees.moc"

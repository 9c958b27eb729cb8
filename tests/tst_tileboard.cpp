// The tile board: grid arithmetic, door records and states, locate, host messages from the
// simulated site's threads, missing services and the life of tiles.
#include "doorboard_util.h"

#include "ACSMainControl/doorboard/BoardLayout.h"
#include "ACSMainControl/doorboard/DoorBoardTypes.h"

#include <QGraphicsSceneHoverEvent>
#include <QPointer>
#include <QScrollBar>
#include <QSignalSpy>
#include <QtTest>
#include <atomic>
#include <thread>

using namespace DoorBoardTest;

namespace {

using DoorList = QVector<QPair<int64_t, int>>;

DoorList Addresses(const QList<EntranceGuard*>& listTiles)
{
    DoorList vec;
    for (const EntranceGuard* pGuard : listTiles)
        vec.append({pGuard->GetUniqueID(), pGuard->GetNo()});
    return vec;
}

QVector<QPoint> Positions(const QList<EntranceGuard*>& listTiles)
{
    QVector<QPoint> vec;
    for (const EntranceGuard* pGuard : listTiles) {
        if (pGuard->isVisible())
            vec.append(pGuard->pos().toPoint());
    }
    return vec;
}

// Two access devices, a video device and an access device with sub-controllers: doors 1 and 2
// on an online sub-controller, 3 on an offline one, 4 on none.
QByteArray MixedSite()
{
    QJsonArray arr;
    arr.append(AcsDevice(10, 3));
    arr.append(QJsonObject{{"id", 20},
                           {"name", "Camera"},
                           {"type", 1},
                           {"videoChannels", QJsonArray{QJsonObject{{"no", 1}, {"name", "Cam"}}}}});
    QJsonObject expand = AcsDevice(30, 4, true, QStringLiteral("Sub door"));
    expand.insert("subControllers",
                  QJsonArray{QJsonObject{{"no", 1}, {"online", true}, {"doors", QJsonArray{1, 2}}},
                             QJsonObject{{"no", 2}, {"online", false}, {"doors", QJsonArray{3}}}});
    arr.append(expand);
    arr.append(AcsDevice(40, 2, false));
    return SiteJson(arr);
}

} // namespace

class tst_TileBoard : public QObject
{
    Q_OBJECT

private slots:
    void init() { LumGUI::SetSkinVersion(QStringLiteral("theme1")); }

    void layoutPasses_data();
    void layoutPasses();
    void layoutHeight_data();
    void layoutHeight();
    void tilesNeverOverlap();

    void freshBoardShowsEveryAccessDoor();
    void showDoors_data();
    void showDoors();
    void firstShowDoorsRightAfterBuilding_data();
    void firstShowDoorsRightAfterBuilding();
    void doorStates_data();
    void doorStates();
    void stateOfUnshownDoorIsRemembered();
    void disabledDoorLeavesGridAndComesBack();
    void hiddenDoorDrawsNothing();
    void unplacedTilesDrawNothing();
    void layoutRequestsOfABurstMakeOnePass();
    void callsLeaveTheGridInPlace_data();
    void callsLeaveTheGridInPlace();
    void locateRightAfterAddGraphics();
    void rebuildBeforeAnyShowDoorsLeavesBoardEmpty();

    void locateHighlightsOnlyThatDoor();
    void locateScrollsToRow();
    void locateBeforeAnyLayout();

    void relaysCarryAddressAndPressMarks();
    void pressMarks_data();
    void pressMarks();
    void tileDeletedFromItsOwnSignal();
    void reShowFreesOldTilesAtOnce_data();
    void reShowFreesOldTilesAtOnce();
    void tileOutOfViewPaintsCurrentStateWhenScrolledIn();

    void hostMessagesFromWorkerThread();
    void ignoredHostMessages();
    void renameWithoutTileLeavesRecord();
    void subControllerRefresh();
    void destroyedWhileHostSends();
    void missingService_data();
    void missingService();
    void detachesFromTheManagerItAttachedTo();
};

void tst_TileBoard::layoutPasses_data()
{
    QTest::addColumn<QVector<int>>("vecWidths"); // scene widths of successive passes
    QTest::addColumn<int>("iViewWidth");
    QTest::addColumn<bool>("bApplied");
    QTest::addColumn<int>("iLayoutWidth");
    QTest::addColumn<int>("iColumns");
    QTest::addColumn<int>("iStep");

    QTest::newRow("view 571") << QVector<int>{571} << 571 << false << 0 << 0 << 180;
    QTest::newRow("zero width") << QVector<int>{0} << 1000 << false << 0 << 0 << 180;
    QTest::newRow("572, first pass") << QVector<int>{572} << 572 << true << 552 << 3 << 186;
    QTest::newRow("572, second pass") << QVector<int>{572, 562} << 572 << true << 552 << 3 << 181;
    QTest::newRow("740, first pass") << QVector<int>{740} << 740 << true << 720 << 4 << 180;
    // The narrowed scene only just holds the kept columns: the step stays at the tile width.
    QTest::newRow("740, second pass") << QVector<int>{740, 730} << 740 << true << 720 << 4 << 180;
    QTest::newRow("1000, first pass") << QVector<int>{1000} << 1000 << true << 980 << 5 << 200;
    QTest::newRow("1000, second pass")
        << QVector<int>{1000, 990} << 1000 << true << 980 << 5 << 197;
    QTest::newRow("one column") << QVector<int>{350} << 600 << true << 330 << 1 << 180;
    QTest::newRow("exactly 10 narrower keeps columns")
        << QVector<int>{920, 910} << 920 << true << 900 << 5 << 180;
    QTest::newRow("20 narrower counts again")
        << QVector<int>{920, 900} << 920 << true << 880 << 4 << 233;
    QTest::newRow("wider again") << QVector<int>{1000, 990, 1200} << 1200 << true << 1180 << 6
                                 << 200;
}

void tst_TileBoard::layoutPasses()
{
    QFETCH(QVector<int>, vecWidths);
    QFETCH(int, iViewWidth);
    QFETCH(bool, bApplied);
    QFETCH(int, iLayoutWidth);
    QFETCH(int, iColumns);
    QFETCH(int, iStep);

    BoardLayout layout;
    bool bLast = false;
    for (int iWidth : vecWidths)
        bLast = layout.Update(QRectF(0, 0, iWidth, 500), iViewWidth);
    QCOMPARE(bLast, bApplied);
    QCOMPARE(layout.LayoutWidth(), iLayoutWidth);
    QCOMPARE(layout.Columns(), iColumns);
    QCOMPARE(layout.CanPlace(), iColumns >= 2);
    QCOMPARE(layout.Step(), iStep);
    if (bApplied)
        QCOMPARE(layout.BoardRect(), QRect(0, 0, vecWidths.last(), 500));
    if (layout.CanPlace()) {
        for (int i = 0; i < 2 * iColumns; ++i)
            QCOMPARE(layout.TilePos(i),
                     QPoint(10 + (i % iColumns) * iStep, 10 + (i / iColumns) * 124));
    }
}

void tst_TileBoard::layoutHeight_data()
{
    QTest::addColumn<int>("iTiles");
    QTest::addColumn<int>("iPlaced");
    QTest::addColumn<int>("iHeight");

    // Three columns (scene width 572).
    QTest::newRow("empty board") << 0 << 0 << 24;
    QTest::newRow("every tile hidden") << 4 << 0 << 148;
    QTest::newRow("one tile") << 1 << 1 << 134;
    QTest::newRow("one full row") << 3 << 3 << 134;
    QTest::newRow("second row") << 4 << 4 << 258;
    QTest::newRow("seven tiles") << 7 << 7 << 382;
    QTest::newRow("seven, one hidden") << 7 << 6 << 258;
}

void tst_TileBoard::layoutHeight()
{
    QFETCH(int, iTiles);
    QFETCH(int, iPlaced);
    QFETCH(int, iHeight);

    BoardLayout layout;
    QVERIFY(layout.Update(QRectF(0, 0, 572, 400), 572));
    QCOMPARE(layout.Height(iTiles, iPlaced), iHeight);
}

void tst_TileBoard::tilesNeverOverlap()
{
    // Every viewport width the view can give, with the view's second, 10 pixels narrower pass.
    for (int iWidth = BoardLayout::MIN_VIEW_WIDTH; iWidth <= 2600; ++iWidth) {
        BoardLayout layout;
        layout.Update(QRectF(0, 0, iWidth, 400), iWidth);
        layout.Update(QRectF(0, 0, iWidth - 10, 400), iWidth);
        QVERIFY2(layout.Step() >= BoardLayout::TILE_WIDTH, qPrintable(QString::number(iWidth)));
        const int iRight = layout.TilePos(layout.Columns() - 1).x() + BoardLayout::TILE_WIDTH;
        QVERIFY2(iRight <= iWidth - 10, qPrintable(QString::number(iWidth)));
    }
}

void tst_TileBoard::freshBoardShowsEveryAccessDoor()
{
    BoardSite site(MixedSite());
    BoardHost host;
    // Access devices in site order, doors by channel id; the video device has none, and door 4
    // of the expanded device hangs on no sub-controller.
    const DoorList vecExpected{{10, 1}, {10, 2}, {10, 3}, {30, 1},
                               {30, 2}, {30, 3}, {40, 1}, {40, 2}};
    QCOMPARE(Addresses(host.Tiles()), vecExpected);
    QCOMPARE(host.Tile(10, 2)->GetDoorName(), QStringLiteral("Door 2"));
    QCOMPARE(host.Tile(30, 1)->GetDoorName(), QStringLiteral("Sub door 1"));
    QVERIFY(host.Tile(10, 1)->IsOnline());
    QVERIFY(host.Tile(30, 2)->IsOnline());
    QVERIFY(!host.Tile(30, 3)->IsOnline()); // its sub-controller is offline
    QVERIFY(!host.Tile(40, 1)->IsOnline()); // its device is offline
    for (const EntranceGuard* pGuard : host.Tiles())
        QCOMPARE(pGuard->GetState(), int(TILE_MONITOR));
    QVERIFY(host.Board()->HasDevice(10));
    QVERIFY(!host.Board()->HasDevice(20));
    QCOMPARE(host.Board()->GetDeviceDoors(30).size(), 3);
}

void tst_TileBoard::showDoors_data()
{
    QTest::addColumn<QVector<int64_t>>("vecIDs");
    QTest::addColumn<bool>("bDevice");
    QTest::addColumn<DoorList>("vecExpected");

    using Doors = DoorList;
    QTest::newRow("devices in the order given")
        << QVector<int64_t>{40, 10} << true << Doors{{40, 1}, {40, 2}, {10, 1}, {10, 2}, {10, 3}};
    QTest::newRow("unknown and video devices")
        << QVector<int64_t>{99, 20, 40} << true << Doors{{40, 1}, {40, 2}};
    QTest::newRow("door channels")
        << QVector<int64_t>{10603, 30601, 10601} << false << Doors{{10, 3}, {30, 1}, {10, 1}};
    QTest::newRow("channels matching no door")
        << QVector<int64_t>{30604, 20101, 5, 40602} << false << Doors{{40, 2}};
    QTest::newRow("nothing") << QVector<int64_t>{} << true << Doors{};
}

void tst_TileBoard::showDoors()
{
    QFETCH(QVector<int64_t>, vecIDs);
    QFETCH(bool, bDevice);
    QFETCH(DoorList, vecExpected);

    BoardSite site(MixedSite());
    BoardHost host;
    host.Show(vecIDs, bDevice);
    QCOMPARE(Addresses(host.Tiles()), vecExpected);
    QCOMPARE(host.Board()->GetShowIDs(), vecIDs);
    QCOMPARE(host.Board()->IsShowDevice(), bDevice);
    // Every tile shown is placed in the grid, in list order.
    for (int i = 0; i < host.Tiles().size(); ++i) {
        QVERIFY(host.Tiles().at(i)->isVisible());
        QCOMPARE(host.Tiles().at(i)->pos().toPoint(), host.Board()->GetLayout().TilePos(i));
    }
}

void tst_TileBoard::firstShowDoorsRightAfterBuilding_data()
{
    QTest::addColumn<QVector<int64_t>>("vecIDs");
    QTest::addColumn<bool>("bStateFirst");

    QTest::newRow("the built devices in order") << QVector<int64_t>{10, 30, 40} << false;
    QTest::newRow("the built devices reordered") << QVector<int64_t>{40, 10, 30} << false;
    QTest::newRow("fewer devices") << QVector<int64_t>{30, 10} << false;
    QTest::newRow("a device twice") << QVector<int64_t>{10, 40, 10} << false;
    QTest::newRow("a state taken first") << QVector<int64_t>{40, 10, 30} << true;
}

// The console shows its devices in the very pass that built the board: the tiles must come out
// as those of a later ShowDoors of the same ids, states and grid places included.
void tst_TileBoard::firstShowDoorsRightAfterBuilding()
{
    QFETCH(QVector<int64_t>, vecIDs);
    QFETCH(bool, bStateFirst);

    BoardSite site(MixedSite());
    const auto fnSteps = [&](EntranceGuardWidget* pWidget) {
        if (bStateFirst)
            pWidget->SetDoorState(2, 10, false, DOOR_OPEN);
        pWidget->ShowDoors(vecIDs, true);
    };
    BoardHost first(1000, 600, fnSteps);
    first.Board()->FlushLayout();
    BoardHost later;
    fnSteps(later.Widget());
    later.Board()->FlushLayout();

    QCOMPARE(Addresses(first.Tiles()), Addresses(later.Tiles()));
    QCOMPARE(Positions(first.Tiles()), Positions(later.Tiles()));
    QSet<const QGraphicsItem*> setGroups;
    for (int i = 0; i < first.Tiles().size(); ++i) {
        const EntranceGuard* pFirst = first.Tiles().at(i);
        const EntranceGuard* pLater = later.Tiles().at(i);
        QCOMPARE(pFirst->GetDoorName(), pLater->GetDoorName());
        QCOMPARE(pFirst->IsOnline(), pLater->IsOnline());
        QCOMPARE(pFirst->GetState(), pLater->GetState());
        QCOMPARE(pFirst->GetListIndex(), i);
        // Tiles under one group item are consecutive, so a group covers one stretch of grid.
        const QGraphicsItem* pGroup = pFirst->parentItem();
        QVERIFY(pGroup);
        if (i == 0 || first.Tiles().at(i - 1)->parentItem() != pGroup) {
            QVERIFY(!setGroups.contains(pGroup));
            setGroups.insert(pGroup);
        }
    }
    // Only the shown tiles are left in the scene.
    int nTiles = 0;
    for (QGraphicsItem* pItem : first.Scene()->items()) {
        if (qobject_cast<EntranceGuard*>(pItem->toGraphicsObject()))
            ++nTiles;
    }
    QCOMPARE(nTiles, first.Tiles().size());
}

void tst_TileBoard::doorStates_data()
{
    QTest::addColumn<int>("eType");
    QTest::addColumn<int>("iTileState");

    for (const DoorTypeRow_t& stuRow : DoorTypeRows())
        QTest::newRow(stuRow.szName) << stuRow.eType << stuRow.iTileState;
}

void tst_TileBoard::doorStates()
{
    QFETCH(int, eType);
    QFETCH(int, iTileState);

    BoardSite site(MixedSite());
    BoardHost host;
    host.Show({10});
    EntranceGuard* pGuard = host.Tile(10, 2);
    QPointer<EntranceGuard> pWatch(pGuard);
    host.SetState(10, 2, static_cast<DoorType_e>(eType));
    // A locate changes no state; a disabled door is rebuilt, every other state is applied in
    // place: the same tile, the others untouched, the state remembered.
    const int iExpected = iTileState < 0 ? int(TILE_MONITOR) : iTileState;
    const bool bRebuilt = eType == DOOR_DISABLED;
    QCOMPARE(host.Tile(10, 2) == pGuard, !bRebuilt);
    QCOMPARE(host.Tile(10, 2)->GetState(), iExpected);
    QCOMPARE(host.Tile(10, 1)->GetState(), int(TILE_MONITOR));
    QCOMPARE(host.Board()->GetDeviceDoors(10).at(1).iState, iExpected);
    QCOMPARE(host.Board()->GetDeviceDoors(10).at(0).iState, int(TILE_MONITOR));
    // A state for a door nobody knows changes nothing.
    const QList<EntranceGuard*> listBefore = host.Tiles();
    host.SetState(77, 1, DOOR_ALARM);
    QCOMPARE(host.Tiles(), listBefore);
    QCOMPARE(bool(pWatch), !bRebuilt || pWatch);
}

void tst_TileBoard::stateOfUnshownDoorIsRemembered()
{
    BoardSite site(MixedSite());
    BoardHost host;
    host.Show({10});
    host.SetState(40, 2, DOOR_ALARM);
    QCOMPARE(host.Board()->GetDeviceDoors(40).at(1).iState, int(TILE_ALARM));
    host.Show({40});
    QCOMPARE(host.Tile(40, 2)->GetState(), int(TILE_ALARM));
    QCOMPARE(host.Tile(40, 1)->GetState(), int(TILE_MONITOR));
}

void tst_TileBoard::disabledDoorLeavesGridAndComesBack()
{
    BoardSite site(SiteJson({AcsDevice(10, 5)}));
    BoardHost host(600, 400);
    host.Show({10});
    const QVector<QPoint> vecGrid = Positions(host.Tiles());
    QCOMPARE(vecGrid.size(), 5);

    host.SetState(10, 2, DOOR_DISABLED);
    // Rebuilt: the disabled door keeps a tile, hidden and out of the grid; the others close up.
    QCOMPARE(host.Tiles().size(), 5);
    EntranceGuard* pHidden = host.Tile(10, 2);
    QCOMPARE(pHidden->GetState(), int(TILE_HIDDEN));
    QVERIFY(!pHidden->isVisible());
    QCOMPARE(Positions(host.Tiles()), vecGrid.mid(0, 4));
    QCOMPARE(host.Tile(10, 3)->pos().toPoint(), vecGrid.at(1));

    host.SetState(10, 2, DOOR_CLOSE);
    QCOMPARE(host.Tile(10, 2)->GetState(), int(TILE_MONITOR));
    QVERIFY(host.Tile(10, 2)->isVisible());
    QCOMPARE(Positions(host.Tiles()), vecGrid);
}

void tst_TileBoard::hiddenDoorDrawsNothing()
{
    // Door 1 disabled on one board, absent on the other: both must look the same, with nothing
    // of the hidden tile at the board's origin.
    QJsonObject stuWith = AcsDevice(10, 3);
    QJsonObject stuWithout = stuWith;
    QJsonArray arrDoors = stuWithout.value("doors").toArray();
    arrDoors.removeFirst();
    stuWithout.insert("doors", arrDoors);

    auto render = [](const QJsonObject& stuDevice, bool bDisable) {
        BoardSite site(SiteJson({stuDevice}));
        BoardHost host(800, 400);
        host.Show({10});
        if (bDisable)
            host.SetState(10, 1, DOOR_DISABLED);
        return RenderScene(host.Scene(), QRectF(0, 0, 790, 400));
    };
    const QImage imgWith = render(stuWith, true);
    const QImage imgWithout = render(stuWithout, false);
    QCOMPARE(imgWith, imgWithout);

    BoardSite site(SiteJson({stuWith}));
    BoardHost host(800, 400);
    host.Show({10});
    host.SetState(10, 1, DOOR_DISABLED);
    EntranceGuard* pHidden = host.Tile(10, 1);
    for (QGraphicsItem* pItem : host.Scene()->items(QPointF(5, 5)))
        QVERIFY(pItem != pHidden && !pHidden->isAncestorOf(pItem));
    QSignalSpy spyHiddenOpen(pHidden, &EntranceGuard::SignalOpenBtnClicked);
    QSignalSpy spyFirstClick(host.Tile(10, 2), &EntranceGuard::SignalACSClicked);
    ClickScene(host.Scene(), pHidden->mapToScene(QPointF(95, 70)));
    QCOMPARE(spyHiddenOpen.count(), 0);
    QCOMPARE(spyFirstClick.count(), 1);
}

void tst_TileBoard::unplacedTilesDrawNothing()
{
    BoardSite site(SiteJson({AcsDevice(10, 3)}));
    BoardHost host(571, 400);
    host.Show({10});
    QCOMPARE(host.Tiles().size(), 3);
    for (const EntranceGuard* pGuard : host.Tiles()) {
        QVERIFY(!pGuard->isVisible());
        QCOMPARE(pGuard->size(), QSizeF(0, 0));
    }
    QCOMPARE(host.Board()->GetLayoutWidth(), 0);
    const QImage img = RenderScene(host.Scene(), QRectF(0, 0, 400, 300), Qt::white);
    QImage imgBlank(img.size(), img.format());
    imgBlank.fill(Qt::white);
    QCOMPARE(img, imgBlank);
}

void tst_TileBoard::layoutRequestsOfABurstMakeOnePass()
{
    BoardSite site(SiteJson({AcsDevice(1, 4), AcsDevice(2, 4), AcsDevice(3, 4)}));
    BoardHost host(1000, 600);
    QSignalSpy spyRefresh(host.Board(), &EntranceGuardGraphics::SignalRefreshScene);
    QSignalSpy spyHeight(host.Board(), &EntranceGuardGraphics::SignalSetSceneHeight);
    host.Widget()->ShowDoors({1, 2, 3}, true);
    // Each tile and each device asks for a layout; one pass has placed them all by the time
    // the call returns.
    QCOMPARE(spyRefresh.count(), 12 + 3);
    QVERIFY(!host.Board()->IsLayoutPending());
    QCOMPARE(Positions(host.Tiles()).size(), 12);
    QCOMPARE(host.Tiles().at(6)->pos().toPoint(), QPoint(10 + 197, 134));
    // The scene was narrowed when the board was first laid out, so the height report changes
    // nothing and no second pass follows.
    QCOMPARE(spyHeight.count(), 1);
    QCOMPARE(spyHeight.at(0).at(0).toInt(), 382);

    // Devices appended by host messages of one turn are laid out once, from the event loop.
    spyHeight.clear();
    const int64_t iFirst = site.Devices()->AddAcsDevice("Added", 2, true);
    const int64_t iSecond = site.Devices()->AddAcsDevice("Added", 2, true);
    host.Board()->OnUpdateDeviceFinshed(iFirst);
    host.Board()->OnUpdateDeviceFinshed(iSecond);
    QCOMPARE(host.Tiles().size(), 16);
    QVERIFY(host.Board()->IsLayoutPending());
    QCOMPARE(spyHeight.count(), 0);
    QVERIFY(!host.Tiles().last()->isVisible());
    QTRY_VERIFY(!host.Board()->IsLayoutPending());
    QCOMPARE(spyHeight.count(), 1);
    QCOMPARE(Positions(host.Tiles()).size(), 16);
}

void tst_TileBoard::callsLeaveTheGridInPlace_data()
{
    QTest::addColumn<QString>("strBefore"); // what leaves a layout to do just before the locate
    QTest::addColumn<int>("iRows");

    QTest::newRow("one tile, then 30 doors shown") << "show" << 10;
    QTest::newRow("30 tiles appended by a device update") << "append" << 11;
    QTest::newRow("board rebuilt for a disabled door") << "disable" << 10;
    QTest::newRow("view scrolled after tiles were appended") << "scroll" << 11;
}

void tst_TileBoard::callsLeaveTheGridInPlace()
{
    QFETCH(QString, strBefore);
    QFETCH(int, iRows);

    BoardSite site(SiteJson({AcsDevice(1, 1), AcsDevice(2, 30)}));
    BoardHost host(600, 400); // three columns
    host.Show(strBefore == "disable" ? QVector<int64_t>{1, 2} : QVector<int64_t>{1});
    QScrollBar* pBar = host.View()->verticalScrollBar();
    int64_t iDevice = 2;
    if (strBefore == "append" || strBefore == "scroll")
        iDevice = site.Devices()->AddAcsDevice("Added", 30, true);

    // From here on, one turn of the event loop.
    if (strBefore == "show")
        host.Widget()->ShowDoors({2}, true);
    else if (strBefore == "disable")
        host.Widget()->SetDoorState(1, 1, false, DOOR_DISABLED);
    else
        host.Board()->OnUpdateDeviceFinshed(iDevice); // as its host message would
    if (strBefore == "scroll") {
        host.View()->SetScrollPos(248);
    } else {
        // A call of the console returns with the scene as tall as the grid; host messages
        // leave the pass to the locate.
        if (strBefore != "append")
            QCOMPARE(host.Scene()->sceneRect().height(), qreal(10 + iRows * 124 + 10));
        // Door 7 of the 30-door device is on the third row whatever came before it.
        host.Widget()->SetDoorState(7, iDevice, true, DOOR_LOCATE);
        QVERIFY(host.Tile(iDevice, 7)->IsHighlight());
    }
    QCOMPARE(host.Scene()->sceneRect().height(), qreal(10 + iRows * 124 + 10));
    QCOMPARE(pBar->maximum(), 10 + iRows * 124 + 10 - host.View()->viewport()->height());
    QCOMPARE(pBar->value(), 248);
    QVERIFY(host.Tile(iDevice, 7)->isVisible());
    QCOMPARE(host.Tile(iDevice, 7)->pos().y(), qreal(10 + 2 * 124));
}

void tst_TileBoard::locateRightAfterAddGraphics()
{
    BoardSite site(SiteJson({AcsDevice(1, 1), AcsDevice(2, 30)}));
    QWidget window;
    window.resize(1000, 800);
    auto* pWidget = new EntranceGuardWidget(&window);
    pWidget->resize(600, 400);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The scene rectangle is set already, so nothing but the pending pass lays the fresh
    // board out; the locate in the same turn must not find it without columns.
    pWidget->AddGraphics(GraphicsGeometry_t{QRectF(0, 0, 1, 1), true}, QStringLiteral("1"),
                         QVariant());
    pWidget->SetDoorState(7, 2, true, DOOR_LOCATE);
    EntranceGuardGraphics* pBoard = pWidget->GetGraphicsView()->CurrentGraphics();
    QVERIFY(pBoard->FindEntranceGuard(2, 7)->IsHighlight());
    // Every door of the site: 31 tiles on 11 rows; door 7 of device 2 is 8th, on the third.
    QCOMPARE(pWidget->GetGraphicsView()->verticalScrollBar()->value(), 248);
    QCOMPARE(pBoard->FindEntranceGuard(2, 7)->pos().y(), qreal(10 + 2 * 124));
}

void tst_TileBoard::rebuildBeforeAnyShowDoorsLeavesBoardEmpty()
{
    BoardSite site(MixedSite());
    BoardHost host;
    QCOMPARE(host.Tiles().size(), 8);
    QVERIFY(host.Board()->GetShowIDs().isEmpty());
    QPointer<EntranceGuard> pOld = host.Tile(10, 1);
    // A disabled door rebuilds the board from the last ShowDoors, and there was none.
    host.SetState(10, 1, DOOR_DISABLED);
    QVERIFY(host.Tiles().isEmpty());
    QCOMPARE(host.Board()->GetDeviceDoors(10).at(0).iState, int(TILE_HIDDEN));
    // A state for the disabled door rebuilds again, still from nothing.
    host.SetState(10, 1, DOOR_CLOSE);
    QVERIFY(host.Tiles().isEmpty());
    QCOMPARE(host.Board()->GetDeviceDoors(10).at(0).iState, int(TILE_MONITOR));
    QTRY_VERIFY(!pOld);
    const QImage img = RenderScene(host.Scene(), QRectF(0, 0, 990, 600), Qt::white);
    QImage imgBlank(img.size(), img.format());
    imgBlank.fill(Qt::white);
    QCOMPARE(img, imgBlank);
    // The records stay: a ShowDoors brings the tiles back.
    host.Show({10});
    QCOMPARE(host.Tiles().size(), 3);
}

void tst_TileBoard::locateHighlightsOnlyThatDoor()
{
    BoardSite site(SiteJson({AcsDevice(10, 3), AcsDevice(11, 2)}));
    BoardHost host;
    host.Show({10, 11});
    host.SetState(10, 3, DOOR_OPEN);
    host.SetState(11, 1, DOOR_LOCATE);
    QVERIFY(host.Board()->IsLocate());
    QVERIFY(host.Tile(11, 1)->IsHighlight());
    QCOMPARE(host.Tile(11, 1)->GetState(), int(TILE_MONITOR));
    QCOMPARE(host.Tile(10, 3)->GetState(), int(TILE_MONITOR_OPEN));

    // While the mark lives, a rebuild brings the located door back highlighted.
    EntranceGuard* pBefore = host.Tile(11, 1);
    host.Board()->SetDoorState(2, 10, false, DOOR_LOCATE);
    QVERIFY(!pBefore->IsHighlight());
    QVERIFY(host.Tile(10, 2)->IsHighlight());
    host.Show({10, 11});
    QVERIFY(host.Tile(10, 2)->IsHighlight());
    QVERIFY(!host.Tile(11, 1)->IsHighlight());

    // Any later state ends the mark, not the highlight.
    host.SetState(10, 1, DOOR_CLOSE);
    QVERIFY(!host.Board()->IsLocate());
    QVERIFY(host.Tile(10, 2)->IsHighlight());
    host.Show({10, 11});
    QVERIFY(!host.Tile(10, 2)->IsHighlight());

    // A locate of a door without a tile removes every highlight and changes no state.
    host.SetState(10, 2, DOOR_LOCATE);
    QVERIFY(host.Tile(10, 2)->IsHighlight());
    host.SetState(77, 1, DOOR_LOCATE);
    for (const EntranceGuard* pGuard : host.Tiles())
        QVERIFY(!pGuard->IsHighlight());
    QCOMPARE(host.Tile(10, 3)->GetState(), int(TILE_MONITOR_OPEN));
    QCOMPARE(host.Board()->GetDeviceDoors(10).at(2).iState, int(TILE_MONITOR_OPEN));
}

void tst_TileBoard::locateScrollsToRow()
{
    BoardSite site(SiteJson({AcsDevice(1, 30)}));
    BoardHost host(600, 400); // three columns
    host.Show({1});
    QCOMPARE(host.Board()->GetLayout().Columns(), 3);
    QScrollBar* pBar = host.View()->verticalScrollBar();
    QVERIFY(pBar->maximum() > 600);
    host.SetState(1, 7, DOOR_LOCATE, true);
    QCOMPARE(pBar->value(), 248);
    host.SetState(1, 30, DOOR_LOCATE, false);
    QCOMPARE(pBar->value(), 248);
    host.SetState(1, 2, DOOR_LOCATE, true);
    QCOMPARE(pBar->value(), 0);
}

void tst_TileBoard::locateBeforeAnyLayout()
{
    BoardSite site(SiteJson({AcsDevice(1, 4)}));
    BoardHost host(500, 400); // too narrow: no layout ever stores a width
    host.Show({1});
    QCOMPARE(host.Board()->GetLayoutWidth(), 0);
    const QList<EntranceGuard*> listBefore = host.Tiles();
    QSignalSpy spyRefresh(host.Board(), &EntranceGuardGraphics::SignalRefreshACSInfo);
    host.SetState(1, 3, DOOR_LOCATE, true);
    // No scroll, no rebuild: the same tiles, the located one highlighted.
    QCOMPARE(host.Tiles(), listBefore);
    QCOMPARE(spyRefresh.count(), 0);
    QVERIFY(host.Tile(1, 3)->IsHighlight());
    QCOMPARE(host.View()->verticalScrollBar()->value(), 0);
    // A locate after a disabled door does not rebuild either.
    host.SetState(1, 1, DOOR_DISABLED);
    const QList<EntranceGuard*> listRebuilt = host.Tiles();
    host.SetState(1, 1, DOOR_LOCATE, true);
    QCOMPARE(host.Tiles(), listRebuilt);
}

void tst_TileBoard::relaysCarryAddressAndPressMarks()
{
    BoardSite site(SiteJson({AcsDevice(10, 2), AcsDevice(11, 2, false)}));
    BoardHost host;
    host.Show({10, 11});
    EntranceGuardGraphics* pBoard = host.Board();
    QSignalSpy spyOpen(pBoard, &EntranceGuardGraphics::SignalOpen);
    QSignalSpy spyClose(pBoard, &EntranceGuardGraphics::SignalClose);
    QSignalSpy spyLive(pBoard, &EntranceGuardGraphics::SignalLive);
    QSignalSpy spyCancel(pBoard, &EntranceGuardGraphics::SignalCancel);
    QSignalSpy spyClicked(pBoard, &EntranceGuardGraphics::SignalACSClicked);
    QSignalSpy spyDouble(pBoard, &EntranceGuardGraphics::SignalACSDoubleClicked);

    EntranceGuard* pSecond = host.Tile(10, 2);
    auto at = [](EntranceGuard* pGuard, qreal x, qreal y) { return pGuard->mapToScene(x, y); };
    ClickScene(host.Scene(), at(pSecond, 95, 70));
    ClickScene(host.Scene(), at(pSecond, 125, 70));
    ClickScene(host.Scene(), at(pSecond, 155, 70));
    ClickScene(host.Scene(), at(pSecond, 140, 95));
    ClickScene(host.Scene(), at(pSecond, 40, 40));
    SendSceneMouse(host.Scene(), QEvent::GraphicsSceneMouseDoubleClick, at(pSecond, 40, 40));
    SendSceneMouse(host.Scene(), QEvent::GraphicsSceneMouseRelease, at(pSecond, 40, 40));
    for (QSignalSpy* pSpy : {&spyOpen, &spyClose, &spyLive, &spyCancel, &spyDouble}) {
        QCOMPARE(pSpy->count(), 1);
        QCOMPARE(pSpy->at(0).at(0).toInt(), 2);
        QCOMPARE(pSpy->at(0).at(1).value<int64_t>(), int64_t(10));
    }
    QCOMPARE(spyClicked.count(), 2);
    QCOMPARE(pBoard->GetPressedIndex(), 1);

    // Offline tiles answer only double clicks; the press mark is kept for relayed presses.
    EntranceGuard* pOffline = host.Tile(11, 1);
    ClickScene(host.Scene(), at(pOffline, 95, 70));
    QCOMPARE(spyOpen.count(), 1);
    SendSceneMouse(host.Scene(), QEvent::GraphicsSceneMouseDoubleClick, at(pOffline, 40, 40));
    QCOMPARE(spyDouble.count(), 2);
    QCOMPARE(spyDouble.at(1).at(1).value<int64_t>(), int64_t(11));
    emit pOffline->SignalOpenBtnClicked();
    QCOMPARE(pBoard->GetPressedIndex(), 2);
    QCOMPARE(spyOpen.count(), 2);
    QCOMPARE(spyOpen.at(1).at(0).toInt(), 1);
}

void tst_TileBoard::pressMarks_data()
{
    QTest::addColumn<QStringList>("listSteps"); // tile actions relayed in order
    QTest::addColumn<int>("iPressedIndex");
    // Each tile's press flag after the last step, "set" when that step set it.
    QTest::addColumn<QString>("strMarks");

    // Tiles A and B are online, C and D offline.
    QTest::newRow("online tile") << QStringList{"open A"} << 0 << "A:set0 B:0 C:0 D:0";
    QTest::newRow("offline tile") << QStringList{"open C"} << 2 << "A:0 B:0 C:set1 D:0";
    QTest::newRow("online after online")
        << QStringList{"open A", "close B"} << 1 << "A:set0 B:set0 C:0 D:0";
    QTest::newRow("offline after online")
        << QStringList{"open A", "cancel C"} << 2 << "A:set0 B:0 C:set1 D:0";
    // The mark of an offline tile stays when another tile is pressed.
    QTest::newRow("online after offline")
        << QStringList{"open C", "open A"} << 0 << "A:set0 B:0 C:1 D:0";
    QTest::newRow("offline after offline")
        << QStringList{"cancel C", "close D"} << 3 << "A:0 B:0 C:1 D:set1";
    QTest::newRow("same offline tile again")
        << QStringList{"open C", "close C"} << 2 << "A:0 B:0 C:set1 D:0";
    QTest::newRow("live and clicks mark nothing")
        << QStringList{"open C", "live A", "click B", "double D"} << 2 << "A:0 B:0 C:1 D:0";
}

void tst_TileBoard::pressMarks()
{
    QFETCH(QStringList, listSteps);
    QFETCH(int, iPressedIndex);
    QFETCH(QString, strMarks);

    BoardSite site(SiteJson({AcsDevice(10, 2), AcsDevice(11, 2, false)}));
    BoardHost host;
    host.Show({10, 11});
    const QMap<QChar, EntranceGuard*> mapTiles{{'A', host.Tile(10, 1)},
                                               {'B', host.Tile(10, 2)},
                                               {'C', host.Tile(11, 1)},
                                               {'D', host.Tile(11, 2)}};
    QVERIFY(mapTiles.value('A')->IsOnline() && !mapTiles.value('C')->IsOnline());
    QSignalSpy spyOpen(host.Board(), &EntranceGuardGraphics::SignalOpen);
    for (const QString& strStep : listSteps) {
        // A hover move shows and so clears the change marks of the steps before.
        for (EntranceGuard* pGuard : mapTiles) {
            QGraphicsSceneHoverEvent event(QEvent::GraphicsSceneHoverMove);
            event.setPos(QPointF(20, 20));
            host.Scene()->sendEvent(pGuard, &event);
            QVERIFY(!pGuard->IsPressChanged());
        }
        EntranceGuard* pGuard = mapTiles.value(strStep.back());
        const QString strAction = strStep.section(' ', 0, 0);
        if (strAction == "open")
            emit pGuard->SignalOpenBtnClicked();
        else if (strAction == "close")
            emit pGuard->SignalCloseBtnClicked();
        else if (strAction == "cancel")
            emit pGuard->SignalCancelBtnClicked();
        else if (strAction == "live")
            emit pGuard->SignalLiveBtnClicked();
        else if (strAction == "click")
            emit pGuard->SignalACSClicked();
        else
            emit pGuard->SignalACSDouBleClicked();
    }
    QStringList listMarks;
    for (auto it = mapTiles.cbegin(); it != mapTiles.cend(); ++it)
        listMarks << QStringLiteral("%1:%2%3")
                         .arg(it.key())
                         .arg(it.value()->IsPressChanged() ? "set" : "")
                         .arg(int(it.value()->IsPressed()));
    QCOMPARE(listMarks.join(' '), strMarks);
    QCOMPARE(host.Board()->GetPressedIndex(), iPressedIndex);
    // Marking never keeps the address from travelling.
    if (listSteps.last().startsWith("open")) {
        EntranceGuard* pLast = mapTiles.value(listSteps.last().back());
        QCOMPARE(spyOpen.last().at(0).toInt(), pLast->GetNo());
        QCOMPARE(spyOpen.last().at(1).value<int64_t>(), pLast->GetUniqueID());
    }
}

void tst_TileBoard::reShowFreesOldTilesAtOnce_data()
{
    QTest::addColumn<int>("iHow");
    QTest::newRow("show again") << 0;
    QTest::newRow("rebuild") << 1;
    QTest::newRow("device removed") << 2;
}

void tst_TileBoard::reShowFreesOldTilesAtOnce()
{
    QFETCH(int, iHow);

    BoardSite site(SiteJson({AcsDevice(10, 40), AcsDevice(11, 2)}));
    BoardHost host;
    host.Show({10, 11});
    QVector<QPointer<EntranceGuard>> vecOld;
    for (EntranceGuard* pGuard : host.Tiles()) {
        if (pGuard->GetUniqueID() == 10)
            vecOld.append(pGuard);
    }
    QCOMPARE(vecOld.size(), 40);
    // The old tiles are gone when the call returns, before any event is processed: the board
    // never holds two sets of tiles at once.
    if (iHow == 0)
        host.Widget()->ShowDoors({10, 11}, true);
    else if (iHow == 1)
        host.Widget()->SetDoorState(1, 11, false, DOOR_DISABLED);
    else
        host.Board()->OnRemoveDevice(10);
    for (const QPointer<EntranceGuard>& pOld : vecOld)
        QVERIFY(pOld.isNull());
    QCOMPARE(host.Tiles().size(), iHow == 2 ? 2 : 42);
}

void tst_TileBoard::tileOutOfViewPaintsCurrentStateWhenScrolledIn()
{
    SkinFolder skin;
    BoardSite site(SiteJson({AcsDevice(10, 60)}));
    BoardHost host(1000, 600);
    host.Show({10});
    QGraphicsView* pView = host.View();
    EntranceGuard* pNear = host.Tile(10, 1);
    EntranceGuard* pFar = host.Tile(10, 58);
    auto seen = [&] { return pView->mapToScene(pView->viewport()->rect()).boundingRect(); };
    QVERIFY(seen().intersects(pNear->sceneBoundingRect()));
    QVERIFY(!seen().intersects(pFar->sceneBoundingRect()));

    QList<QRectF> listChanged;
    connect(host.Scene(), &QGraphicsScene::changed, host.Widget(),
            [&](const QList<QRectF>& list) { listChanged += list; });
    auto touched = [&](EntranceGuard* pGuard) {
        for (const QRectF& rc : qAsConst(listChanged)) {
            if (rc.intersects(pGuard->sceneBoundingRect()))
                return true;
        }
        return false;
    };
    QCoreApplication::processEvents();
    listChanged.clear();

    // A tile no view shows is not marked for repaint...
    host.SetState(10, 58, DOOR_ALARM);
    QCoreApplication::processEvents();
    QVERIFY(!touched(pFar));
    // ... one in view is, as the scene reports.
    host.SetState(10, 1, DOOR_ALARM);
    QTRY_VERIFY(touched(pNear));
    QCOMPARE(pFar->GetState(), int(TILE_ALARM));

    // Scrolled in, the far tile shows the state it has now.
    pView->verticalScrollBar()->setValue(int(pFar->scenePos().y()) - 10);
    QVERIFY(seen().intersects(pFar->sceneBoundingRect()));
    const QPoint ptPicture = pView->mapFromScene(pFar->mapToScene(QPointF(45, 50)));
    QTRY_COMPARE(pView->viewport()->grab().toImage().pixelColor(ptPicture),
                 skin.StateColour("door_alarm.png"));
}

void tst_TileBoard::tileDeletedFromItsOwnSignal()
{
    BoardSite site(SiteJson({AcsDevice(10, 3)}));
    BoardHost host;
    host.Show({10});
    QPointer<EntranceGuard> pClicked = host.Tile(10, 2);
    int iCalls = 0;
    // What the console may do from a tile click: show other doors, or disable a door.
    connect(host.Widget(), &EntranceGuardWidget::SignalACSClicked, host.Widget(),
            [&](int iNo, int64_t iUniqueID) {
                ++iCalls;
                host.Widget()->ShowDoors({iUniqueID}, true);
                host.Widget()->SetDoorState(iNo, iUniqueID, false, DOOR_DISABLED);
            });
    ClickScene(host.Scene(), pClicked->mapToScene(40, 40));
    QCOMPARE(iCalls, 1);
    // Gone from the board at once, deleted once its handler has returned.
    QVERIFY(!host.Board()->GetEntranceGuards().contains(pClicked.data()));
    QVERIFY(pClicked);
    QVERIFY(!pClicked->isVisible());
    QTRY_VERIFY(!pClicked);
    QCOMPARE(host.Tiles().size(), 3);
    QCOMPARE(host.Tile(10, 2)->GetState(), int(TILE_HIDDEN));
    // Clicks on the old place reach the new tile only.
    host.Board()->FlushLayout();
    ClickScene(host.Scene(), host.Tile(10, 3)->mapToScene(40, 40));
    QCOMPARE(iCalls, 2);
}

void tst_TileBoard::hostMessagesFromWorkerThread()
{
    BoardSite site(SiteJson({AcsDevice(10, 2), AcsDevice(11, 2)}));
    BoardHost host;
    host.Show({10, 11});
    QCOMPARE(site.Devices()->ObserverCount(), 1);

    // 1031: a renamed door channel; long names are shortened on the tile.
    const QString strLong = QStringLiteral("North Entrance <Staff> & Visitors");
    QVERIFY(site.Devices()->RenameChannel(11602, strLong.toStdString()));
    QTRY_COMPARE(host.Tile(11, 2)->GetDoorName(), strLong);
    QVERIFY(host.Tile(11, 2)->IsNameElided());
    QCOMPARE(host.Board()->GetDeviceDoors(11).at(1).strName, strLong);

    // 1040 for a known device: remembered states go back, tiles keep theirs.
    host.SetState(10, 1, DOOR_OPEN);
    QVERIFY(site.Devices()->UpdateDevice(10));
    QTRY_COMPARE(host.Board()->GetDeviceDoors(10).at(0).iState, int(TILE_MONITOR));
    QCOMPARE(host.Tile(10, 1)->GetState(), int(TILE_MONITOR_OPEN));
    QCOMPARE(host.Tiles().size(), 4);

    // 1040 for a new access device: its tiles are appended whatever is shown.
    host.Show({11});
    const int64_t iNew = site.Devices()->AddAcsDevice("Added", 3, true);
    QTRY_COMPARE(host.Tiles().size(), 5);
    QCOMPARE(host.Tiles().last()->GetUniqueID(), iNew);
    QCOMPARE(host.Tiles().last()->GetDoorName(), QStringLiteral("Door 3"));
    QTRY_VERIFY(host.Tiles().last()->isVisible());

    // 1020: the device's tiles and records go; the others keep their places until the next
    // layout.
    const QPoint ptLast = host.Tiles().last()->pos().toPoint();
    QVERIFY(site.Devices()->RemoveDevice(11));
    QTRY_COMPARE(host.Tiles().size(), 3);
    QVERIFY(!host.Board()->HasDevice(11));
    QCOMPARE(host.Tiles().last()->pos().toPoint(), ptLast);
    QCOMPARE(host.Board()->GetShowIDs(), QVector<int64_t>{11});
    // An offline device's update changes nothing; the removal after it shows it was handled.
    const int64_t iOffline = site.Devices()->AddAcsDevice("Offline", 2, false);
    QVERIFY(site.Devices()->RemoveDevice(10));
    QTRY_VERIFY(!host.Board()->HasDevice(10));
    QVERIFY(!host.Board()->HasDevice(iOffline));
    QCOMPARE(host.Tiles().size(), 3);
}

void tst_TileBoard::ignoredHostMessages()
{
    BoardSite site(SiteJson({AcsDevice(10, 2), AcsDevice(11, 1)}));
    BoardHost host;
    LogicNotifyMsg_t stuMsg;
    stuMsg.iMsgType = LOGIC_MSG_DEVICE_DELETED;
    stuMsg.iID = 10;
    stuMsg.iResult = 1;
    site.Devices()->Post(stuMsg, false); // failed deletion
    stuMsg.iResult = 0;
    site.Devices()->Post(stuMsg, true); // deletion code sent as an event
    stuMsg.iMsgType = LOGIC_MSG_DEVICE_UPDATED;
    site.Devices()->Post(stuMsg, false); // update code sent as a message
    stuMsg.iMsgType = LOGIC_MSG_CHANNEL_MODIFIED;
    stuMsg.iID = 10601;
    stuMsg.iResult = 3;
    site.Devices()->Post(stuMsg, false);
    // Delivered in order: once this one is seen, the ones above have been handled.
    QVERIFY(site.Devices()->RemoveDevice(11));
    QTRY_VERIFY(!host.Board()->HasDevice(11));
    QVERIFY(host.Board()->HasDevice(10));
    QCOMPARE(host.Tiles().size(), 2);
}

void tst_TileBoard::renameWithoutTileLeavesRecord()
{
    BoardSite site(SiteJson({AcsDevice(10, 2), AcsDevice(11, 2)}));
    BoardHost host;
    host.Show({10});
    QVERIFY(site.Devices()->RenameChannel(11602, "Stored elsewhere"));
    QVERIFY(site.Devices()->RenameChannel(10601, "Shown door"));
    // Delivered in order: once the shown door has its name, the other rename was handled.
    QTRY_COMPARE(host.Tile(10, 1)->GetDoorName(), QStringLiteral("Shown door"));
    QCOMPARE(host.Board()->GetDeviceDoors(10).at(0).strName, QStringLiteral("Shown door"));
    // No tile of that door was shown: its record keeps the name it was loaded with.
    QCOMPARE(host.Board()->GetDeviceDoors(11).at(1).strName, QStringLiteral("Door 2"));
    // A tile built later takes the channel's name from the host.
    host.Show({11});
    QCOMPARE(host.Tile(11, 2)->GetDoorName(), QStringLiteral("Stored elsewhere"));
    QCOMPARE(host.Board()->GetDeviceDoors(11).at(1).strName, QStringLiteral("Door 2"));
}

void tst_TileBoard::subControllerRefresh()
{
    BoardSite site(MixedSite());
    BoardHost host;
    host.Show({10});
    host.SetState(30, 1, DOOR_OPEN);
    // The tree extension's refresh comes from its own thread and acts as a device update.
    QVERIFY(site.Tree()->SetSubControlOnline(30, 2, true));
    QTRY_COMPARE(host.Board()->GetDeviceDoors(30).at(0).iState, int(TILE_MONITOR));
    host.Show({30});
    QVERIFY(host.Tile(30, 3)->IsOnline());
}

void tst_TileBoard::destroyedWhileHostSends()
{
    BoardSite site(SiteJson({AcsDevice(10, 4), AcsDevice(11, 4)}));
    site.Site()->SetReplyDelayMs(0);
    auto pHost = std::make_unique<BoardHost>();
    pHost->Show({10, 11});
    QCOMPARE(site.Devices()->ObserverCount(), 1);

    std::atomic<bool> bStop{false};
    std::thread sender([&] {
        LogicNotifyMsg_t stuMsg;
        int i = 0;
        while (!bStop) {
            stuMsg.iMsgType = (i % 2) ? LOGIC_MSG_CHANNEL_MODIFIED : LOGIC_MSG_DEVICE_UPDATED;
            stuMsg.iID = (i % 2) ? 10601 : 11;
            site.Devices()->Post(stuMsg, !(i % 2));
            ++i;
            std::this_thread::yield();
        }
    });
    // Let messages reach the board, then delete it while they keep coming. The count is kept
    // on this thread: the board emits the signal on the sender's.
    QObject context;
    int iUpdates = 0;
    connect(
        pHost->Board(), &EntranceGuardGraphics::SignalUpdateDeviceFinshed, &context,
        [&iUpdates] { ++iUpdates; }, Qt::QueuedConnection);
    QTRY_VERIFY(iUpdates > 3);
    pHost.reset();
    QCOMPARE(site.Devices()->ObserverCount(), 0);
    QCoreApplication::processEvents();
    bStop = true;
    sender.join();
}

void tst_TileBoard::missingService_data()
{
    QTest::addColumn<QString>("strGetter");
    QTest::newRow("device manager") << "GetDeviceManager";
    QTest::newRow("tree extension") << "GetACSTreeModelExpand";
}

void tst_TileBoard::missingService()
{
    QFETCH(QString, strGetter);

    BoardSite site(MixedSite());
    QVERIFY(site.Site()->TarnManager()->SetServiceMissing(strGetter.toStdString(), true));
    site.Refill();
    BoardHost host;
    QVERIFY(host.Tiles().isEmpty());
    QCOMPARE(site.Devices()->ObserverCount(), 0);
    host.Show({10, 30});
    host.Show({10601}, false);
    host.SetState(10, 1, DOOR_ALARM);
    host.SetState(10, 1, DOOR_LOCATE, true);
    host.SetState(10, 1, DOOR_DISABLED);
    host.Board()->OnRefreshACSInfo(10, true);
    host.Board()->OnModifyChannel(10601);
    host.Board()->OnUpdateDeviceFinshed(10);
    host.Board()->OnRemoveDevice(10);
    emit site.Tree()->SignalRefreshDeviceStatusItem(30);
    host.Board()->FlushLayout();
    QVERIFY(host.Tiles().isEmpty());
    host.Widget()->resize(700, 500);
    host.Board()->FlushLayout();
    QCOMPARE(host.View()->scene()->sceneRect(), QRectF(0, 0, 690, 500));
}

void tst_TileBoard::detachesFromTheManagerItAttachedTo()
{
    BoardSite siteA(SiteJson({AcsDevice(10, 1)}));
    auto pHost = std::make_unique<BoardHost>();
    QCOMPARE(siteA.Devices()->ObserverCount(), 1);
    {
        // Another site takes the table while the board lives.
        BoardSite siteB(SiteJson({AcsDevice(20, 1)}));
        QCOMPARE(siteB.Devices()->ObserverCount(), 0);
        pHost.reset();
        QCOMPARE(siteA.Devices()->ObserverCount(), 0);
        QCOMPARE(siteB.Devices()->ObserverCount(), 0);
    }
}

QTEST_MAIN(tst_TileBoard)
#include "tst_tileboard.moc"

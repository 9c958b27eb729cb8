// The board's view, scene and tile widget: the resize chain that lays the grid out, the scene
// height, the relay of door signals up to the console, and a snapshot of both skins.
#include "doorboard_util.h"

#include <QDir>
#include <QScrollBar>
#include <QSignalSpy>
#include <QtTest>

using namespace DoorBoardTest;

namespace {

// Collects the messages Qt reports while a test connects and relays signals.
class MessageTrap
{
public:
    // Qt takes a plain function as handler, so the trap's state is static and only one trap may
    // live at a time. The previous handler is kept for forwarding and is put back by the
    // destructor.
    MessageTrap() { s_pOld = qInstallMessageHandler(&MessageTrap::Handler); }
    ~MessageTrap() { qInstallMessageHandler(s_pOld); }

    // Connection and meta-type complaints only; the offscreen platform's own notes are noise.
    static QStringList Complaints()
    {
        QStringList list;
        for (const QString& str : qAsConst(s_listMessages)) {
            if (str.contains(QLatin1String("No such signal")) ||
                str.contains(QLatin1String("No such slot")) ||
                str.contains(QLatin1String("QObject::connect")) ||
                str.contains(QLatin1String("registerTypedef")) ||
                str.contains(QLatin1String("Cannot queue arguments")))
                list << str;
        }
        return list;
    }
    // The list outlives each trap, so a test clears it first or it would see the complaints of an
    // earlier data row.
    static void Clear() { s_listMessages.clear(); }

private:
    static void Handler(QtMsgType eType, const QMessageLogContext& context, const QString& str)
    {
        s_listMessages << str;
        // Passing the message on keeps it in the test log as well.
        if (s_pOld)
            s_pOld(eType, context, str);
    }

    static QtMessageHandler s_pOld;
    static QStringList s_listMessages;
};

QtMessageHandler MessageTrap::s_pOld = nullptr;
QStringList MessageTrap::s_listMessages;

} // namespace

// Connected by signature text, as the console connects the widget.
class DoorReceiver : public QObject
{
    Q_OBJECT

public:
    // Door number first, then device ID, in the order the signals carry them.
    QVector<QPair<int, int64_t>> m_vecCalls;

public slots:
    void OnDoor(int iNo, int64_t iUniqueID) { m_vecCalls.append({iNo, iUniqueID}); }
};

// Tests that need a site declare it before the widget or host. Locals are destroyed in reverse, so
// the board is gone before BoardSite empties the host table.
class tst_BoardView : public QObject
{
    Q_OBJECT

private slots:
    // Runs before every test and data row, so a skin left behind by snapshot does not leak into
    // the next one.
    void init() { LumGUI::SetSkinVersion(QStringLiteral("theme1")); }

    void addGraphicsWithoutScene();
    void addGraphicsKeepsItsArguments();
    void resizeChain_data();
    void resizeChain();
    void tallGridScrolls();
    void sceneHeight();
    void relayChain_data();
    void relayChain();
    void sceneEventsRelayed();
    void snapshot();
};

// Without a scene no board can be added: both calls report -1, and the later calls must cope with
// there being no board.
void tst_BoardView::addGraphicsWithoutScene()
{
    BoardSite site(SiteJson({AcsDevice(10, 2)}));
    EntranceGuardWidget widget;
    widget.GetGraphicsView()->setScene(nullptr);
    QCOMPARE(widget.AddGraphics(GraphicsGeometry_t{QRectF(0, 0, 1, 1), true}, "1", QVariant()), -1);
    QCOMPARE(widget.CheckGraphics(1, GraphicsGeometry_t(), QVariant()), -1);
    QVERIFY(!widget.GetGraphicsView()->CurrentGraphics());
    widget.ShowDoors({10}, true);
    widget.SetDoorState(1, 10, true, DOOR_ALARM);
    widget.GetGraphicsView()->SetSceneHeight(500);
    // No board was made, so nothing may have registered with the device manager;
    // addGraphicsKeepsItsArguments expects one observer once a board exists.
    QCOMPARE(site.Devices()->ObserverCount(), 0);
}

void tst_BoardView::addGraphicsKeepsItsArguments()
{
    BoardSite site(SiteJson({AcsDevice(10, 2)}));
    EntranceGuardWidget widget;
    ACSGraphicsView* pView = widget.GetGraphicsView();
    QCOMPARE(pView->parent(), &widget);
    QCOMPARE(pView->scene()->parent(), pView);
    QVERIFY(qobject_cast<ACSGraphicsScene*>(pView->scene()));
    // Still -1 here because no board has been added yet; the same kind of call returns 0 further
    // down.
    QCOMPARE(widget.CheckGraphics(1, GraphicsGeometry_t(), QVariant()), -1);

    // The flag is false, unlike the true that BoardHost passes, so a board that ignored its
    // argument and used true would be caught.
    const GraphicsGeometry_t stuGeometry{QRectF(0, 0, 1, 1), false};
    QCOMPARE(widget.AddGraphics(stuGeometry, "1", QVariant(QStringLiteral("data"))), 0);
    EntranceGuardGraphics* pBoard = pView->CurrentGraphics();
    QVERIFY(pBoard);
    QCOMPARE(pBoard->scene(), pView->scene());
    QVERIFY(!pBoard->parentItem());
    QCOMPARE(pBoard->data(101).toString(), QStringLiteral("data"));
    QCOMPARE(pBoard->GetGeometryInfo().rcRect, stuGeometry.rcRect);
    QCOMPARE(pBoard->GetGeometryInfo().bFlag, false);
    QCOMPARE(pView->IndexOfGraphics(pBoard), 0);
    QCOMPARE(pView->IndexOfGraphics(nullptr), -1);
    // Index 7 is accepted although there is only one board, so the result depends on a board being
    // there and not on the index.
    QCOMPARE(widget.CheckGraphics(7, GraphicsGeometry_t(), QVariant()), 0);
    QCOMPARE(site.Devices()->ObserverCount(), 1);
}

// Each row gives the final view width, the door count, a door to disable (0 for none), the
// expected positions of the visible tiles and the expected scene rectangle.
void tst_BoardView::resizeChain_data()
{
    QTest::addColumn<int>("iWidth");
    QTest::addColumn<int>("nDoors");
    QTest::addColumn<int>("iDisabled");
    QTest::addColumn<QVector<QPoint>>("vecPositions");
    QTest::addColumn<QRectF>("rcScene");

    // Fills the grid row by row, 124 pixels from one row to the next. With the three columns 10,
    // 191 and 372, tile 4 falls in column 4 % 3 = 1 and row 4 / 3 = 1, which is x 191 and y 134.
    const auto grid = [](const QVector<int>& vecX, int nTiles) {
        QVector<QPoint> vec;
        for (int i = 0; i < nTiles; ++i)
            vec.append(QPoint(vecX.at(i % vecX.size()), 10 + (i / vecX.size()) * 124));
        return vec;
    };
    // The view 400 high; the tiles stay short of it, so no scroll bar takes any width.
    QTest::newRow("571: too narrow")
        << 571 << 7 << 0 << QVector<QPoint>() << QRectF(0, 0, 571, 400);
    // One pixel more than the row above and three columns appear. The scene is now 10 pixels
    // narrower than the view, while the row above keeps the full 571.
    QTest::newRow("572") << 572 << 7 << 0 << grid({10, 191, 372}, 7) << QRectF(0, 0, 562, 400);
    // The tightest case: four tiles of 180 touch each other and end at 10 + 4 * 180 = 730, exactly
    // the scene width.
    QTest::newRow("740") << 740 << 7 << 0 << grid({10, 190, 370, 550}, 7) << QRectF(0, 0, 730, 400);
    QTest::newRow("1000") << 1000 << 7 << 0 << grid({10, 207, 404, 601, 798}, 7)
                          << QRectF(0, 0, 990, 400);
    // Six positions for seven doors: the tiles after the hidden one move up, so no gap stays in
    // the grid.
    QTest::newRow("1000, door 2 hidden")
        << 1000 << 7 << 2 << grid({10, 207, 404, 601, 798}, 6) << QRectF(0, 0, 990, 400);
    QTest::newRow("1000, empty") << 1000 << 0 << 0 << QVector<QPoint>() << QRectF(0, 0, 990, 400);
    // Eight columns, the last tile ending at 1396 + 180 = 1576 inside the 1590 wide scene; the
    // other four of the twelve tiles start a second row.
    QTest::newRow("1600") << 1600 << 12 << 0 << grid({10, 208, 406, 604, 802, 1000, 1198, 1396}, 12)
                          << QRectF(0, 0, 1590, 400);
}

void tst_BoardView::resizeChain()
{
    QFETCH(int, iWidth);
    QFETCH(int, nDoors);
    QFETCH(int, iDisabled);
    QFETCH(QVector<QPoint>, vecPositions);
    QFETCH(QRectF, rcScene);

    BoardSite site(SiteJson({AcsDevice(10, nDoors)}));
    // The 571 case is narrow from the start, so no earlier layout at a wider size can leave
    // positions behind. The other cases start at 1400 and are resized below.
    BoardHost host(iWidth == 571 ? 571 : 1400, 400);
    host.Show({10});
    // Doors count from 1, so 0 can stand for no disabled door.
    if (iDisabled)
        host.SetState(10, iDisabled, DOOR_DISABLED);
    // A wide board narrowed by the widget's resize, which runs both passes at once.
    host.Widget()->resize(iWidth, 400);
    QCOMPARE(host.View()->size(), QSize(iWidth, 400));
    QCOMPARE(host.Scene()->sceneRect(), rcScene);
    QVector<QPoint> vecPlaced;
    for (const EntranceGuard* pGuard : host.Tiles()) {
        // Hidden tiles stay in the board's list, so they are skipped here. In the too narrow case
        // every tile must be hidden, as the expected list is empty.
        if (pGuard->isVisible()) {
            vecPlaced.append(pGuard->pos().toPoint());
            QCOMPARE(pGuard->size(), QSizeF(180, 100));
        }
    }
    QCOMPARE(vecPlaced, vecPositions);
    // The board's geometry is compared only where a layout took place. That includes the board
    // without doors, but not the narrow one, which has doors and no positions.
    if (!vecPositions.isEmpty() || nDoors == 0)
        QCOMPARE(host.Board()->geometry(), rcScene);
    if (iDisabled)
        QVERIFY(!host.Tile(10, iDisabled)->isVisible());
    QVERIFY(!host.View()->verticalScrollBar()->isVisible());
    // Tiles of a row never overlap.
    for (int i = 1; i < vecPlaced.size(); ++i) {
        // A distance of exactly 180 is allowed, since tiles may touch: in the 740 case 190 - 10 =
        // 180.
        if (vecPlaced.at(i).y() == vecPlaced.at(i - 1).y())
            QVERIFY(vecPlaced.at(i).x() - vecPlaced.at(i - 1).x() >= 180);
    }
}

// Forty tiles do not fit into 400 pixels, so the expected numbers are worked out from the viewport
// that is left beside the scroll bar, whose width depends on the style.
void tst_BoardView::tallGridScrolls()
{
    BoardSite site(SiteJson({AcsDevice(10, 40)}));
    BoardHost host(1000, 400);
    host.Show({10});
    QScrollBar* pBar = host.View()->verticalScrollBar();
    QVERIFY(pBar->isVisible());
    // The scroll bar took its width; the grid followed the narrower viewport.
    const int iViewport = host.View()->viewport()->width();
    QVERIFY(iViewport < 1000);
    // A viewport 920 to 999 wide gives five columns. The rows are rounded up to (40 + 4) / 5 = 8,
    // the grid is 10 + 7 * 124 + 124 = 1002 high, and the scene adds 10 to make 1012.
    const int iColumns = (iViewport - 20) / 180;
    const int iRows = (40 + iColumns - 1) / iColumns;
    const int iHeight = 10 + (iRows - 1) * 124 + 124;
    QCOMPARE(host.Scene()->sceneRect(), QRectF(0, 0, iViewport - 10, iHeight + 10));
    QCOMPARE(host.Board()->GetLayout().Columns(), iColumns);
    // The bar covers what the 400 high view cannot show: with five columns 1012 - 400 = 612.
    QCOMPARE(pBar->maximum(), iHeight + 10 - 400);
    const EntranceGuard* pLast = host.Tiles().last();
    QCOMPARE(pLast->pos().y(), qreal(10 + (iRows - 1) * 124));
}

void tst_BoardView::sceneHeight()
{
    // A report shorter than the view still makes the scene exactly as tall as the view, and
    // 10 pixels narrower than the viewport.
    QWidget window;
    window.resize(1000, 600);
    auto* pView = new ACSGraphicsView(&window);
    pView->resize(800, 400);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Until a height is reported the scene is as large as the view; the first report takes the 10
    // pixels off its width.
    QCOMPARE(pView->scene()->sceneRect(), QRectF(0, 0, 800, 400));
    // The heights 389 and 399 lie on either side of the point where the report plus 10 passes the
    // view's 400. A tall grid gets those 10 pixels added, but a report below 400 must not make the
    // scene scroll.
    for (int iHeight : {0, 50, 389, 399}) {
        pView->SetSceneHeight(iHeight);
        QCOMPARE(pView->scene()->sceneRect(), QRectF(0, 0, 790, 400));
    }
    QVERIFY(!pView->verticalScrollBar()->isVisible());
}

// The points are in tile coordinates, on a tile of 180 by 100. Signals are held as signature text
// so that one test body can connect any of them.
void tst_BoardView::relayChain_data()
{
    QTest::addColumn<QPointF>("ptTile");
    QTest::addColumn<bool>("bDouble");
    QTest::addColumn<QByteArray>("viewSignal");
    QTest::addColumn<QByteArray>("widgetSignal");

    QTest::newRow("open") << QPointF(95, 70) << false
                          << QByteArray(SIGNAL(SignalOpen(int, int64_t)))
                          << QByteArray(SIGNAL(SignalOpen(int, int64_t)));
    QTest::newRow("close") << QPointF(125, 70) << false
                           << QByteArray(SIGNAL(SignalClose(int, int64_t)))
                           << QByteArray(SIGNAL(SignalClose(int, int64_t)));
    QTest::newRow("live") << QPointF(155, 70) << false
                          << QByteArray(SIGNAL(SignalLive(int, int64_t)))
                          << QByteArray(SIGNAL(SignalLive(int, int64_t)));
    // Nothing in the console takes the cancel signal; it ends at the widget.
    QTest::newRow("cancel") << QPointF(130, 95) << false
                            << QByteArray(SIGNAL(SignalCancel(int, int64_t)))
                            << QByteArray(SIGNAL(SignalCancel(int, int64_t)));
    // This point lies away from the ones used for the buttons, so the press counts as a click on
    // the tile itself.
    QTest::newRow("clicked") << QPointF(40, 40) << false
                             << QByteArray(SIGNAL(SignalACSClicked(int, int64_t)))
                             << QByteArray(SIGNAL(SignalACSClicked(int, int64_t)));
    // The view and the widget spell this signal differently, with a small and a capital d, which
    // is why the table has a column for each.
    QTest::newRow("double clicked")
        << QPointF(40, 40) << true << QByteArray(SIGNAL(SignalACSdoubleClicked(int, int64_t)))
        << QByteArray(SIGNAL(SignalACSDoubleClicked(int, int64_t)));
}

void tst_BoardView::relayChain()
{
    QFETCH(QPointF, ptTile);
    QFETCH(bool, bDouble);
    QFETCH(QByteArray, viewSignal);
    QFETCH(QByteArray, widgetSignal);

    // Set up before the board is built, so that complaints from the connections made during
    // construction are caught too.
    MessageTrap trap;
    MessageTrap::Clear();
    // Two devices with different door counts: door 3 exists only on 4242, so a relay that mixed up
    // the device or the door would show in the recorded pair.
    BoardSite site(SiteJson({AcsDevice(31, 1), AcsDevice(4242, 3)}));
    BoardHost host;
    host.Show({31, 4242});
    DoorReceiver fromView;
    DoorReceiver fromWidget;
    // A connection by text is checked only at run time, so a signature that does not match shows
    // up here as a false result.
    QVERIFY(connect(host.View(), viewSignal.constData(), &fromView, SLOT(OnDoor(int, int64_t))));
    QVERIFY(
        connect(host.Widget(), widgetSignal.constData(), &fromWidget, SLOT(OnDoor(int, int64_t))));
    // Queued as the console may connect it: the 64-bit argument must travel.
    DoorReceiver queued;
    QVERIFY(connect(host.Widget(), widgetSignal.constData(), &queued, SLOT(OnDoor(int, int64_t)),
                    Qt::QueuedConnection));

    EntranceGuard* pGuard = host.Tile(4242, 3);
    const QPointF pt = pGuard->mapToScene(ptTile);
    // The double click takes the place of a second press, and its release follows. The whole
    // sequence must give a single double click signal.
    if (bDouble) {
        SendSceneMouse(host.Scene(), QEvent::GraphicsSceneMousePress, pt);
        SendSceneMouse(host.Scene(), QEvent::GraphicsSceneMouseDoubleClick, pt);
        SendSceneMouse(host.Scene(), QEvent::GraphicsSceneMouseRelease, pt);
    } else {
        ClickScene(host.Scene(), pt);
    }
    const QVector<QPair<int, int64_t>> vecExpected{{3, 4242}};
    // Comparing the whole list also fails when a signal arrives twice, as it would if a relay were
    // connected two times.
    QCOMPARE(fromView.m_vecCalls, vecExpected);
    QCOMPARE(fromWidget.m_vecCalls, vecExpected);
    // The queued call arrives only when events are processed, so this comparison keeps the event
    // loop running until it matches or times out.
    QTRY_COMPARE(queued.m_vecCalls, vecExpected);
    // Checked last, so that complaints about queuing the arguments, which can come as late as the
    // emit, are included.
    QCOMPARE(MessageTrap::Complaints(), QStringList());
}

void tst_BoardView::sceneEventsRelayed()
{
    BoardSite site(SiteJson({AcsDevice(10, 1)}));
    BoardHost host;
    QVector<int> vecScenes;
    connect(host.Widget(), &EntranceGuardWidget::SignalSceneEvent, host.Widget(),
            [&](int iScene, QEvent* pEvent) {
                // The widget relays other scene events too, and ClickScene also sends a release;
                // only presses are recorded, so one click gives one entry.
                if (pEvent->type() == QEvent::GraphicsSceneMousePress)
                    vecScenes.append(iScene);
            });
    // A press on the board between tiles goes to the board, which takes it.
    ClickScene(host.Scene(), QPointF(500, 350));
    // The single entry is the index of the widget's only board, and it shows that the press was
    // relayed once.
    QCOMPARE(vecScenes, QVector<int>{0});
}

// Saves one picture of the board for each skin, to be looked at by a person. It runs only when the
// environment variable names a folder.
void tst_BoardView::snapshot()
{
    const QString strFolder = qEnvironmentVariable("PELMORA_BOARD_SNAPSHOT");
    if (strFolder.isEmpty())
        QSKIP("PELMORA_BOARD_SNAPSHOT names no folder");
    QVERIFY(QDir().mkpath(strFolder));
    // Pictures are found relative to the working folder, and this test uses the real skin instead
    // of a SkinFolder, so a wrong folder is reported at once.
    QVERIFY2(QFile::exists("./Skin/theme1/ACS/door_monitor.png"), "run from the repository root");

    // One door for each tile state, a located one, a long name and an offline device's door.
    QJsonArray arrDoors;
    // The name at index i belongs to door i + 1, and the states applied below follow the same
    // order.
    const QStringList listNames{"Open (stopped)",
                                "Open",
                                "Closed (stopped)",
                                "Closed",
                                "Idle",
                                "Offline",
                                "Offline (stopped)",
                                "Disabled",
                                "Alarm",
                                "Alarm after open",
                                "Located door",
                                "Warehouse North Loading Gate"};
    for (int i = 0; i < listNames.size(); ++i)
        arrDoors.append(QJsonObject{{"no", i + 1}, {"name", listNames.at(i)}});
    // Built with no doors; the insert then replaces the empty array with the named ones.
    QJsonObject stuDevice = AcsDevice(1, 0);
    stuDevice.insert("doors", arrDoors);
    const QByteArray json =
        SiteJson({stuDevice, AcsDevice(2, 1, false, QStringLiteral("Canteen (offline device)"))});

    for (const QString& strSkin : {QStringLiteral("theme1"), QStringLiteral("themeWhite")}) {
        // The skin is chosen before the board is built, and site and board are made anew for each
        // skin, so nothing carries over from the previous picture.
        LumGUI::SetSkinVersion(strSkin);
        BoardSite site(json);
        BoardHost host(1000, 470);
        host.View()->setBackgroundBrush(IsLightSkin(strSkin) ? QColor(0xF2F3F5)
                                                             : QColor(30, 33, 37));
        host.Show({1, 2});
        // One entry for each of doors 1 to 10. Door 5 starts closed and door 10 open, because both
        // get their final state in a further step below. Door 12 is given none and shows a fresh
        // tile.
        const DoorType_e aTypes[] = {
            DOOR_OPEN_STOPPED, DOOR_OPEN,    DOOR_CLOSE_STOPPED,   DOOR_CLOSE,
            DOOR_CLOSE,        DOOR_OFFLINE, DOOR_OFFLINE_STOPPED, DOOR_DISABLED,
            DOOR_ALARM,        DOOR_OPEN};
        for (int i = 0; i < 10; ++i)
            host.SetState(1, i + 1, aTypes[i]);
        host.SetState(1, 10, DOOR_ALARM);
        // Set on the tile directly, not through the widget as the other states are.
        host.Tile(1, 5)->SetState(TILE_ONLINE_IDLE);
        // A locate changes no state, so door 11 keeps the picture of a fresh tile and only gains
        // the highlight.
        host.SetState(1, 11, DOOR_LOCATE);
        QVERIFY(host.Tile(1, 11)->IsHighlight());
        QVERIFY(!host.Tile(2, 1)->IsOnline());
        host.Board()->FlushLayout();
        const QString strFile =
            QDir(strFolder).filePath(IsLightSkin(strSkin) ? QStringLiteral("board_light.png")
                                                          : QStringLiteral("board_dark.png"));
        // Only the viewport is saved, and all of the board is in it: door 8 is hidden, so twelve
        // tiles in five columns make three rows, ending at 10 + 2 * 124 + 100 = 358 of 470.
        QVERIFY(host.View()->viewport()->grab().save(strFile));
    }
}

// The moc output is included after this because the classes with Q_OBJECT are defined in this
// source file and not in a header.
QTEST_MAIN(tst_BoardView)
#include "tst_boardview.moc"

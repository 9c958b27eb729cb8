// One door tile: state pictures, frame colours, the name rule and its tool tip, hit boxes and
// clicks.
#include "doorboard_util.h"

#include "ACSMainControl/doorboard/BoardLayout.h"
#include "ACSMainControl/doorboard/DoorBoardTypes.h"
#include "ACSMainControl/doorboard/EntranceGuard.h"

#include <QGraphicsScene>
#include <QGraphicsSceneHoverEvent>
#include <QGraphicsView>
#include <QSet>
#include <QSignalSpy>
#include <QTextCodec>
#include <QTextDocument>
#include <QToolTip>
#include <QtTest>

using namespace DoorBoardTest;

namespace {

// The points are pixel positions in a render of a 180 by 100 tile and hold at that size only. This
// one is the exact middle of the picture: 0 + 90 / 2 across and 5 + 90 / 2 down.
const QPoint k_ptPicture(45, 50); // inside the state picture's rectangle (0, 5, 90, 90)
// Right of the picture and above the button row, which starts at y 65. It also lies inside the
// name's area, so the tests that read it leave the name unset: a glyph there could change the
// colour.
const QPoint k_ptBackground(150, 40);
const QPoint k_ptFrame(0, 2); // left edge above the picture, which covers the rest of it
// Also the expected colour at the picture's place when a state has no picture, because the
// background then shows through.
const QColor k_clrDarkBackground(42, 46, 51);

// A tile placed at the origin of a scene that has a view, as the board leaves it.
struct TileScene
{
    // The view is attached but not shown. It still matters: a tile in a scene without a view
    // answers no click, as clickNeedsAView() checks.
    TileScene()
    {
        view.setScene(&scene);
        pGuard = new EntranceGuard(nullptr);
        // addItem() hands the tile to the scene, which deletes it together with its other items,
        // so pGuard must not be deleted by a test.
        scene.addItem(pGuard);
        pGuard->setGeometry(0, 0, 180, 100);
        pGuard->setVisible(true);
    }

    // The order of these members counts: they are destroyed from the last to the first, so the
    // view goes before the scene it shows, and the scene then frees the tile.
    QGraphicsScene scene;
    QGraphicsView view;
    EntranceGuard* pGuard = nullptr;
};

// Which of the six tile signals fired, by name; empty when none did.
class TileSignals
{
public:
    // A spy counts from its construction on. Build this object after the tile is set up and just
    // before the events under test; a second object on the same tile starts again from zero.
    explicit TileSignals(EntranceGuard* pGuard)
        : m_open(pGuard, &EntranceGuard::SignalOpenBtnClicked),
          m_close(pGuard, &EntranceGuard::SignalCloseBtnClicked),
          m_live(pGuard, &EntranceGuard::SignalLiveBtnClicked),
          m_cancel(pGuard, &EntranceGuard::SignalCancelBtnClicked),
          m_click(pGuard, &EntranceGuard::SignalACSClicked),
          m_double(pGuard, &EntranceGuard::SignalACSDouBleClicked)
    {
    }

    // The result is grouped in the order of the table below, not in the order of time, and a
    // signal that fired twice is listed twice. Expected lists have to be written in that table
    // order.
    QStringList Fired() const
    {
        QStringList list;
        const QPair<const char*, const QSignalSpy*> aSpies[] = {
            {"open", &m_open},     {"close", &m_close}, {"live", &m_live},
            {"cancel", &m_cancel}, {"click", &m_click}, {"double", &m_double}};
        for (const auto& spy : aSpies) {
            for (int i = 0; i < spy.second->count(); ++i)
                list << QString::fromLatin1(spy.first);
        }
        return list;
    }

private:
    QSignalSpy m_open, m_close, m_live, m_cancel, m_click, m_double;
};

// Swaps the codec Qt uses for local 8-bit text and puts the old one back at the end of the scope.
// The name rule counts bytes in that codec, so a test must keep this object alive while it sets
// and reads names.
class CodecScope
{
public:
    // The old codec is saved before anything changes. With an unknown name the locale codec stays
    // as it was and IsOk() gives false; the destructor then just sets the same codec again.
    explicit CodecScope(const QByteArray& name) : m_pOld(QTextCodec::codecForLocale())
    {
        m_bOk = QTextCodec::codecForName(name) != nullptr;
        if (m_bOk)
            QTextCodec::setCodecForLocale(QTextCodec::codecForName(name));
    }
    ~CodecScope() { QTextCodec::setCodecForLocale(m_pOld); }
    bool IsOk() const { return m_bOk; }

private:
    // Qt owns its codecs, so this pointer is kept for restoring and is not deleted.
    QTextCodec* m_pOld;
    bool m_bOk = false;
};

// The pixels a tile's name covers: the tile rendered with its name against the same tile
// without one.
QRect NamePixels(TileScene& tile)
{
    // The name is saved first because the tile is changed below; it is put back once both pictures
    // are taken, so callers can go on using the tile.
    const QString strName = tile.pGuard->GetDoorName();
    const QRectF rcTile = tile.pGuard->sceneBoundingRect();
    const QImage imgWith = RenderScene(&tile.scene, rcTile);
    tile.pGuard->SetDoorName(QString());
    const QImage imgWithout = RenderScene(&tile.scene, rcTile);
    tile.pGuard->SetDoorName(strName);
    QRect rc;
    // A pixel that differs between the two renders belongs to the name. Uniting with an empty
    // rectangle gives the other one, so the first hit starts the area: hits at (94, 14) and (96,
    // 20) give x 94 to 96 and y 14 to 20. With no difference the result stays empty.
    for (int y = 0; y < imgWith.height(); ++y) {
        for (int x = 0; x < imgWith.width(); ++x) {
            if (imgWith.pixel(x, y) != imgWithout.pixel(x, y))
                rc |= QRect(x, y, 1, 1);
        }
    }
    return rc;
}

// The characters a drawn name must never hold: line breaks, controls and direction controls.
bool IsForbiddenInName(QChar ch)
{
    // The category test covers the control characters, line feed, tab and delete among them. The
    // line and paragraph separators and the direction controls belong to other categories, so they
    // are listed by code.
    const ushort u = ch.unicode();
    return ch.category() == QChar::Other_Control || u == 0x2028 || u == 0x2029 ||
           (u >= 0x202A && u <= 0x202E) || (u >= 0x2066 && u <= 0x2069);
}

// Sends the hover straight to the tile, without going through the scene's own mouse handling, so
// no real pointer is involved. The view is not on screen, so the scene position stands in for the
// screen position.
void HoverTile(TileScene& tile, const QPointF& pt)
{
    QGraphicsSceneHoverEvent event(QEvent::GraphicsSceneHoverMove);
    event.setPos(pt);
    event.setScenePos(tile.pGuard->mapToScene(pt));
    event.setScreenPos(tile.pGuard->mapToScene(pt).toPoint());
    event.setLastScreenPos(tile.pGuard->mapToScene(pt).toPoint());
    tile.scene.sendEvent(tile.pGuard, &event);
}

// QToolTip tells its text and whether it is visible but not its size, so the label is found among
// the top-level widgets by the object name Qt gives it. A hidden label is passed over; with no
// visible one the result is null.
QWidget* ToolTipLabel()
{
    for (QWidget* pWidget : QApplication::topLevelWidgets()) {
        if (pWidget->objectName() == QLatin1String("qtooltip_label") && pWidget->isVisible())
            return pWidget;
    }
    return nullptr;
}

// Reads the tip as a user sees it: tags are applied and entities decoded. A zero-width space takes
// no room but is still a character, so it is removed before comparing with a name. Call this while
// the tip is visible, since QToolTip::text() is empty otherwise.
QString ToolTipPlainText()
{
    QTextDocument doc;
    doc.setHtml(QToolTip::text());
    return doc.toPlainText().remove(QChar(0x200B));
}

} // namespace

// Qt Test runs a slot once for each row its _data partner adds, with init() before and cleanup()
// after each run. The skin version, the tool tip and the locale codec are shared by the whole
// process, so a test that changes one relies on cleanup() or CodecScope to restore it.
class tst_DoorTile : public QObject
{
    Q_OBJECT

private slots:
    void init() { LumGUI::SetSkinVersion(QStringLiteral("theme1")); }
    // Runs after a failed test too, so a skin or a tip left by an early return does not reach the
    // next row.
    void cleanup()
    {
        QToolTip::hideText();
        LumGUI::SetSkinVersion(QStringLiteral("theme1"));
    }

    void doorTypePicture_data();
    void doorTypePicture();
    void tileStatePicture_data();
    void tileStatePicture();
    void wasOpenMark_data();
    void wasOpenMark();
    void frameColours_data();
    void frameColours();
    void hiddenTileIsHidden();

    void nameRule_data();
    void nameRule();
    void elidedNameToolTipIsPlainText();
    void nameStaysAboveButtons_data();
    void nameStaysAboveButtons();
    void nameToolTipIsBounded();
    void namePlaceAndColour_data();
    void namePlaceAndColour();
    void buttonToolTips_data();
    void buttonToolTips();

    void hitBoxes_data();
    void hitBoxes();
    void clickNeedsAView();
    void doubleClick_data();
    void doubleClick();
    void releaseOutsideTile();
    void releaseOutsideTileOnShownView();
    void hoverPicturesAndPressMark();
};

void tst_DoorTile::doorTypePicture_data()
{
    QTest::addColumn<int>("eType");
    QTest::addColumn<int>("iTileState");
    QTest::addColumn<bool>("bOnline");
    QTest::addColumn<QString>("strPicture");

    for (const DoorTypeRow_t& stuRow : DoorTypeRows())
        QTest::newRow(stuRow.szName)
            << stuRow.eType << stuRow.iTileState << true << QString::fromLatin1(stuRow.szPicture);
    // These rows get their tile state from TileStateForDoorType() itself, so what they check is
    // the picture: whatever the type, an offline tile shows the same one.
    for (int eType : {1, 2, 4, 5, 7, 13, 99})
        QTest::newRow(qPrintable(QStringLiteral("offline tile, type %1").arg(eType)))
            << eType << TileStateForDoorType(eType) << false << "door_offline.png";
}

void tst_DoorTile::doorTypePicture()
{
    QFETCH(int, eType);
    QFETCH(int, iTileState);
    QFETCH(bool, bOnline);
    QFETCH(QString, strPicture);

    QCOMPARE(TileStateForDoorType(eType), iTileState);

    SkinFolder skin;
    EntranceGuard guard(nullptr);
    // The online flag is set before the state, so the offline rows also show that a state arriving
    // later does not bring its own picture back.
    guard.SetOnline(bOnline);
    // A negative number means that the door type gives no tile state; the tile then keeps the
    // state it was built with.
    if (iTileState >= 0)
        guard.SetState(static_cast<DoorTileState_e>(iTileState));
    const QImage img = PaintTile(&guard);
    // An empty picture name in a row stands for no picture, so the background colour is expected
    // at the picture's point.
    const QColor clrExpected =
        strPicture.isEmpty() ? k_clrDarkBackground : skin.StateColour(strPicture);
    QCOMPARE(img.pixelColor(k_ptPicture), clrExpected);
    QCOMPARE(img.pixelColor(k_ptBackground), k_clrDarkBackground);
}

void tst_DoorTile::tileStatePicture_data()
{
    QTest::addColumn<int>("iState");
    QTest::addColumn<QString>("strPicture");

    // The states door states give, with their pictures from the one list, then the states no
    // door state gives.
    QSet<int> setStates;
    // Several door types may lead to the same tile state. The set lets the first of them add a row
    // and skips the rest, which also keeps the row names, made from the number, distinct.
    for (const DoorTypeRow_t& stuRow : DoorTypeRows()) {
        if (stuRow.iTileState < 0 || setStates.contains(stuRow.iTileState))
            continue;
        setStates.insert(stuRow.iTileState);
        QTest::addRow("%d", stuRow.iTileState)
            << stuRow.iTileState << QString::fromLatin1(stuRow.szPicture);
    }
    QTest::newRow("4 idle") << 4 << "door_online.png";
    // Numbers outside the known states draw no picture, one below zero and one far above the
    // others included.
    QTest::newRow("9 unknown") << 9 << "";
    QTest::newRow("-1 unknown") << -1 << "";
    QTest::newRow("12345 unknown") << 12345 << "";
}

void tst_DoorTile::tileStatePicture()
{
    QFETCH(int, iState);
    QFETCH(QString, strPicture);

    SkinFolder skin;
    EntranceGuard guard(nullptr);
    guard.SetState(static_cast<DoorTileState_e>(iState));
    // The number is kept as given even when it is unknown: 12345 goes in and 12345 comes out,
    // although nothing is drawn for it.
    QCOMPARE(guard.GetState(), iState);
    const QColor clrExpected =
        strPicture.isEmpty() ? k_clrDarkBackground : skin.StateColour(strPicture);
    QCOMPARE(PaintTile(&guard).pixelColor(k_ptPicture), clrExpected);
}

// The rows spell out a small memory. State 1 sets a mark, state 3 clears it, states 2 and 5 leave
// it, and state 0 does not set it. State 8 then picks its picture by the mark: 1, 2, 8 gives the
// open alarm picture, while 1, 3, 8 gives the plain one.
void tst_DoorTile::wasOpenMark_data()
{
    QTest::addColumn<QVector<int>>("vecStates");
    QTest::addColumn<bool>("bPaintEach");
    QTest::addColumn<QString>("strPicture");

    // Each sequence runs with and without painting between its steps. The result must be the same,
    // so the mark has to follow the calls to SetState() and not what happened to be drawn.
    for (bool bPaint : {false, true}) {
        const char* szHow = bPaint ? "painted" : "unpainted";
        QTest::addRow("open then alarm, %s", szHow)
            << QVector<int>{1, 8} << bPaint << "dooropen-alarm.png";
        QTest::addRow("open, closed, alarm, %s", szHow)
            << QVector<int>{1, 3, 8} << bPaint << "door_alarm.png";
        QTest::addRow("open, online, alarm, %s", szHow)
            << QVector<int>{1, 2, 8} << bPaint << "dooropen-alarm.png";
        QTest::addRow("open, offline, alarm, %s", szHow)
            << QVector<int>{1, 5, 8} << bPaint << "dooropen-alarm.png";
        QTest::addRow("alarm, open, alarm, %s", szHow)
            << QVector<int>{8, 1, 8} << bPaint << "dooropen-alarm.png";
        QTest::addRow("closed then alarm, %s", szHow)
            << QVector<int>{3, 8} << bPaint << "door_alarm.png";
        QTest::addRow("stopped open then alarm, %s", szHow)
            << QVector<int>{0, 8} << bPaint << "door_alarm.png";
    }
}

void tst_DoorTile::wasOpenMark()
{
    QFETCH(QVector<int>, vecStates);
    QFETCH(bool, bPaintEach);
    QFETCH(QString, strPicture);

    SkinFolder skin;
    EntranceGuard guard(nullptr);
    // One tile goes through the whole sequence, as the mark lives in the tile; a new tile for each
    // state would lose it.
    for (int iState : vecStates) {
        guard.SetState(static_cast<DoorTileState_e>(iState));
        if (bPaintEach)
            PaintTile(&guard);
    }
    QCOMPARE(PaintTile(&guard).pixelColor(k_ptPicture), skin.StateColour(strPicture));
}

void tst_DoorTile::frameColours_data()
{
    QTest::addColumn<QString>("strSkin");
    QTest::addColumn<bool>("bHover");
    QTest::addColumn<bool>("bLocated");
    QTest::addColumn<QColor>("clrFrame");
    QTest::addColumn<QColor>("clrBackground");

    // QColor built from a plain number ignores the alpha byte, so the six-digit colours below are
    // opaque and compare equal to the painted pixels.
    const QColor clrDark(42, 46, 51);
    const QColor clrLight(0xFFFFFF);
    QTest::newRow("dark") << "theme1" << false << false << QColor(0x181A1C) << clrDark;
    QTest::newRow("dark hovered") << "theme1" << true << false << QColor(0x4E79A5) << clrDark;
    QTest::newRow("dark located") << "theme1" << false << true << QColor(0x4E79A5) << clrDark;
    QTest::newRow("light") << "themeWhite" << false << false << QColor(0xC5C5C5) << clrLight;
    QTest::newRow("light hovered") << "themeWhite" << true << false << QColor(0x3598DB) << clrLight;
    // The skin counts as light by a part of its name in any letter case: here the case differs and
    // a digit follows.
    QTest::newRow("light located, any case")
        << "ThemeWHITE2" << false << true << QColor(0x3598DB) << clrLight;
}

void tst_DoorTile::frameColours()
{
    QFETCH(QString, strSkin);
    QFETCH(bool, bHover);
    QFETCH(bool, bLocated);
    QFETCH(QColor, clrFrame);
    QFETCH(QColor, clrBackground);

    SkinFolder skin;
    EntranceGuard guard(nullptr);
    // The skin changes after the tile is built, so the frame and background must be looked up
    // while painting. The name colour differs in this: it is fixed at construction, see
    // namePlaceAndColour().
    LumGUI::SetSkinVersion(strSkin);
    guard.SetHighlight(bLocated);
    const QImage img = PaintTile(&guard, bHover);
    // The outline stays inside the tile's 180 x 100 pixels.
    QCOMPARE(img.pixelColor(k_ptFrame), clrFrame);
    // The last column is 179 and the last row 99. A pen centred on the tile's outer edge would
    // fall partly outside, and these pixels would miss the frame colour.
    QCOMPARE(img.pixelColor(179, 50), clrFrame);
    QCOMPARE(img.pixelColor(90, 0), clrFrame);
    QCOMPARE(img.pixelColor(90, 99), clrFrame);
    QCOMPARE(img.pixelColor(k_ptBackground), clrBackground);
    // The state pictures are the same in both skins.
    QCOMPARE(img.pixelColor(k_ptPicture), skin.StateColour("door_monitor.png"));
}

void tst_DoorTile::hiddenTileIsHidden()
{
    TileScene tile;
    // The state alone hides the tile, and Qt hides an item's children with it, which is why the
    // open button is checked next.
    tile.pGuard->SetState(TILE_HIDDEN);
    QVERIFY(!tile.pGuard->isVisible());
    QVERIFY(!tile.pGuard->GetOpenButton()->isVisible());
    // The point lies in the open button's box. The scene lists visible items only, so an empty
    // list means nothing there can take a click.
    QVERIFY(tile.scene.items(QPointF(100, 70)).isEmpty());
    // Nothing of it is drawn, its name included.
    tile.pGuard->SetDoorName(QStringLiteral("Hidden door"));
    // The name is set after hiding, so this also shows that SetDoorName() does not bring the tile
    // back. The blank picture takes its size and format from the render so that the two can be
    // equal.
    const QImage img = RenderScene(&tile.scene, QRectF(0, 0, 180, 100));
    QImage imgEmpty(img.size(), img.format());
    imgEmpty.fill(Qt::white);
    QCOMPARE(img, imgEmpty);
}

// A name of up to 18 bytes in the local codec is shown whole. A longer one is cut to 18 characters
// and gets three dots. Bytes decide whether to shorten, characters decide where to cut, so a name
// of 19 bytes but fewer than 18 characters loses nothing and still gets the dots.
void tst_DoorTile::nameRule_data()
{
    QTest::addColumn<QByteArray>("codec");
    QTest::addColumn<QString>("strName");
    QTest::addColumn<QString>("strShown");
    QTest::addColumn<bool>("bElided");

    const QString str18 = QString(18, QLatin1Char('a'));
    QTest::newRow("18 bytes shown whole") << QByteArray("UTF-8") << str18 << str18 << false;
    QTest::newRow("19 bytes shortened")
        << QByteArray("UTF-8") << str18 + QLatin1Char('b') << str18 + "..." << true;
    QTest::newRow("empty") << QByteArray("UTF-8") << QString() << QString() << false;
    const QString strE9 = QString(9, QChar(0xE9));
    QTest::newRow("9 two-byte characters, 18 bytes")
        << QByteArray("UTF-8") << strE9 << strE9 << false;
    // Ten characters make 20 bytes, over the limit, but all ten fit in the cut of 18 characters.
    // The dots are added to the full name.
    QTest::newRow("10 two-byte characters, 20 bytes")
        << QByteArray("UTF-8") << strE9 + QChar(0xE9) << strE9 + QChar(0xE9) + "..." << true;
    // U+1F600 takes two UTF-16 units: the cut after 18 characters keeps the pair whole.
    const QString strFace = QString::fromUcs4(U"\U0001F600");
    // 17 letters, a pair of 4 bytes and one letter make 22 bytes. The pair is the 18th character,
    // so it stays and the last letter goes; counting UTF-16 units would split the pair.
    const QString str17 = QString(17, QLatin1Char('a'));
    QTest::newRow("pair at the cut")
        << QByteArray("UTF-8") << str17 + strFace + "b" << str17 + strFace + "..." << true;
    QTest::newRow("pairs only") << QByteArray("UTF-8") << strFace.repeated(20)
                                << strFace.repeated(18) + "..." << true;
    // 16 letters and a pair of 4 bytes make 20 bytes, but just 17 characters, so nothing is cut
    // and the dots still follow.
    QTest::newRow("pair, 20 bytes, 17 characters")
        << QByteArray("UTF-8") << QString(16, QLatin1Char('a')) + strFace
        << QString(16, QLatin1Char('a')) + strFace + "..." << true;
    // In GBK each of these characters takes 2 bytes, so nine make 18 and fit. In UTF-8 they would
    // take 27 bytes and be shortened, so these rows show that the local codec does the counting.
    const QString strHan9 = QString::fromUtf8("研发实验室门禁控制");
    QTest::newRow("GBK 9 characters, 18 bytes") << QByteArray("GBK") << strHan9 << strHan9 << false;
    QTest::newRow("GBK 10 characters, 20 bytes")
        << QByteArray("GBK") << strHan9 + QString::fromUtf8("器")
        << strHan9 + QString::fromUtf8("器") + "..." << true;
    const QString strMarkup = QStringLiteral("<b>Lab</b> & 'x'");
    QTest::newRow("markup kept as text") << QByteArray("UTF-8") << strMarkup << strMarkup << false;
}

void tst_DoorTile::nameRule()
{
    QFETCH(QByteArray, codec);
    QFETCH(QString, strName);
    QFETCH(QString, strShown);
    QFETCH(bool, bElided);

    // Declared first so that the codec is in force for both the free function and the tile, and is
    // restored last.
    CodecScope scope(codec);
    if (!scope.IsOk())
        QSKIP("local 8-bit codec not available");
    // Starts as the opposite of the expected answer, so a call that leaves the flag untouched
    // fails the check.
    bool bWasElided = !bElided;
    QCOMPARE(ShortenDoorName(strName, &bWasElided), strShown);
    QCOMPARE(bWasElided, bElided);

    EntranceGuard guard(nullptr);
    guard.SetDoorName(strName);
    QCOMPARE(guard.GetDoorName(), strName);
    QCOMPARE(guard.GetShownName(), strShown);
    QCOMPARE(guard.IsNameElided(), bElided);
    // Plain text: the lines drawn hold exactly the characters, no markup read; a text longer
    // than two lines ends in an ellipsis.
    const QString strDrawn = guard.GetNameLines().join(QString());
    // Two kinds of dots can occur. The name rule adds three full stops, which are part of the
    // shown name; fitting to two lines adds the single character U+2026, which is not. That one is
    // taken off, and the rest must be the start of the shown name.
    if (strDrawn.endsWith(QChar(0x2026)))
        QVERIFY2(strShown.startsWith(strDrawn.chopped(1)), qPrintable(strDrawn));
    else
        QCOMPARE(strDrawn, strShown);
}

void tst_DoorTile::elidedNameToolTipIsPlainText()
{
    CodecScope scope("UTF-8");
    TileScene tile;
    const QString strName = QStringLiteral("<b>Server</b> & <i>Network</i> Room");
    tile.pGuard->SetDoorName(strName);
    QVERIFY(tile.pGuard->IsNameElided());

    // A mouse move over the name is its hover enter.
    const QPointF ptName =
        tile.pGuard->mapToScene(tile.pGuard->GetNameRect().topLeft() + QPointF(5, 5));
    SendSceneMouse(&tile.scene, QEvent::GraphicsSceneMouseMove, ptName, Qt::NoButton);
    QTRY_VERIFY(QToolTip::isVisible());
    QTextDocument doc;
    doc.setHtml(QToolTip::text());
    // Had the name been put in unescaped, its tags would be read as markup and vanish here,
    // leaving "Server & Network Room".
    QCOMPARE(doc.toPlainText(), strName);
    QVERIFY(QToolTip::text().contains(strName.toHtmlEscaped()));
}

// The second column is the start of the shown name, not all of it, so rows may leave out the rest.
// Breaks and tabs turn into spaces, while controls and direction controls are dropped without a
// space.
void tst_DoorTile::nameStaysAboveButtons_data()
{
    QTest::addColumn<QString>("strName");
    QTest::addColumn<QString>("strShownStart");

    QTest::newRow("newlines") << QStringLiteral("North\nGate\nLevel 2\nWest")
                              << QStringLiteral("North Gate Level 2");
    // A carriage return followed by a line feed counts as one break and gives one space. In the
    // reverse order they are two breaks, hence the two spaces before D.
    QTest::newRow("carriage returns")
        << QStringLiteral("A\rB\r\nC\n\rD") << QStringLiteral("A B C  D");
    QTest::newRow("line and paragraph separators")
        << QStringLiteral("Lab\u2028Room\u2029Two") << QStringLiteral("Lab Room Two");
    QTest::newRow("tabs and form feeds")
        << QStringLiteral("A\tB\fC\vD") << QStringLiteral("A B C D");
    QTest::newRow("controls dropped")
        << QStringLiteral("Do\x01or\x07 \x1b[31mred\x7f\u009b!") << QStringLiteral("Door [31mred!");
    // The length is passed because a string read up to its NUL would end after "Gate": 4 letters,
    // the NUL, a space and a digit make 7.
    QTest::newRow("NUL dropped") << QString::fromUtf16(u"Gate\u0000 7", 7)
                                 << QStringLiteral("Gate 7");
    QTest::newRow("right-to-left override")
        << QStringLiteral("\u202EDoor 12 East") << QStringLiteral("Door 12 East");
    QTest::newRow("override in the middle")
        << QStringLiteral("Gate \u202Eevil\u202C x") << QStringLiteral("Gate evil x");
    QTest::newRow("isolates and embeddings")
        << QStringLiteral("\u2067abc\u202Bdef\u2069\u202A") << QStringLiteral("abcdef");
    // 18 characters of 3 bytes are 54 bytes in UTF-8, so the dots are added although no character
    // is cut.
    QTest::newRow("18 wide characters")
        << QString(18, QChar(0x7814)) << QString(18, QChar(0x7814)) + QStringLiteral("...");
    QTest::newRow("18 fullwidth letters")
        << QString(18, QChar(0xFF37)) << QString(18, QChar(0xFF37)) + QStringLiteral("...");
    // Exactly 18 bytes, so the name rule leaves it whole, and with no space to wrap at, the
    // two-line layout has to cope with one wide word.
    QTest::newRow("18 capital Ws, one word")
        << QString(18, QLatin1Char('W')) << QString(18, QLatin1Char('W'));
    // Marks stacked above and below a letter can reach far beyond a normal line's height, so these
    // two rows test the drawn pixels rather than the text.
    QTest::newRow("piled-up combining marks")
        << QStringLiteral("Z") + QString(40, QChar(0x0301)) + QStringLiteral("a") +
               QString(40, QChar(0x0316))
        << QStringLiteral("Z");
    QTest::newRow("piled-up marks on the second line")
        << QStringLiteral("Door ") + QString(12, QLatin1Char('x')) + QString(40, QChar(0x030A))
        << QStringLiteral("Door");
    QTest::newRow("100,000 characters") << QString(100000, QLatin1Char('x'))
                                        << QString(18, QLatin1Char('x')) + QStringLiteral("...");
    QTest::newRow("unpaired surrogate")
        << QString(QChar(0xD800)) + QStringLiteral("abc") << QStringLiteral("\uFFFDabc");
    QTest::newRow("right-to-left name")
        << QString::fromUtf8("باب المستودع الشمالي الكبير") << QString::fromUtf8("باب");
    // The break becomes a space, which gives 20 bytes. The cut after 18 characters falls inside
    // the entity, which is harmless for text that is not read as markup.
    QTest::newRow("markup") << QStringLiteral("<b>Lab</b>\n<br>&amp;")
                            << QStringLiteral("<b>Lab</b> <br>&am...");
}

void tst_DoorTile::nameStaysAboveButtons()
{
    QFETCH(QString, strName);
    QFETCH(QString, strShownStart);

    CodecScope scope("UTF-8");
    TileScene tile;
    tile.pGuard->SetDoorName(strName);
    // The tile keeps the raw name, controls included; only the shown form is cleaned.
    QCOMPARE(tile.pGuard->GetDoorName(), strName);
    QVERIFY2(tile.pGuard->GetShownName().startsWith(strShownStart),
             qPrintable(tile.pGuard->GetShownName().left(40)));
    // What the tile draws of the name never meets a hit box, whatever the name holds.
    const QRect rcName = NamePixels(tile);
    // With nothing drawn, the checks below would pass without proving anything.
    QVERIFY(!rcName.isEmpty());
    const QRectF rcDrawn = QRectF(rcName);
    // The live and cancel boxes are included though their buttons may be hidden, because a click
    // in them still counts; hitBoxes() relies on that.
    const QRectF aBoxes[] = {QRectF(tile.pGuard->GetOpenButton()->pos(), QSizeF(20, 20)),
                             QRectF(tile.pGuard->GetCloseButton()->pos(), QSizeF(20, 20)),
                             QRectF(tile.pGuard->GetLiveButton()->pos(), QSizeF(20, 20)),
                             QRectF(tile.pGuard->GetCancelButton()->pos(), QSizeF(70, 24))};
    for (const QRectF& rcBox : aBoxes) {
        // A hit box includes its right and bottom edges: the open box answers at (110, 85). One
        // more pixel on those sides makes a name that merely reaches the edge fail too.
        QVERIFY2(!rcDrawn.intersects(rcBox.adjusted(0, 0, 1, 1)),
                 qPrintable(QStringLiteral("name drawn at %1,%2 %3x%4")
                                .arg(rcName.x())
                                .arg(rcName.y())
                                .arg(rcName.width())
                                .arg(rcName.height())));
    }
    // ... and stays inside the name's area above the buttons.
    QVERIFY2(QRect(90, 10, 90, 55).contains(rcName),
             qPrintable(QStringLiteral("name drawn at %1,%2 %3x%4")
                            .arg(rcName.x())
                            .arg(rcName.y())
                            .arg(rcName.width())
                            .arg(rcName.height())));
    // The area covers y 10 to 64 and the buttons start at 65, so the name's own rectangle must end
    // above them.
    QVERIFY(tile.pGuard->GetNameRect().bottom() < tile.pGuard->GetOpenButton()->pos().y());
    const QStringList listLines = tile.pGuard->GetNameLines();
    QVERIFY(!listLines.isEmpty());
    QVERIFY(listLines.size() <= 2);
    for (const QString& strLine : listLines) {
        for (QChar ch : strLine)
            QVERIFY2(!IsForbiddenInName(ch), qPrintable(QString::number(ch.unicode(), 16)));
    }

    // A name the tile shows only in part is shown whole, cleaned, on hover.
    if (tile.pGuard->IsNameShortened()) {
        const QPointF ptName =
            tile.pGuard->mapToScene(tile.pGuard->GetNameRect().topLeft() + QPointF(5, 5));
        SendSceneMouse(&tile.scene, QEvent::GraphicsSceneMouseMove, ptName, Qt::NoButton);
        QTRY_VERIFY(QToolTip::isVisible());
        const QString strClean = CleanDoorName(strName);
        const QString strTip = ToolTipPlainText();
        // The tip holds at most 256 characters of the cleaned name and then three dots. The row of
        // 100,000 characters therefore gives a tip of 259.
        if (strClean.size() <= 256)
            QCOMPARE(strTip, strClean);
        else
            QCOMPARE(strTip, strClean.left(256) + QStringLiteral("..."));
    }
}

void tst_DoorTile::nameToolTipIsBounded()
{
    CodecScope scope("UTF-8");
    TileScene tile;
    // One unbroken word of wide letters is the hardest case for the tip's width, as there is no
    // space to wrap at.
    const QString strName = QString(100000, QLatin1Char('W'));
    tile.pGuard->SetDoorName(strName);
    const QPointF ptName =
        tile.pGuard->mapToScene(tile.pGuard->GetNameRect().topLeft() + QPointF(5, 5));
    SendSceneMouse(&tile.scene, QEvent::GraphicsSceneMouseMove, ptName, Qt::NoButton);
    QTRY_VERIFY(QToolTip::isVisible());
    QWidget* pLabel = ToolTipLabel();
    QVERIFY(pLabel);
    // Some lines of a readable width, not one line of a million pixels.
    QVERIFY2(pLabel->width() <= 800, qPrintable(QString::number(pLabel->width())));
    // This limit is on the tip's source text, markup included, so the cut has to happen before the
    // text reaches QToolTip.
    QVERIFY(QToolTip::text().size() < 1000);
    QCOMPARE(ToolTipPlainText(), QString(256, QLatin1Char('W')) + QStringLiteral("..."));
    // Escaped as before.
    QCOMPARE(DoorNameToolTip(QStringLiteral("<i>A</i> & B")),
             QStringLiteral("<p style='white-space:pre-wrap'>&lt;i&gt;A&lt;/i&gt; &amp; B</p>"));
}

void tst_DoorTile::namePlaceAndColour_data()
{
    QTest::addColumn<QString>("strSkin");
    QTest::addColumn<QColor>("clrName");
    QTest::addColumn<QColor>("clrBackground");

    QTest::newRow("dark") << "theme1" << QColor(238, 238, 238) << QColor(42, 46, 51);
    QTest::newRow("light") << "themeWhite" << QColor(0x232629) << QColor(0xFFFFFF);
}

void tst_DoorTile::namePlaceAndColour()
{
    QFETCH(QString, strSkin);
    QFETCH(QColor, clrName);
    QFETCH(QColor, clrBackground);

    // The colour is chosen when the tile is built.
    LumGUI::SetSkinVersion(strSkin);
    // The tile is built under the row's skin and the default skin is set again right after, so the
    // colour compared below can come from construction only.
    TileScene tile;
    LumGUI::SetSkinVersion(QStringLiteral("theme1"));
    tile.pGuard->SetDoorName(QStringLiteral("HIH"));
    QCOMPARE(tile.pGuard->GetNameColour(), clrName);

    // The text starts at (90, 10) plus the margin of 4, within one line's height.
    const QRect rcName = NamePixels(tile);
    // The left limit is 90 + 4 = 94. The two extra pixels allow for the small gap a font may leave
    // before its first stem.
    QVERIFY2(rcName.left() >= 94 && rcName.left() <= 96,
             qPrintable(QString::number(rcName.left())));
    QVERIFY2(rcName.top() >= 14 && rcName.top() <= 20, qPrintable(QString::number(rcName.top())));
    QVERIFY(rcName.bottom() < 14 + 17);

    // The name's stems are drawn in the name colour.
    LumGUI::SetSkinVersion(strSkin);
    // NamePixels() ran under the default skin, which is enough for finding the place. The row's
    // skin is set again for this render so that the background matches the row's colour.
    const QImage img = RenderScene(&tile.scene, tile.pGuard->sceneBoundingRect());
    // The sum of the channel differences, 0 for equal colours. In the dark row the name and the
    // background lie 196 + 192 + 187 = 575 apart, so a limit of 12 leaves little room for another
    // colour.
    auto distance = [](const QColor& a, const QColor& b) {
        return qAbs(a.red() - b.red()) + qAbs(a.green() - b.green()) + qAbs(a.blue() - b.blue());
    };
    // Smoothed glyph edges mix the name colour with the background. The pixel farthest from the
    // background is the least mixed one, so it is the one to compare.
    QColor clrFarthest = clrBackground;
    for (int y = rcName.top(); y <= rcName.bottom(); ++y) {
        for (int x = rcName.left(); x <= rcName.right(); ++x) {
            const QColor clr = img.pixelColor(x, y);
            if (distance(clr, clrBackground) > distance(clrFarthest, clrBackground))
                clrFarthest = clr;
        }
    }
    QVERIFY2(distance(clrFarthest, clrName) <= 12, qPrintable(clrFarthest.name()));
}

void tst_DoorTile::buttonToolTips_data()
{
    QTest::addColumn<QPointF>("pt");
    QTest::addColumn<QString>("strTip");

    QTest::newRow("open") << QPointF(100, 75) << EntranceGuard::tr("Open Door");
    QTest::newRow("open edge") << QPointF(110, 85) << EntranceGuard::tr("Open Door");
    QTest::newRow("close") << QPointF(130, 75) << EntranceGuard::tr("Close Door");
    QTest::newRow("picture") << QPointF(40, 50) << QString();
    // The hidden live and cancel boxes show no tip here, although hitBoxes() has them answer
    // clicks.
    QTest::newRow("hidden live") << QPointF(160, 75) << QString();
    QTest::newRow("hidden cancel") << QPointF(145, 92) << QString();
}

void tst_DoorTile::buttonToolTips()
{
    QFETCH(QPointF, pt);
    QFETCH(QString, strTip);

    QToolTip::hideText();
    // Hiding may take effect a little later, so the test waits; a leftover tip would satisfy or
    // break the checks below by itself.
    QTRY_VERIFY(!QToolTip::isVisible());
    TileScene tile;
    HoverTile(tile, pt);
    // Nothing can be waited for when no tip is expected, so pending events are handled once and
    // the tip must still be absent.
    if (strTip.isEmpty()) {
        QCoreApplication::processEvents();
        QVERIFY(!QToolTip::isVisible());
        return;
    }
    QTRY_VERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), strTip);
    // Shown for a second, not for the ten seconds of a tip without its own time.
    QTRY_VERIFY_WITH_TIMEOUT(!QToolTip::isVisible(), 5000);
}

// The square boxes include their edges: open spans 90 to 110 across and 65 to 85 down. Points half
// a pixel outside pin those edges. A click that meets no box counts as a click on the tile itself.
void tst_DoorTile::hitBoxes_data()
{
    QTest::addColumn<QPointF>("pt");
    QTest::addColumn<QString>("strSignal");

    QTest::newRow("open top left") << QPointF(90, 65) << "open";
    QTest::newRow("open bottom right edge") << QPointF(110, 85) << "open";
    QTest::newRow("right of open") << QPointF(110.5, 70) << "click";
    QTest::newRow("left of open") << QPointF(89.5, 70) << "click";
    QTest::newRow("above open") << QPointF(100, 64.5) << "click";
    QTest::newRow("close top left") << QPointF(120, 65) << "close";
    QTest::newRow("close bottom right") << QPointF(140, 85) << "close";
    QTest::newRow("between close and live") << QPointF(145, 70) << "click";
    QTest::newRow("hidden live top left") << QPointF(150, 65) << "live";
    QTest::newRow("hidden live bottom right") << QPointF(170, 85) << "live";
    QTest::newRow("right of live") << QPointF(170.5, 75) << "click";
    // The point lies in both boxes, so the open box has to be tested before the cancel box. The
    // cancel rows below use y values past 85, where the upper row of boxes has ended.
    QTest::newRow("open box wins over cancel") << QPointF(100, 82) << "open";
    QTest::newRow("hidden cancel") << QPointF(145, 90) << "cancel";
    QTest::newRow("cancel left edge") << QPointF(95, 86) << "cancel";
    QTest::newRow("cancel bottom right") << QPointF(165, 99.5) << "cancel";
    QTest::newRow("left of cancel") << QPointF(94.5, 90) << "click";
    QTest::newRow("right of cancel") << QPointF(165.5, 90) << "click";
    QTest::newRow("picture") << QPointF(40, 50) << "click";
    QTest::newRow("name") << QPointF(120, 20) << "click";
    QTest::newRow("top left corner") << QPointF(0, 0) << "click";
}

void tst_DoorTile::hitBoxes()
{
    QFETCH(QPointF, pt);
    QFETCH(QString, strSignal);

    TileScene tile;
    // Moved away from the origin so that tile and scene coordinates differ: (100, 75) in the tile
    // is (400, 275) in the scene. Comparing scene positions with the boxes would fail here.
    tile.pGuard->setPos(300, 200);
    const QPointF ptScene = tile.pGuard->mapToScene(pt);
    {
        TileSignals spies(tile.pGuard);
        ClickScene(&tile.scene, ptScene);
        QCOMPARE(spies.Fired(), QStringList{strSignal});
    }
    // An offline tile answers no click, its boxes included.
    tile.pGuard->SetOnline(false);
    {
        TileSignals spies(tile.pGuard);
        ClickScene(&tile.scene, ptScene);
        QCOMPARE(spies.Fired(), QStringList());
    }
}

// The tile is set up as in TileScene but without the view. One point lies in the open box and one
// on the picture, and neither may give a signal.
void tst_DoorTile::clickNeedsAView()
{
    QGraphicsScene scene;
    auto* pGuard = new EntranceGuard(nullptr);
    scene.addItem(pGuard);
    pGuard->setGeometry(0, 0, 180, 100);
    pGuard->setVisible(true);
    TileSignals spies(pGuard);
    ClickScene(&scene, QPointF(100, 70));
    ClickScene(&scene, QPointF(40, 40));
    QCOMPARE(spies.Fired(), QStringList());
}

void tst_DoorTile::doubleClick_data()
{
    QTest::addColumn<bool>("bOnline");
    QTest::addColumn<QStringList>("listFired");

    // Press, release, double click, release: the releases click an online tile only.
    QTest::newRow("online") << true << QStringList{"click", "click", "double"};
    QTest::newRow("offline") << false << QStringList{"double"};
}

void tst_DoorTile::doubleClick()
{
    QFETCH(bool, bOnline);
    QFETCH(QStringList, listFired);

    TileScene tile;
    tile.pGuard->SetOnline(bOnline);
    TileSignals spies(tile.pGuard);
    const QPointF pt(40, 50);
    // For a double click Qt sends the second press as a double-click event, with its own release
    // after it. The events are sent by hand in that order.
    SendSceneMouse(&tile.scene, QEvent::GraphicsSceneMousePress, pt);
    SendSceneMouse(&tile.scene, QEvent::GraphicsSceneMouseRelease, pt);
    SendSceneMouse(&tile.scene, QEvent::GraphicsSceneMouseDoubleClick, pt);
    SendSceneMouse(&tile.scene, QEvent::GraphicsSceneMouseRelease, pt);
    // In time the online tile gives click, double, click; Fired() groups them by signal, so the
    // expected list has both clicks first.
    QStringList listSorted = spies.Fired();
    QCOMPARE(listSorted, listFired);
}

void tst_DoorTile::releaseOutsideTile()
{
    TileScene tile;
    TileSignals spies(tile.pGuard);
    // Pressed on the open button, released far outside: the tile holds the mouse and the
    // release matches no box.
    ClickScene(&tile.scene, QPointF(95, 70), QPointF(700, 500));
    // The box is chosen by where the button is released, not where it was pressed, so the open
    // signal must not fire; an online tile still reports a plain click.
    QCOMPARE(spies.Fired(), QStringList{"click"});
}

void tst_DoorTile::releaseOutsideTileOnShownView()
{
    // The same case with real mouse events. No frame and a top-left alignment keep the scene's
    // origin at the viewport's corner; the view is larger than the scene, which would otherwise be
    // centred.
    QGraphicsScene scene(0, 0, 600, 400);
    QGraphicsView view(&scene);
    view.setFrameShape(QFrame::NoFrame);
    view.setAlignment(Qt::AlignLeft | Qt::AlignTop);
    view.resize(620, 420);
    auto* pGuard = new EntranceGuard(nullptr);
    scene.addItem(pGuard);
    pGuard->setGeometry(10, 10, 180, 100);
    pGuard->setVisible(true);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));

    TileSignals spies(pGuard);
    const QPoint ptOpen = view.mapFromScene(pGuard->mapToScene(QPointF(100, 75)));
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, ptOpen);
    QCOMPARE(spies.Fired(), QStringList{"open"});

    // Built after the first click, so that the earlier open signal is not counted again.
    TileSignals spiesOutside(pGuard);
    QTest::mousePress(view.viewport(), Qt::LeftButton, {}, ptOpen);
    // Inside the view but outside the tile, which spans 10 to 190 across and 10 to 110 down. The
    // pressed tile holds the mouse and so still receives this release.
    QTest::mouseRelease(view.viewport(), Qt::LeftButton, {}, QPoint(500, 350));
    QCOMPARE(spiesOutside.Fired(), QStringList{"click"});
}

void tst_DoorTile::hoverPicturesAndPressMark()
{
    SkinFolder skin;
    TileScene tile;
    // Button pictures are told apart by one pixel, which works while each test picture has its own
    // colour at that point.
    auto colourOf = [](EntranceGuardButton* pButton) {
        return pButton->pixmap().toImage().pixelColor(5, 5);
    };
    auto hover = [&](const QPointF& pt) {
        QGraphicsSceneHoverEvent event(QEvent::GraphicsSceneHoverMove);
        event.setPos(pt);
        event.setScenePos(tile.pGuard->mapToScene(pt));
        tile.scene.sendEvent(tile.pGuard, &event);
    };
    const QColor clrOpenN = skin.Colour("Skin/theme1/Pelmora/door_open_n.png");
    const QColor clrOpenH = skin.Colour("Skin/theme1/Pelmora/door_open_h.png");
    const QColor clrCloseN = skin.Colour("Skin/theme1/Pelmora/door_close_n.png");
    const QColor clrCloseH = skin.Colour("Skin/theme1/Pelmora/door_close_h.png");

    hover(QPointF(100, 75));
    QCOMPARE(colourOf(tile.pGuard->GetOpenButton()), clrOpenH);
    QCOMPARE(colourOf(tile.pGuard->GetCloseButton()), clrCloseN);
    // Moving from one button to another must also give the first one its normal picture back, so
    // both are checked after each of these moves.
    hover(QPointF(130, 75));
    QCOMPARE(colourOf(tile.pGuard->GetOpenButton()), clrOpenN);
    QCOMPARE(colourOf(tile.pGuard->GetCloseButton()), clrCloseH);
    // The close box ends at y 85, so this point falls to the cancel button. Its two pictures are
    // known by fixed colours, one for hover and one for normal.
    hover(QPointF(130, 90));
    QCOMPARE(colourOf(tile.pGuard->GetCancelButton()), QColor(4, 5, 6));
    hover(QPointF(20, 20));
    QCOMPARE(colourOf(tile.pGuard->GetCancelButton()), QColor(1, 2, 3));

    // A press mark shows the open button's normal picture once, over the hover.
    tile.pGuard->SetPressed(true);
    hover(QPointF(100, 75));
    QCOMPARE(colourOf(tile.pGuard->GetOpenButton()), clrOpenN);
    // The same point again: the first hover used up the mark, so the hover picture returns.
    hover(QPointF(100, 75));
    QCOMPARE(colourOf(tile.pGuard->GetOpenButton()), clrOpenH);

    // Leaving the tile brings the normal pictures back without a further move.
    QGraphicsSceneHoverEvent leave(QEvent::GraphicsSceneHoverLeave);
    tile.scene.sendEvent(tile.pGuard, &leave);
    QCOMPARE(colourOf(tile.pGuard->GetOpenButton()), clrOpenN);
    QCOMPARE(colourOf(tile.pGuard->GetCloseButton()), clrCloseN);
}

// The tool tips and views need a QApplication, which this macro creates before running the slots.
// The class with Q_OBJECT is defined in this source file, so its generated moc code has to be
// included after it.
QTEST_MAIN(tst_DoorTile)
#include "tst_doortile.moc"

/*
 * Feeds event lines to the access control page and reads back what its detail panel, event list
 * and tree show. Lines enter through the page's signal, or in one test through simulated alarm
 * events, and reach the widgets when ApplyPendingEventLines() is called. Tests that need a page
 * build their own from a small JSON site, so persons and rows do not carry over between them. The
 * picture folder is shared: initTestCase() fills it and registers its path before any test runs.
 * Solid colours stand for the pictures, so one pixel tells which file a label shows.
 */
#include "ConsoleFixture.h"
#include "PictureCompare.h"

#include "ACSMainControl/ACSMainControl.h"
#include "ACSMainControl/EventListRules.h"
#include "ACSMainControl/doorboard/DoorBoardTypes.h"
#include "KorvComponent/GroupTreeCtrl.h"
#include "KorvModel/GroupTreeModel.h"
#include "KorvModel/TreeItemRoles.h"
#include "UICommonMdl/QCommon.h"
#include "sim/SimAlarmEvents.h"
#include "sim/SimDeviceManager.h"
#include "sim/SimUserDataManager.h"

#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QtTest>

namespace {

// The model is inserted as raw text, so it must not contain quotes or backslashes. The device id
// appears twice, in the device and in the group's list, and both have to equal k_iAlpha.
QByteArray SiteJson(const QString& strModel)
{
    return QStringLiteral(R"({
  "devices": [
    { "id": 1001, "name": "Alpha", "type": 12, "online": true, "ip": "10.0.0.7",
      "model": "%1", "doors": [ { "no": 1, "name": "Front" } ] }
  ],
  "groups": [ { "id": 1, "parent": -1, "name": "Lobby", "devices": [1001] } ]
})")
        .arg(strModel)
        .toUtf8();
}

constexpr int64_t k_iAlpha = 1001;

// The person is named by card, by code, or by both. An empty card together with code 0 names
// nobody, which is how DeviceLine() uses it.
EventListInfo_t PersonLine(const QString& strCard, uint32_t nCode = 0,
                           const std::string& strPicture = std::string())
{
    EventListInfo_t stuLine;
    stuLine.iUniqueID = k_iAlpha;
    stuLine.iNo = 1;
    stuLine.iEventType = ACS_EVENT_CARD_OPEN;
    stuLine.iLevel = EVENT_LEVEL_NORMAL;
    stuLine.bPersonEvent = true;
    stuLine.strCardNo = strCard;
    stuLine.nPersonCode = nCode;
    stuLine.strPicturePath = strPicture;
    stuLine.strDoorName = "Alpha/Front";
    stuLine.strDescription = "Card Open";
    stuLine.strDeviceTime = "2026-03-01 08:00:00";
    return stuLine;
}

// Takes over door, time and level from a person line and clears bPersonEvent, the flag that marks
// a line as a person's. An id that is missing from the site gives a line of an unknown device.
EventListInfo_t DeviceLine(int64_t iUniqueID = k_iAlpha)
{
    EventListInfo_t stuLine = PersonLine(QString());
    stuLine.iUniqueID = iUniqueID;
    stuLine.iEventType = ACS_EVENT_DOOR_OPEN;
    stuLine.bPersonEvent = false;
    stuLine.strDescription = "Door Open";
    return stuLine;
}

// The colour in the middle of a label's picture; invalid when it shows none.
QColor PictureColour(const QLabel* pLabel)
{
    const QPixmap pixmap = pLabel->pixmap(Qt::ReturnByValue);
    // A null pixmap has no middle pixel to read, so it is reported as an invalid colour, which
    // tests can tell from any real one.
    if (pixmap.isNull())
        return QColor();
    const QImage image = pixmap.toImage();
    return image.pixelColor(image.width() / 2, image.height() / 2);
}

// The same for a picture file shown in a label of that size, read straight rather than through a
// QPixmap: compared within rounding.
QColor FileColour(const QString& strPath, const QSize& size)
{
    // Fast transformation copies source pixels without blending them, so the middle pixel keeps a
    // colour that occurs in the file. An unreadable file stays a null image through scaling.
    const QImage image =
        QImage(strPath).scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    return image.isNull() ? QColor() : image.pixelColor(image.width() / 2, image.height() / 2);
}

// What a tool tip shows.
QString ShownToolTip(const QString& strToolTip)
{
    QTextDocument doc;
    // Qt makes the same guess when it displays a tool tip. Escaped HTML and plain text therefore
    // both come out as the user would read them, and a test need not know which of the two the
    // page chose.
    if (Qt::mightBeRichText(strToolTip))
        doc.setHtml(strToolTip);
    else
        doc.setPlainText(strToolTip);
    return doc.toPlainText();
}

// One colour throughout means that scaling cannot change the middle pixel. A failed QVERIFY leaves
// just this helper, so the caller goes on although the test is already marked as failed.
void SaveSolid(const QString& strPath, const QColor& colour)
{
    QImage image(40, 40, QImage::Format_RGB32);
    image.fill(colour);
    QVERIFY(image.save(strPath));
}

} // namespace

class TestPanel : public QObject
{
    Q_OBJECT

private:
    // One page with its site and users. The fixture is declared first, so it exists before the
    // constructor body asks it for the page and is destroyed after the other members.
    struct Page_t
    {
        ConsoleFixture fixture;
        ACSMainControl* pPage = nullptr;
        Sim::SimUserDataManager* pUsers = nullptr;

        explicit Page_t(const QString& strModel = "AC-400") : fixture(SiteJson(strModel))
        {
            pPage = fixture.BuildPage();
            pUsers = fixture.Site()->UserDataManager();
            pUsers->SetDepartment(2, "HQ");
            // Department 5 lies below 2, so a person in 5, the default of AddPerson(), is shown
            // with the path "HQ/Sales".
            pUsers->SetDepartment(5, "Sales", 2);
        }
        QLabel* Label(const char* szName) const { return fixture.Find<QLabel>(szName); }
        // Reads straight through the found label, so the name has to belong to a label on the
        // page.
        QString Text(const char* szName) const { return Label(szName)->text(); }
        // Returns the code given to the new person, which a line can carry in nPersonCode in place
        // of a card.
        uint32_t AddPerson(const QString& strID, const QString& strName, const QString& strCard,
                           const QString& strPicture, uint32_t nDepartment = 5)
        {
            _PERSON stuPerson;
            stuPerson.strPersonID = strID;
            stuPerson.strName = strName;
            stuPerson.strCardNo = strCard;
            stuPerson.strPicture = strPicture;
            stuPerson.nDepartmentID = nDepartment;
            return pUsers->AddPerson(stuPerson);
        }
        // Emits all lines first, lets queued events arrive, then applies them in one go. The order
        // matters: applying before processEvents() could miss lines still in the queue, and
        // applying inside the loop would undo the batch that burstRefreshesPanelOnce() measures.
        void Send(const QVector<EventListInfo_t>& vecLines)
        {
            for (EventListInfo_t stuLine : vecLines)
                emit pPage->SignalLoadDoorEventInfo(stuLine);
            QCoreApplication::processEvents();
            pPage->ApplyPendingEventLines();
        }
        // Naming the vector type selects the batch overload above instead of calling this one
        // again.
        void Send(const EventListInfo_t& stuLine) { Send(QVector<EventListInfo_t>{stuLine}); }
    };

    // A member, so the folder and its pictures last for the whole run and are removed with the
    // test object.
    QTemporaryDir m_dirUserData;
    QString m_strFaceRed;
    QString m_strEventBlue;

private slots:
    void initTestCase();
    void facePath_data();
    void facePath();
    void personLine();
    void personByCodeOnly();
    void deviceAfterPerson_data();
    void deviceAfterPerson();
    void missingPictures_data();
    void missingPictures();
    void hostileTextShownLiterally();
    void hostileNamesCleaned_data();
    void hostileNamesCleaned();
    void departmentElided();
    void burstRefreshesPanelOnce();
};

void TestPanel::initTestCase()
{
    QVERIFY(m_dirUserData.isValid());
    // The root ends in a slash because names are appended to it directly, just as facePath()
    // passes "/u/".
    const QString strRoot = m_dirUserData.path() + QLatin1Char('/');
    // mkpath() also creates the Picture folder in between, which outside.png needs further down.
    QVERIFY(QDir().mkpath(strRoot + "Picture/PersonPic"));
    m_strFaceRed = strRoot + "Picture/PersonPic/red.png";
    SaveSolid(m_strFaceRed, Qt::red);
    SaveSolid(strRoot + "Picture/PersonPic/green.png", Qt::green);
    // A picture beside the folder, which a person's picture name must not reach.
    SaveSolid(strRoot + "Picture/outside.png", Qt::yellow);
    m_strEventBlue = strRoot + "event.png";
    SaveSolid(m_strEventBlue, Qt::blue);
    QSetUserDataDirPath(strRoot);
}

// The text before the first bar is the name. It is either appended to the person picture folder
// or, if refused, replaced by the default picture.
void TestPanel::facePath_data()
{
    QTest::addColumn<QString>("strPicture");
    QTest::addColumn<QString>("strPath");
    const QString strDefault = QString::fromLatin1(EventListRules::DEFAULT_FACE_PICTURE);
    QTest::newRow("one name") << "a.jpg"
                              << "/u/Picture/PersonPic/a.jpg";
    QTest::newRow("two names") << "a.jpg|b.jpg"
                               << "/u/Picture/PersonPic/a.jpg";
    // An empty first name gives the default; the search does not move on to "b.jpg".
    QTest::newRow("starts with bar") << "|b.jpg" << strDefault;
    QTest::newRow("empty") << "" << strDefault;
    QTest::newRow("parent folder") << "../x.jpg" << strDefault;
    // Two dots in a row are refused anywhere in the name, even here where they do not lead to a
    // parent folder.
    QTest::newRow("dots inside") << "a..jpg" << strDefault;
    QTest::newRow("slash") << "sub/a.jpg" << strDefault;
    // Refused whatever the platform, although a backslash separates folders only on Windows.
    QTest::newRow("backslash") << "sub\\a.jpg" << strDefault;
    QTest::newRow("absolute") << "/etc/passwd" << strDefault;
    QTest::newRow("drive") << "C:a.jpg" << strDefault;
    QTest::newRow("resource") << ":/a.png" << strDefault;
    QTest::newRow("case kept") << "A.JPG|x"
                               << "/u/Picture/PersonPic/A.JPG";
}

// A pure rule on strings: the test never creates "/u/", so a path comes back without a check that
// the file exists. What the panel does with a missing file is covered by missingPictures().
void TestPanel::facePath()
{
    QFETCH(QString, strPicture);
    QFETCH(QString, strPath);
    QCOMPARE(EventListRules::FacePicturePath(strPicture, "/u/"), strPath);
}

void TestPanel::personLine()
{
    Page_t page;
    // Two pictures in one field: red coming first is what the face colour below checks.
    page.AddPerson("P-17", "Ada", "CARD0001", "red.png|green.png");
    page.Send(PersonLine("CARD0001", 0, m_strEventBlue.toStdString()));
    QCOMPARE(page.Text("lblID"), QString("ID:"));
    QCOMPARE(page.Text("lblName"), QString("Name:"));
    QCOMPARE(page.Text("lblDepartment"), QString("Department:"));
    // The same label is captioned "Card:" for a person and "State:" for a device, so its name says
    // little about its content.
    QCOMPARE(page.Text("lblTel"), QString("Card:"));
    QCOMPARE(page.Text("lblIDText"), QString("P-17"));
    QCOMPARE(page.Text("lblNameText"), QString("Ada"));
    QCOMPARE(page.Text("lblDepartmentText"), QString("HQ/Sales"));
    QCOMPARE(page.Label("lblDepartmentText")->toolTip(), QString("HQ/Sales"));
    QCOMPARE(page.Text("lblTelText"), QString("CARD0001"));
    // isHidden() tells whether the label itself was hidden. isVisible() would also be false
    // whenever the page's window is not shown.
    QVERIFY(!page.Label("picFaceIcon")->isHidden());
    QVERIFY(!page.Label("picDeviceEventIcon")->isHidden());
    QCOMPARE(PictureColour(page.Label("picFaceIcon")), QColor(Qt::red));
    QCOMPARE(PictureColour(page.Label("picDeviceEventIcon")), QColor(Qt::blue));
    // The picture fills the label exactly, so the 40 by 40 file has been scaled to the label's
    // size.
    QCOMPARE(page.Label("picFaceIcon")->pixmap(Qt::ReturnByValue).size(),
             page.Label("picFaceIcon")->size());
}

void TestPanel::personByCodeOnly()
{
    Page_t page;
    const uint32_t nCode = page.AddPerson("P-18", "Bo", QString(), "green.png");
    // With an empty card the code is all that leads to the person. The card field then stays empty
    // rather than showing the code.
    page.Send(PersonLine(QString(), nCode));
    QCOMPARE(page.Text("lblIDText"), QString("P-18"));
    QCOMPARE(page.Text("lblNameText"), QString("Bo"));
    QCOMPARE(page.Text("lblDepartmentText"), QString("HQ/Sales"));
    QCOMPARE(page.Text("lblTelText"), QString());
    QCOMPARE(PictureColour(page.Label("picFaceIcon")), QColor(Qt::green));
    // Its access record keeps the person too.
    page.pPage->OnUpdateACSDataDB();
    const auto vecRecords = page.fixture.Site()->LogicManager()->SavedRecords();
    QCOMPARE(vecRecords.back().strPersonID, std::string("P-18"));
    QCOMPARE(vecRecords.back().iPersonType, -1);
}

void TestPanel::deviceAfterPerson_data()
{
    QTest::addColumn<QString>("strModel");
    QTest::addColumn<bool>("bKnown");
    QTest::addColumn<QString>("strType");
    QTest::newRow("controller") << "AC-400" << true << "Access Controller";
    QTest::newRow("standalone") << "ASI1201" << true << "Access Standalone";
    // The model's prefix decides the type and its case counts: "ASI1201" is a standalone,
    // "asi1201" falls back to controller.
    QTest::newRow("lower case asi") << "asi1201" << true << "Access Controller";
    QTest::newRow("unknown device") << "AC-400" << false << "";
}

void TestPanel::deviceAfterPerson()
{
    QFETCH(QString, strModel);
    QFETCH(bool, bKnown);
    QFETCH(QString, strType);
    Page_t page(strModel);
    // The person is shown first, so that any field the device line fails to overwrite would still
    // hold the person's text.
    page.AddPerson("P-17", "Ada", "CARD0001", "red.png");
    page.Send(PersonLine("CARD0001"));
    QCOMPARE(page.Text("lblNameText"), QString("Ada"));
    // 4242 is not in the site. The captions still change to those of a device, and all the values
    // go empty.
    page.Send(DeviceLine(bKnown ? k_iAlpha : 4242));
    QVERIFY(page.Label("picFaceIcon")->isHidden());
    QVERIFY(page.Label("picDeviceEventIcon")->isHidden());
    QCOMPARE(page.Text("lblID"), QString("IP:"));
    QCOMPARE(page.Text("lblName"), QString("Device Type:"));
    QCOMPARE(page.Text("lblDepartment"), QString("Model:"));
    QCOMPARE(page.Text("lblTel"), QString("State:"));
    QCOMPARE(page.Text("lblIDText"), bKnown ? QString("10.0.0.7") : QString());
    QCOMPARE(page.Text("lblNameText"), strType);
    QCOMPARE(page.Text("lblDepartmentText"), bKnown ? strModel : QString());
    // Nothing of the person shown before stays.
    QCOMPARE(page.Text("lblTelText"), bKnown ? QString("Online") : QString());
    // Whatever the page took from the device manager to describe the device has been given back,
    // for an unknown device too.
    QCOMPARE(page.fixture.Site()->DeviceManager()->OutstandingObjects(), 0);

    // Clicking the person's row shows the person and both pictures again.
    auto* pModel = qobject_cast<QStandardItemModel*>(
        page.fixture.Find<QAbstractItemView>("tableEventInfoList")->model());
    // New lines go in at the top, so the device line is row 0 and the person's line has moved to
    // row 1.
    page.pPage->OnTableItemClick(pModel->index(1, 0));
    QVERIFY(!page.Label("picFaceIcon")->isHidden());
    QCOMPARE(page.Text("lblNameText"), QString("Ada"));
    QCOMPARE(page.Text("lblTel"), QString("Card:"));
}

// Four ways to end without a face: a good name with no file, a file that is no image, an existing
// file outside the folder, and no name. The event picture is either a dead path or empty.
void TestPanel::missingPictures_data()
{
    QTest::addColumn<QString>("strPicture");
    QTest::addColumn<QString>("strEventPath");
    QTest::newRow("face file missing") << "missing.png"
                                       << "/no/such/event.png";
    QTest::newRow("not a picture") << "notes.txt"
                                   << "";
    QTest::newRow("name leaves the folder") << "../outside.png"
                                            << "";
    QTest::newRow("no picture") << ""
                                << "";
}

void TestPanel::missingPictures()
{
    QFETCH(QString, strPicture);
    QFETCH(QString, strEventPath);
    // Written anew for each row. The file has to exist, or the "not a picture" row would just
    // repeat the missing file case.
    QFile fileText(m_dirUserData.path() + "/Picture/PersonPic/notes.txt");
    QVERIFY(fileText.open(QIODevice::WriteOnly));
    fileText.write("not a picture");
    fileText.close();
    Page_t page;
    page.AddPerson("P-17", "Ada", "CARD0001", "red.png");
    page.AddPerson("P-19", "Cy", "CARD0002", strPicture);
    // Puts red and blue into the labels first, so a picture that is not replaced shows up as the
    // wrong colour.
    page.Send(PersonLine("CARD0001", 0, m_strEventBlue.toStdString()));
    QCOMPARE(PictureColour(page.Label("picFaceIcon")), QColor(Qt::red));
    page.Send(PersonLine("CARD0002", 0, strEventPath.toStdString()));
    QCOMPARE(page.Text("lblNameText"), QString("Cy"));
    // The default pictures, never the previous person's.
    QVERIFY(PictureColour(page.Label("picFaceIcon")).isValid());
    QVERIFY(PictureCompare::SameColour(
        PictureColour(page.Label("picFaceIcon")),
        FileColour(QString::fromLatin1(EventListRules::DEFAULT_FACE_PICTURE),
                   page.Label("picFaceIcon")->size())));
    QVERIFY(PictureCompare::SameColour(
        PictureColour(page.Label("picDeviceEventIcon")),
        FileColour(QString::fromLatin1(EventListRules::DEFAULT_EVENT_PICTURE),
                   page.Label("picDeviceEventIcon")->size())));
}

void TestPanel::hostileTextShownLiterally()
{
    Page_t page;
    // "&amp;" is part of the name. Read as HTML it would shrink to "&", so it catches decoding as
    // well as tags.
    const QString strName = "<b>Eve</b> &amp; <a href='x'>link</a>";
    const QString strDepartment = "<img src='/etc/x'><i>Dept</i>";
    // Has no parent, so the path shown is this one name and can be compared whole.
    page.pUsers->SetDepartment(9, strDepartment);
    page.AddPerson("<u>ID</u>", strName, "CARD0003", "red.png", 9);
    page.Send(PersonLine("CARD0003"));
    // text() returns the string as it was set, whether or not it is drawn as HTML, so the format
    // needs its own check.
    for (const char* szLabel : {"lblIDText", "lblNameText", "lblDepartmentText", "lblTelText"})
        QCOMPARE(page.Label(szLabel)->textFormat(), Qt::PlainText);
    QCOMPARE(page.Text("lblNameText"), strName);
    QCOMPARE(page.Text("lblIDText"), QString("<u>ID</u>"));
    // A tool tip has no format to query, so it is judged by what would be displayed.
    QCOMPARE(ShownToolTip(page.Label("lblDepartmentText")->toolTip()), strDepartment);
    // The list shows the line's texts as they are as well.
    EventListInfo_t stuLine = DeviceLine();
    stuLine.strDescription = "<b>bold</b>";
    page.Send(stuLine);
    auto* pModel = qobject_cast<QStandardItemModel*>(
        page.fixture.Find<QAbstractItemView>("tableEventInfoList")->model());
    QCOMPARE(pModel->item(0, 2)->text(), QString("<b>bold</b>"));
}

void TestPanel::hostileNamesCleaned_data()
{
    QTest::addColumn<QString>("strName");
    QTest::addColumn<QString>("strShown");
    QTest::newRow("right-to-left override") << QString::fromUtf8("\u202e"
                                                                 "AB")
                                            << "AB";
    // Four direction marks sit between the letters and vanish without leaving a space.
    QTest::newRow("isolates and embedding")
        << QString::fromUtf8("A\u2067B\u2069\u202aC\u202c") << "ABC";
    // Each break turns into one space, and "\r\n" counts as a single break: "Gate\r\nEast" becomes
    // "Gate East".
    QTest::newRow("line breaks") << "North\nGate\r\nEast\u2028Wing"
                                 << "North Gate East Wing";
    // Both control characters are dropped and the space comes from the input. It also ends the hex
    // escape, which would otherwise swallow the 2.
    QTest::newRow("controls") << QString::fromUtf8("Vault\x01\x7f 2") << "Vault 2";
}

// A device, door and person named to mislead, as the host gives them: the tree rows, the
// event line and the panel all show the one cleaned form.
void TestPanel::hostileNamesCleaned()
{
    QFETCH(QString, strName);
    QFETCH(QString, strShown);
    QCOMPARE(CleanDoorName(strName), strShown);
    QJsonObject door{{"no", 1}, {"name", strName + " door"}};
    QJsonObject device{{"id", 1001},
                       {"name", strName},
                       {"type", 12},
                       {"online", true},
                       {"doors", QJsonArray{door}}};
    QJsonObject group{{"id", 1}, {"parent", -1}, {"name", strName}, {"devices", QJsonArray{1001}}};
    const QJsonObject site{{"devices", QJsonArray{device}}, {"groups", QJsonArray{group}}};
    // Built with Qt's JSON classes, which escape line breaks and control characters; SiteJson()
    // inserts its text raw.
    ConsoleFixture fixture(QJsonDocument(site).toJson());
    ACSMainControl* pPage = fixture.BuildPage();
    _PERSON stuPerson;
    stuPerson.strPersonID = strName;
    stuPerson.strName = strName;
    stuPerson.strCardNo = "CARD0009";
    fixture.Site()->UserDataManager()->AddPerson(stuPerson);

    // Tree rows: group, device and door, as the tree draws their texts.
    KorvComponent::GroupTreeCtrl* pTree = pPage->GroupTreeCtrl();
    auto* pModel = qobject_cast<QStandardItemModel*>(pTree->model());
    // Asks the delegate responsible for the row, because the cleaning happens when the row is
    // drawn. A row without such a delegate yields its raw text.
    const auto fnShown = [&](QStandardItem* pItem) {
        auto* pDelegate = qobject_cast<QStyledItemDelegate*>(pTree->itemDelegate(pItem->index()));
        return pDelegate ? pDelegate->displayText(pItem->text(), QLocale()) : pItem->text();
    };
    QStandardItem* pGroup = pModel->item(0);
    QVERIFY(pGroup && pGroup->child(0) && pGroup->child(0)->child(0));
    // The model keeps the name exactly as the host gave it; only the drawn form below is cleaned.
    QCOMPARE(pGroup->text(), strName);
    QCOMPARE(fnShown(pGroup), strShown);
    QCOMPARE(fnShown(pGroup->child(0)), strShown);
    QCOMPARE(fnShown(pGroup->child(0)->child(0)), strShown + " door");

    // The door's card line, through the page's alarm listener.
    Sim::SimAccessEvent_t stuEvent;
    stuEvent.iEventType = ACS_EVENT_CARD_OPEN;
    stuEvent.iDeviceID = 1001;
    stuEvent.iNo = 1;
    stuEvent.strCardNo = "CARD0009";
    Sim::SimAlarmEvents::Send(Sim::SimAlarmEvents::MakeEvent(stuEvent));
    auto* pList = qobject_cast<QStandardItemModel*>(
        fixture.Find<QAbstractItemView>("tableEventInfoList")->model());
    // Every poll first applies what has arrived and then counts, since the event may reach the
    // page after Send() returns. The extra parentheses keep the comma expression a single macro
    // argument.
    QTRY_VERIFY((pPage->ApplyPendingEventLines(), pList->rowCount() == 1));
    const QString strSource = pList->item(0, 1)->text();
    // Device and door are cleaned and joined by a slash: in the first row the text starts with
    // "AB/AB door".
    QVERIFY2(strSource.startsWith(strShown + "/" + strShown + " door"), qPrintable(strSource));
    const QString strDetail = pList->item(0, 2)->text();
    QVERIFY2(strDetail.startsWith(strShown + "("), qPrintable(strDetail));
    // Cleaning a second time changes nothing, so no mark is left in the parts of the text that the
    // prefixes do not cover.
    for (const QString& strText : {strSource, strDetail})
        QCOMPARE(CleanDoorName(strText), strText);

    // The panel describes the selected line's person.
    QCOMPARE(fixture.Find<QLabel>("lblNameText")->text(), strShown);
    QCOMPARE(fixture.Find<QLabel>("lblIDText")->text(), strShown);
}

void TestPanel::departmentElided()
{
    Page_t page;
    // The window is shown at a fixed size because the shortened text depends on the label's width,
    // which a layout settles.
    page.pPage->resize(1122, 794);
    page.pPage->show();
    QVERIFY(QTest::qWaitForWindowExposed(page.pPage));
    const QString strLong = QString("Department of ").repeated(8);
    page.pUsers->SetDepartment(11, strLong);
    page.AddPerson("P-1", "Long", "CARD0011", "red.png", 11);
    page.AddPerson("P-2", "Short", "CARD0012", "red.png", 5);
    page.Send(PersonLine("CARD0011"));
    QLabel* pDepartment = page.Label("lblDepartmentText");
    QCOMPARE(pDepartment->toolTip(), strLong);
    // Measured with the page's font, not the label's, and cut to the label's current width. The
    // tool tip keeps the full text.
    QCOMPARE(pDepartment->text(),
             page.pPage->fontMetrics().elidedText(strLong, Qt::ElideRight, pDepartment->width()));
    // If the label were wide enough for all 112 characters, the comparison above would hold
    // without any shortening.
    QVERIFY(pDepartment->text() != strLong);
    // The same label then takes a short path, so neither the cut text nor the old tool tip may
    // remain.
    page.Send(PersonLine("CARD0012"));
    QCOMPARE(pDepartment->text(), QString("HQ/Sales"));
    QCOMPARE(pDepartment->toolTip(), QString("HQ/Sales"));
}

void TestPanel::burstRefreshesPanelOnce()
{
    Page_t page;
    page.AddPerson("P-17", "Ada", "CARD0001", "red.png");
    page.AddPerson("P-20", "Di", "CARD0020", "green.png");
    QVector<EventListInfo_t> vecLines;
    for (int i = 0; i < 499; ++i)
        vecLines.append(PersonLine("CARD0001"));
    // The last of the 500 lines belongs to somebody else, so the panel shows whether it followed
    // the newest line or an earlier one.
    vecLines.append(PersonLine("CARD0020"));
    // Drops the calls made during setup, so the count below covers this one batch.
    page.pUsers->ClearCalls();
    page.Send(vecLines);
    // The panel ends on the newest line, and looks it up once.
    QCOMPARE(page.Text("lblNameText"), QString("Di"));
    QCOMPARE(PictureColour(page.Label("picFaceIcon")), QColor(Qt::green));
    // The department lookup stands for one filling of the panel: 500 lines in a batch cause one,
    // not 500.
    QCOMPARE(page.pUsers->Calls().filter("GetDepartmentByDepID").size(), 1);
    page.pPage->OnUpdateACSDataDB();
    // Batching spares the panel, not the records: each of the 500 lines is still saved.
    QCOMPARE(int(page.fixture.Site()->LogicManager()->SavedRecords().size()), 500);
}

QTEST_MAIN(TestPanel)
#include "tst_panel.moc"

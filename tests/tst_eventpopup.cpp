/*
 * Drives the event pop-up through scripted requests and checks what it shows, plays, reports and
 * opens. Requests go in through a fixture, directly through the pop-up's slot, or from a second
 * thread as a device would send them; they queue in the pop-up until each is answered, confirmed
 * open or left to lapse. Where a test needs the real modal run, a ScriptRunner steps through it
 * from inside the nested event loop. Settings, scheme layouts, the message box hook and the skin
 * are shared by the process, so a test that changes them affects the ones that run after it.
 */
#include "ACSMainControl/ACSMainControl.h"
#include "ACSMainControl/EventListRules.h"
#include "ACSMainControl/eventpopup/EventPersonInfo.h"
#include "ConsoleFixture.h"
#include "LumGUI/PixmapButtonEx.h"
#include "PictureCompare.h"
#include "PopupFixture.h"
#include "SysCommon/QEmapView.h"
#include "SysCommon/QSystem.h"
#include "TextInk.h"
#include "UICommonMdl/LumImpPushButton.h"
#include "UICommonMdl/QCommon.h"
#include "sim/SimVideo.h"

#include <QKeyEvent>
#include <QLabel>
#include <QTemporaryDir>
#include <QtTest>
#include <atomic>
#include <thread>

// The event pop-up: form, intake, person card, and the verification flow in its real modal
// runs, scripted from timers inside them under a watchdog.
class TestEventPopup : public QObject
{
    Q_OBJECT

private slots:
    // QtTest runs these slots in the order of declaration and pairs a test with its table by name:
    // intake() runs once per row of intake_data(). A table slot renamed on its own is no longer
    // found, and the QFETCH calls of its test then fail.
    void formAfterSetUp();
    void gridSetUp_data();
    void gridSetUp();
    void initWithMissingManager();
    void placedOverHostWindow();
    void intake_data();
    void intake();
    void cardTimeInLocalTime_data();
    void cardTimeInLocalTime();
    void personCard_data();
    void personCard();
    void personCardElided_data();
    void personCardElided();
    void closeButtonReadable_data();
    void closeButtonReadable();
    void pastTheCap();
    void endNotice_data();
    void endNotice();
    void firstStandardSplit_data();
    void firstStandardSplit();
    void schemeVideo_data();
    void schemeVideo();
    void playTimeTicks();
    void lapseInModalRunFromHostThread();
    void lostTicks_data();
    void lostTicks();
    void lapseDuringConfirmation_data();
    void lapseDuringConfirmation();
    void openConfirmed_data();
    void openConfirmed();
    void requestWhileClosing();
    void dismissAll_data();
    void dismissAll();
    void pageDestroyedInLoop_data();
    void pageDestroyedInLoop();
    void pageFailureLineFromRequest();
    void pageOpenTracked_data();
    void pageOpenTracked();
};

// The script must be started before the loop is entered, because its steps run from timers inside
// that loop. The end condition has two halves: the script has run out of steps, and the caller's
// own condition holds. A pop-up that closes halfway through the script therefore does not count as
// finished, and neither does one that stays open after the last step.
static bool RunScript(ScriptRunner& script, const std::function<bool()>& fnFinished,
                      int iWatchdogMs = 20000)
{
    script.Start();
    return RunUnderWatchdog([&] { return script.Done() && fnFinished(); }, iWatchdogMs);
}

// Names as long as a real site gives them: the door, the person and the department overflow
// the card's 200 pixel values.
const QByteArray k_longNamesSite = R"({
  "devices": [
    { "id": 1001, "name": "A1 Lobby Controller", "type": 12, "online": true,
      "doors": [ { "no": 1, "name": "Main" },
                 { "no": 2, "name": "Lobby Side Entrance North Wing" } ] }
  ],
  "persons": [
    { "id": "P0016", "name": "Priya Nair-Ramaswamy Venkataraman Iyer",
      "department": "Facilities and Building Security Operations", "phone": "555-0116",
      "cards": ["A1B2C3D4"] }
  ]
})";

// The page's own pop-up in the skin, showing a request for the door; fnInside runs inside its
// modal run, which is then answered. False when the run did not end.
static bool InPagePopup(const QString& strSkin, int iDoor,
                        const std::function<void(EventLinkVideo*)>& fnInside)
{
    // The skin is chosen before the page is built, so that the widgets are created with it. It is
    // set on each call, which keeps a row for one skin independent of the row that ran before it.
    LumGUI::SetSkinVersion(strSkin);
    ConsoleFixture console(k_longNamesSite);
    ACSMainControl* pPage = console.BuildPage();
    // A guarded pointer, because the page owns the pop-up's lifetime: if it goes while the script
    // runs, the pointer turns null, and both the visibility test and the end condition below allow
    // for that.
    QPointer<EventLinkVideo> pPopup = pPage->GetEventLinkVideo();
    if (!pPopup)
        return false;
    // The request is handed in before any event loop runs. The pop-up becomes visible only later,
    // which is why the script's first step waits for it instead of assuming it is there.
    pPopup->OnDealWithEventOccur(
        Sim::SimVerifyRequests::MakeRequest(PopupFixture::Request(iDoor, "A1B2C3D4")));
    ScriptRunner script;
    script.Wait([&] { return pPopup && pPopup->isVisible(); });
    script.Do([&] { fnInside(pPopup); });
    script.Do([&] { pPopup->OnBtnOK(); });
    return RunScript(script, [&] { return !pPopup || !pPopup->isVisible(); });
}

// Checks the state before any request has come in: the window hidden, a plain OK button without a
// count-down, and the buttons for opening, browsing and video hidden. intake() checks the other
// side, where a request brings the open button out and puts the seconds into the OK button's text.
void TestEventPopup::formAfterSetUp()
{
    PopupFixture fixture;
    EventLinkVideo* pPopup = fixture.m_pPopup;
    QCOMPARE(pPopup->size(), QSize(1128, 652));
    QVERIFY(pPopup->isHidden());
    QVERIFY(!fixture.Find<QPushButton>("m_btnOk")->isHidden());
    // isHidden() is asked rather than isVisible(), because the pop-up itself is hidden here:
    // isVisible() would be false for each child whatever its own state, and the check would prove
    // nothing.
    for (const char* szHidden :
         {"m_btnOpen", "m_btnPrevious", "m_btnNext", "m_btnOpenVideo", "m_btn0", "m_btn4"})
        QVERIFY2(fixture.Find<QPushButton>(szHidden)->isHidden(), szHidden);
    QCOMPARE(fixture.Find<QPushButton>("m_btnOk")->text(), QString("OK"));
    QCOMPARE(fixture.Find<QWidget>("wgtRealPlayCtrl")->size(), QSize(700, 600));
    QList<int> listIntervals;
    // Direct children only, so that timers inside the grid or other child widgets are not counted,
    // and active ones only. The order in which the children are found is no part of the check,
    // hence the sort. The 200 ms interval matches the play time used up by one OnPlayVideoTimer()
    // call: playTimeTicks() needs 100 calls for 20000 ms.
    for (QTimer* pTimer : pPopup->findChildren<QTimer*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (pTimer->isActive())
            listIntervals << pTimer->interval();
    }
    std::sort(listIntervals.begin(), listIntervals.end());
    QCOMPARE(listIntervals, (QList<int>{20, 200}));
    QVERIFY(!pPopup->styleSheet().isEmpty());
}

void TestEventPopup::gridSetUp_data()
{
    QTest::addColumn<bool>("bSaved"); // the window menu has saved its remembered splits
    QTest::newRow("saved layouts") << true;
    QTest::newRow("nothing saved") << false;
}

// Shows that the grid takes its remembered splits from the configuration file while it is being
// set up. With the saved row the file holds 7, 9 and 104 while memory holds the earlier values
// again; with the other row the temporary folder has no such file, and the list must come back
// empty.
void TestEventPopup::gridSetUp()
{
    QFETCH(bool, bSaved);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QSystem* pSystem = QSystem::GetInstance();
    // QSystem is one instance for the whole process, so the three values are kept here and put
    // back before the fixture is built. That also makes memory and file differ, without which the
    // test could not tell which of them the grid had read.
    const int aiKept[3] = {pSystem->iLikeSplit1, pSystem->iLikeSplit2, pSystem->iLikeSplit3};
    pSystem->SetConfigFile(dir.filePath("ACSConfig.ini"));
    if (bSaved) {
        pSystem->iLikeSplit1 = 7;
        pSystem->iLikeSplit2 = 9;
        pSystem->iLikeSplit3 = 104;
        QVERIFY(pSystem->WriteACSConfig());
        // What the grid reads is the file, not the settings in memory.
        pSystem->iLikeSplit1 = aiKept[0];
        pSystem->iLikeSplit2 = aiKept[1];
        pSystem->iLikeSplit3 = aiKept[2];
    }
    PopupFixture fixture;
    // The grid has done its reading by now. The path is cleared before the temporary folder goes
    // away at the end of the test, so that later code is not left pointing into a deleted folder.
    pSystem->SetConfigFile(QString());
    QRealPlayCtrl* pGrid = fixture.Grid();
    QVERIFY(!pGrid->m_bAutoOpenSound);
    QVERIFY(!pGrid->m_pVideoPlayDlg->EnlargesOnDoubleClick());
    QCOMPARE(pGrid->m_pRealPlayFunction->SavedLikeSplits(),
             bSaved ? (QVector<int>{7, 9, 104}) : QVector<int>());
    // The window area's setting, the saved layouts, then the grid's own setting.
    const QStringList listCalls = pGrid->Calls();
    const int iArea = listCalls.indexOf("SetEnlargeOnDoubleClick(false)");
    const int iRead = listCalls.indexOf("ReadSplitInfoFromXML()");
    const int iSound = listCalls.indexOf("SetAutoOpenSound(false)");
    // indexOf() gives -1 for a call that was not made. Testing the first index against 0 and the
    // rest for rising order covers all three: a missing read would give iRead = -1, which cannot
    // be greater than an iArea of 0 or more.
    QVERIFY2(iArea >= 0 && iArea < iRead && iRead < iSound, qPrintable(listCalls.join(' ')));
    QCOMPARE(pGrid->Components().size(), 7);
    // A double click keeps the split.
    pGrid->SplitVideoClient(4);
    pGrid->DoubleClickWnd(1);
    QVERIFY(pGrid->m_pVideoPlayDlg->IsMultiWindowStatus());
}

// A failed Init() must leave no trace: the listener count is unchanged after the -1, so the alarm
// manager holds no pointer to a half set-up pop-up. The same object can then be initialised
// properly, which adds exactly one listener.
void TestEventPopup::initWithMissingManager()
{
    PopupFixture fixture(false);
    const int iListeners = AlarmEventManager::Instance()->ListenerCount();
    EventLinkVideo popup;
    QCOMPARE(popup.Init(AlarmEventManager::Instance(), QSharedPointer<AlarmSchemeManager>()), -1);
    QCOMPARE(AlarmEventManager::Instance()->ListenerCount(), iListeners);
    QCOMPARE(popup.Init(AlarmEventManager::Instance(), AlarmSchemeManager::Instance()), 0);
    QCOMPARE(AlarmEventManager::Instance()->ListenerCount(), iListeners + 1);
}

// With the pop-up at 1128 by 652, the size formAfterSetUp() checks, the host at (100, 80) of 1920
// by 1040 gives a centred top of 80 + (1040 - 652) / 2 = 274. The centred left would be 100 +
// (1920 - 1128) / 2 = 496; the expected 546 lies 50 pixels to the right of that. A change of the
// pop-up's size moves both numbers.
void TestEventPopup::placedOverHostWindow()
{
    PopupFixture fixture(false);
    QWidget host;
    host.setGeometry(100, 80, 1920, 1040);
    auto* pPopup = new EventLinkVideo(&host);
    pPopup->show();
    QCOMPARE(pPopup->geometry().topLeft(), QPoint(546, 274));
    pPopup->hide();
}

void TestEventPopup::intake_data()
{
    // An empty source leaves the one that belongs to the requested door. The columns from bEntry
    // on are expectations; where bEntry is false the test stops after checking that nothing was
    // queued, so the empty texts that follow in such rows are not compared.
    QTest::addColumn<QString>("strSource"); // "" the door's own
    QTest::addColumn<int>("iEventType");
    QTest::addColumn<int>("iStatus");
    QTest::addColumn<QString>("strCard");
    QTest::addColumn<QString>("strUser");
    QTest::addColumn<int>("iPayloadBytes");
    QTest::addColumn<QString>("strCamera"); // the door's stored camera text
    QTest::addColumn<bool>("bEntry");
    QTest::addColumn<QString>("strName");
    QTest::addColumn<QString>("strCardShown");
    QTest::addColumn<QString>("strWnd0");
    QTest::addColumn<QString>("strDoorName"); // "" Lobby/Main
    const QString strDoor = "1001$1$0$1";
    QTest::newRow("card of a person") << "" << 142 << 0 << "A1B2C3D4"
                                      << "" << -1 << "" << true << "Ann Lee"
                                      << "A1B2C3D4" << strDoor << "";
    QTest::newRow("code 141") << "" << 141 << 0 << "A1B2C3D4"
                              << "" << -1 << "" << false << ""
                              << ""
                              << ""
                              << "";
    QTest::newRow("video device") << "2001$1$0$1" << 142 << 0 << "A1B2C3D4"
                                  << "" << -1 << "" << false << ""
                                  << ""
                                  << ""
                                  << "";
    QTest::newRow("three-part source") << "1001$1$0" << 142 << 0 << "A1B2C3D4"
                                       << "" << -1 << "" << false << ""
                                       << ""
                                       << ""
                                       << "";
    QTest::newRow("five-part source") << "1001$1$0$1$9" << 142 << 0 << "A1B2C3D4"
                                      << "" << -1 << "" << false << ""
                                      << ""
                                      << ""
                                      << "";
    // Status 2 is the device saying that a request is over. It must not create an entry of its
    // own; endNotice() covers the case where an entry is already on screen.
    QTest::newRow("device's end notice") << "" << 142 << 2 << "A1B2C3D4"
                                         << "" << -1 << "" << false << ""
                                         << ""
                                         << ""
                                         << "";
    QTest::newRow("user ID alone") << "" << 142 << 0 << ""
                                   << "P0002" << -1 << "" << true << "Bob Ray"
                                   << "B2C3D4E5" << strDoor << "";
    // The card is looked up first and the user ID is the fallback: a card nobody holds still finds
    // Ann Lee through P0001, and the card shown is then the one from her record, not FFFF0000.
    QTest::newRow("unknown card, known user") << "" << 142 << 0 << "FFFF0000"
                                              << "P0001" << -1 << "" << true << "Ann Lee"
                                              << "A1B2C3D4" << strDoor << "";
    // Bob Ray is found through C3D4E5F6, yet the card shows B2C3D4E5. The number displayed comes
    // from the person's record, so it can differ from the one that was presented at the door.
    QTest::newRow("person's card differs") << "" << 142 << 0 << "C3D4E5F6"
                                           << "" << -1 << "" << true << "Bob Ray"
                                           << "B2C3D4E5" << strDoor << "";
    QTest::newRow("neither") << "" << 142 << 0 << ""
                             << "" << -1 << "" << true << ""
                             << "" << strDoor << "";
    // Both a card and a user ID are set here, and neither is used, because the payload is cut to
    // 100 bytes. The request itself still counts: it gets an entry and the door's own channel,
    // only without a person.
    QTest::newRow("short payload") << "" << 142 << 0 << "A1B2C3D4"
                                   << "P0001" << 100 << "" << true << ""
                                   << "" << strDoor << "";
    QTest::newRow("eight zeros") << "" << 142 << 0 << "00000000"
                                 << "" << -1 << "" << true << ""
                                 << "" << strDoor << "";
    // The door's stored camera text decides what window 0 shows. A well-formed channel of an
    // online device, 2001, replaces the door's channel; the two rows after this one, an offline
    // device and a text with three parts instead of four, fall back to the door's own 1001$1$0$1.
    QTest::newRow("camera online") << "" << 142 << 0 << ""
                                   << "" << -1 << "2001$1$0$1" << true << ""
                                   << ""
                                   << "2001$1$0$1"
                                   << "";
    QTest::newRow("camera offline") << "" << 142 << 0 << ""
                                    << "" << -1 << "2002$1$0$1" << true << ""
                                    << "" << strDoor << "";
    QTest::newRow("camera malformed") << "" << 142 << 0 << ""
                                      << "" << -1 << "2001$1$0" << true << ""
                                      << "" << strDoor << "";
    // The device's name and the door channel's, whatever the manager knows of the channel.
    QTest::newRow("door channel unknown") << "1001$1$0$3" << 142 << 0 << ""
                                          << "" << -1 << "" << true << ""
                                          << ""
                                          << "1001$1$0$3"
                                          << "Lobby/";
}

// Sends one request built from the row and follows it through the queue entry, the title and
// buttons, and finally the grid. Refusal is silent: an unusable request shows only in the missing
// entry and a waiting count of 0.
void TestEventPopup::intake()
{
    QFETCH(QString, strSource);
    QFETCH(int, iEventType);
    QFETCH(int, iStatus);
    QFETCH(QString, strCard);
    QFETCH(QString, strUser);
    QFETCH(int, iPayloadBytes);
    QFETCH(QString, strCamera);
    QFETCH(bool, bEntry);
    QFETCH(QString, strName);
    QFETCH(QString, strCardShown);
    QFETCH(QString, strWnd0);
    QFETCH(QString, strDoorName);
    PopupFixture fixture;
    fixture.Users()->SetDoorCamera("1001$1$0$1", strCamera);
    // Setting the camera is itself a call on the user service. Clearing the list here leaves only
    // what the intake does, which is what the check for a look-up by an empty card reads further
    // down.
    fixture.Users()->ClearCalls();
    Sim::SimVerifyRequest_t stuRequest = PopupFixture::Request(1, "");
    stuRequest.strSourceID = strSource;
    stuRequest.iEventType = iEventType;
    stuRequest.iStatus = iStatus;
    stuRequest.strCardNo = strCard.toStdString();
    stuRequest.strUserID = strUser.toStdString();
    stuRequest.iPayloadBytes = iPayloadBytes;
    fixture.Take(stuRequest);
    const VerifyQueue::Entry_t* pShown = fixture.m_pPopup->Queue().Shown();
    QCOMPARE(pShown != nullptr, bEntry);
    QCOMPARE(fixture.m_pPopup->Queue().WaitingCount(), bEntry ? 1 : 0);
    if (!bEntry)
        return;
    const LinkEventInfo_t& stuInfo = pShown->stuInfo;
    QCOMPARE(stuInfo.strDoorName, strDoorName.isEmpty() ? QString("Lobby/Main") : strDoorName);
    QCOMPARE(stuInfo.strName, strName);
    QCOMPARE(stuInfo.strCardNo, strCardShown);
    QCOMPARE(stuInfo.iUniqueID, int64_t(1001));
    // section('$', 3) takes everything from the fourth part on, counted from 0: "1001$1$0$3" gives
    // "3" and so door 3. With an empty source the request keeps door 1 from
    // PopupFixture::Request(1).
    QCOMPARE(stuInfo.iNo, strSource.isEmpty() ? 1 : strSource.section('$', 3).toInt());
    QCOMPARE(stuInfo.strEventText, QString("Ignore Remote Verification"));
    QCOMPARE(fixture.m_pPopup->GetTitle(), QString("Ignore Remote Verification"));
    // The full 15 seconds are still there, as no tick has passed since the request was taken in.
    QCOMPARE(fixture.Find<QPushButton>("m_btnOk")->text(), QString("Ignore(15s)"));
    QVERIFY(!fixture.Find<QPushButton>("m_btnOpen")->isHidden());
    // No look-up by an empty card.
    QVERIFY(!fixture.Users()->Calls().contains("GetPersonByID(\"\")"));
    QVERIFY(pShown->pLayout);
    QCOMPARE(pShown->pLayout->mapChannel.value(0).strChannelID, strWnd0);
    // Puts the shown entry's layout on the grid, so that the channel can be compared twice: once
    // in the entry's layout above and once in the window that really received it. Opening the
    // video must not answer the request, hence the empty list of ignored ones below.
    fixture.m_pPopup->OnBnClickedOpenLinkVideo();
    Play_Wnd_Info stuWnd;
    QCOMPARE(fixture.Grid()->GetWndInfo(0, stuWnd), 0);
    QCOMPARE(QString::fromStdString(stuWnd.strChannelID), strWnd0);
    QCOMPARE(fixture.m_vecIgnored.size(), 0);
}

void TestEventPopup::cardTimeInLocalTime_data()
{
    // Both times are noon UTC. In Berlin that is 13:00 in winter, one hour ahead, and 14:00 under
    // summer time, two hours ahead. A fixed offset would pass one of the rows and fail the other,
    // so both are needed.
    QTest::addColumn<qint64>("iUtc");
    QTest::addColumn<QString>("strLocal");
    // The run's zone is Europe/Berlin.
    QTest::newRow("winter") << qint64(1768478400) << "2026-01-15 13:00:00";
    QTest::newRow("summer") << qint64(1784116800) << "2026-07-15 14:00:00";
}

void TestEventPopup::cardTimeInLocalTime()
{
    QFETCH(qint64, iUtc);
    QFETCH(QString, strLocal);
    PopupFixture fixture;
    Sim::SimVerifyRequest_t stuRequest = PopupFixture::Request(2);
    stuRequest.nUtcTime = iUtc;
    fixture.Take(stuRequest);
    QVERIFY(fixture.m_pPopup->Queue().Shown());
    QCOMPARE(fixture.m_pPopup->ShownInfo().strEventTime, strLocal);
    QCOMPARE(fixture.Find<QLabel>("lblTimeText")->text(), strLocal);
    QCOMPARE(fixture.Find<QLabel>("lblDoorText")->text(), QString("Lobby/Side"));
}

void TestEventPopup::personCard_data()
{
    QTest::addColumn<QString>("strPicture");
    QTest::addColumn<QString>("strShown"); // "face", "second" or "default"
    QTest::newRow("empty") << ""
                           << "default";
    // The stored text may hold more than a plain file name. With bars the first part counts:
    // "face.png|second.png" shows the face, and "|second.png" has an empty first part and shows
    // the default.
    QTest::newRow("two names") << "face.png|second.png"
                               << "face";
    QTest::newRow("leading bar") << "|second.png"
                                 << "default";
    // With question marks the part after the first one counts: "x?second.png?z" gives second.png.
    // In the next row "face.png?" leaves that part empty, so the default appears even though
    // face.png exists.
    QTest::newRow("question marks") << "x?second.png?z"
                                    << "second";
    QTest::newRow("trailing question mark") << "face.png?"
                                            << "default";
    QTest::newRow("parent folder") << "../face.png"
                                   << "default";
    QTest::newRow("absolute") << "/tmp/face.png"
                              << "default";
    QTest::newRow("missing after a face") << "missing.png"
                                          << "default";
}

// Takes two requests for the same person: the first with a picture known to load, the second with
// the row's picture text. Whatever does not resolve to a picture in the folder must bring up the
// default one, because a face left over from the previous request would show the operator the
// wrong person.
void TestEventPopup::personCard()
{
    QFETCH(QString, strPicture);
    QFETCH(QString, strShown);
    PopupFixture fixture;
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QDir().mkpath(dir.filePath("Picture/PersonPic"));
    QImage imageFace(400, 400, QImage::Format_RGB32);
    imageFace.fill(Qt::red);
    QVERIFY(imageFace.save(dir.filePath("Picture/PersonPic/face.png")));
    QImage imageSecond(80, 80, QImage::Format_RGB32);
    imageSecond.fill(Qt::blue);
    QVERIFY(imageSecond.save(dir.filePath("Picture/PersonPic/second.png")));
    // A file outside the folder that a crafted name could reach.
    QVERIFY(imageFace.save(dir.filePath("face.png")));
    // Points the picture look-up at the temporary folder. The path is a setting of the whole
    // process and is cleared again at the end of the test.
    QSetUserDataDirPath(dir.path() + "/");

    _PERSON stuPerson;
    stuPerson.strPersonID = "P0100";
    stuPerson.strName = "<b>Cleo</b> & Park";
    stuPerson.iSex = 1;
    stuPerson.strTel = "555-0199";
    stuPerson.strIDNo = "ID-42";
    stuPerson.strCardNo = "D4E5F6A7";
    stuPerson.strPicture = "face.png";
    // The code returned here identifies the record for SetPersonPicture() below, which changes the
    // picture between the two requests; 0 means that the person was not added.
    const uint32_t nCode = fixture.Users()->AddPerson(stuPerson);
    QVERIFY(nCode != 0);
    // A face first, then the case: a picture that does not load never keeps that face.
    fixture.Take(PopupFixture::Request(1, "D4E5F6A7"));
    auto* pFace = fixture.Find<QLabel>("picFaceIcon");
    // (75, 100) is the middle of the 150 by 200 picture, far from the edges, where scaling could
    // mix colours. The sources are single-coloured, so one pixel is enough to tell which file was
    // loaded.
    QCOMPARE(pFace->pixmap(Qt::ReturnByValue).toImage().pixelColor(75, 100), QColor(Qt::red));
    QVERIFY(fixture.Users()->SetPersonPicture(nCode, strPicture));
    // Answers the first request, so that the second one is shown at once. Without this it would
    // only wait in the queue, and the card would still show the first.
    fixture.m_pPopup->OnBtnOK();
    fixture.Take(PopupFixture::Request(1, "D4E5F6A7"));

    QVERIFY(!pFace->pixmap(Qt::ReturnByValue).isNull());
    // The label's picture has the same size whatever the source was: 400 by 400, 80 by 80 or the
    // built-in default.
    QCOMPARE(pFace->pixmap(Qt::ReturnByValue).size(), QSize(150, 200));
    const QImage imageShown = pFace->pixmap(Qt::ReturnByValue).toImage();
    if (strShown == "face") {
        QCOMPARE(imageShown.pixelColor(75, 100), QColor(Qt::red));
    } else if (strShown == "second") {
        QCOMPARE(imageShown.pixelColor(75, 100), QColor(Qt::blue));
    } else {
        // Shown through a QPixmap, read here straight: the same within rounding.
        const QImage imageDefault =
            QImage(EventPersonInfo::DEFAULT_PICTURE)
                .scaled(150, 200, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        QVERIFY(!imageDefault.isNull());
        // Difference() hands back an empty text when the two pictures match; otherwise the text
        // says why and becomes the failure message.
        const QString strWhy = PictureCompare::Difference(imageShown, imageDefault);
        QVERIFY2(strWhy.isEmpty(), qPrintable(strWhy));
    }
    auto* pName = fixture.Find<QLabel>("lblNameText");
    QCOMPARE(pName->text(), QString("<b>Cleo</b> & Park"));
    QCOMPARE(pName->textFormat(), Qt::PlainText);
    // Qt treats a tool tip that looks like markup as rich text, and a tool tip has no text format
    // to switch that off as a label has. The raw tags must therefore not reach it, or part of the
    // person's name would turn into formatting.
    QVERIFY(!pName->toolTip().contains("<b>Cleo</b>"));
    QCOMPARE(fixture.Find<QLabel>("lblGenderText")->text(), QString("woman"));
    QCOMPARE(fixture.Find<QLabel>("lblJobNumText")->text(), QString("P0100"));
    QCOMPARE(fixture.Find<QLabel>("lblTelText")->toolTip(), QString("555-0199"));
    QCOMPARE(fixture.Find<QLabel>("lblIDNumText")->text(), QString("ID-42"));
    QCOMPARE(fixture.Find<QLabel>("lblCardNumText")->text(), QString("D4E5F6A7"));
    QSetUserDataDirPath(QString());
}

void TestEventPopup::personCardElided_data()
{
    QTest::addColumn<QString>("strSkin");
    QTest::addColumn<int>("iDoor");
    QTest::addColumn<QString>("strDoor");
    QTest::newRow("long door, dark")
        << "theme1" << 2 << "A1 Lobby Controller/Lobby Side Entrance North Wing";
    QTest::newRow("long door, light")
        << "themeWhite" << 2 << "A1 Lobby Controller/Lobby Side Entrance North Wing";
    QTest::newRow("short door") << "theme1" << 1 << "A1 Lobby Controller/Main";
}

// Every value of the card as the operator sees it while the request waits: a text wider than
// its label ends in an ellipsis after the start of the text, one that fits is shown whole, and
// the tool tip always holds the whole text.
void TestEventPopup::personCardElided()
{
    QFETCH(QString, strSkin);
    QFETCH(int, iDoor);
    QFETCH(QString, strDoor);
    // The values are copied out of the labels while the pop-up is on screen. InPagePopup() has
    // torn the console down by the time it returns, so the checks after it cannot go back to the
    // widgets.
    struct Value_t
    {
        QString strName;
        QString strShown;
        QString strToolTip;
        int iShownWidth = 0;
        int iRoom = 0;
        int iWholeWidth = 0;
    };
    QVector<Value_t> vecValues;
    const bool bFinished = InPagePopup(strSkin, iDoor, [&](EventLinkVideo* pPopup) {
        for (QLabel* pLabel : pPopup->findChild<EventPersonInfo*>()->findChildren<QLabel*>()) {
            // The value labels are told from their captions by an object name ending in "Text".
            // Renaming a label takes it out of the check, which the count of nine below then
            // catches.
            if (!pLabel->objectName().endsWith(QLatin1String("Text")))
                continue;
            const QFontMetrics metrics = pLabel->fontMetrics();
            vecValues.append({pLabel->objectName(), pLabel->text(), pLabel->toolTip(),
                              metrics.horizontalAdvance(pLabel->text()),
                              pLabel->contentsRect().width(),
                              metrics.horizontalAdvance(pLabel->toolTip())});
        }
    });
    QVERIFY(bFinished);
    QCOMPARE(vecValues.size(), 9);
    const QChar chEllipsis(0x2026);
    QStringList listElided;
    for (const Value_t& value : vecValues) {
        const char* szName = qPrintable(value.strName);
        QVERIFY2(value.iShownWidth <= value.iRoom, szName);
        // The tool tip holds the whole text, so its width decides whether the label should have
        // been shortened, while the shown text must fit in both cases. For an elided value,
        // chopped(1) drops the ellipsis, and what is left has to be the start of the whole text.
        if (value.iWholeWidth > value.iRoom) {
            listElided << value.strName;
            QVERIFY2(value.strShown.endsWith(chEllipsis), qPrintable(value.strShown));
            QVERIFY2(value.strToolTip.startsWith(value.strShown.chopped(1)), szName);
        } else {
            QCOMPARE(value.strShown, value.strToolTip);
        }
        if (value.strName == QLatin1String("lblDoorText"))
            QCOMPARE(value.strToolTip, strDoor);
        if (value.strName == QLatin1String("lblDepartmentText"))
            QVERIFY(value.strToolTip.endsWith("Facilities and Building Security Operations"));
        if (value.strName == QLatin1String("lblNameText"))
            QCOMPARE(value.strToolTip, QString("Priya Nair-Ramaswamy Venkataraman Iyer"));
    }
    // The name and the department overflow in every row, which proves that the elided branch above
    // was really taken. The door overflows only with the long name of door 2; door 1's text must
    // stay whole, so that a label that shortens everything fails as well.
    QVERIFY(listElided.contains("lblNameText"));
    QVERIFY(listElided.contains("lblDepartmentText"));
    QCOMPARE(listElided.contains("lblDoorText"), iDoor == 2);
}

void TestEventPopup::closeButtonReadable_data()
{
    QTest::addColumn<QString>("strSkin");
    QTest::newRow("dark") << "theme1";
    QTest::newRow("light") << "themeWhite";
}

// The pop-up is dark in both skins, and so is its close button: its glyph reads against the
// title bar and against its own face at 4.5:1 at least, measured on the rendered window.
void TestEventPopup::closeButtonReadable()
{
    QFETCH(QString, strSkin);
    QImage image;
    QRect rcBar;
    QRect rcButton;
    const bool bFinished = InPagePopup(strSkin, 1, [&](EventLinkVideo* pPopup) {
        auto* pBar = pPopup->findChild<QWidget*>("LumDialogTitleBar");
        auto* pButton = pPopup->findChild<QPushButton*>("LumDialogCloseButton");
        // Leaving here keeps the image null, and the check after the run reports it. The step
        // itself does not fail the test, so that the script can go on and answer the request.
        if (!pBar || !pButton)
            return;
        image = pPopup->grab().toImage();
        // Both rectangles are mapped into the pop-up's coordinates, because the picture is taken
        // of the pop-up as a whole and the button's own position is relative to its parent.
        rcBar = QRect(pBar->mapTo(pPopup, QPoint(0, 0)), pBar->size());
        rcButton = QRect(pButton->mapTo(pPopup, QPoint(0, 0)), pButton->size());
    });
    QVERIFY(bFinished);
    QVERIFY(!image.isNull());
    // The rectangles are in widget units, while pixelColor() counts the pixels of the image. The
    // two agree only at a ratio of 1; at 2 the loops below would read a different part of the
    // window.
    QCOMPARE(image.devicePixelRatio(), 1.0);
    const QColor colorBar = DominantColour(image, rcBar);
    const QColor colorFace = DominantColour(image, rcButton);
    // The glyph's colour is found as the pixel of the button that stands out most from the face.
    // The search starts from the face itself, a ratio of 1:1, so a button without a visible glyph
    // stays at 1 and fails the 4.5 limit instead of passing unnoticed.
    QColor colorGlyph = colorFace;
    for (int y = rcButton.top(); y <= rcButton.bottom(); ++y) {
        for (int x = rcButton.left(); x <= rcButton.right(); ++x) {
            const QColor color = image.pixelColor(x, y);
            if (EventListRules::ContrastRatio(color, colorFace) >
                EventListRules::ContrastRatio(colorGlyph, colorFace))
                colorGlyph = color;
        }
    }
    const QString strColours = QString("glyph %1 face %2 bar %3")
                                   .arg(colorGlyph.name(), colorFace.name(), colorBar.name());
    QVERIFY2(EventListRules::ContrastRatio(colorGlyph, colorFace) >= 4.5, qPrintable(strColours));
    QVERIFY2(EventListRules::ContrastRatio(colorGlyph, colorBar) >= 4.5, qPrintable(strColours));
}

// Fills the queue beyond the number of entries that get a layout. The later ones carry Bob Ray's
// card, so the name of the shown entry tells whether the queue has reached them. They must still
// be queued, shown and reported like the others; only the layout and the device flag are left out.
void TestEventPopup::pastTheCap()
{
    PopupFixture fixture;
    fixture.Users()->SetDoorCamera("1001$1$0$1", "2001$1$0$1");
    fixture.m_site.DeviceManager()->ClearCalls();
    // Five past the cap: those get an entry, but neither a layout nor the device's flag.
    const int iPast = 5;
    for (int i = 0; i < EventLinkVideo::k_iMaxLaidOut + iPast; ++i)
        fixture.Take(
            PopupFixture::Request(1, i >= EventLinkVideo::k_iMaxLaidOut ? "B2C3D4E5" : "A1B2C3D4"));
    // One flag call for each laid-out entry and none for the five after them. The list was cleared
    // just before the loop, so calls made while the fixture was set up do not count.
    QCOMPARE(fixture.m_site.DeviceManager()->Calls().filter("SetDeviceFlag(").size(),
             EventLinkVideo::k_iMaxLaidOut);
    QVERIFY(fixture.m_site.DeviceManager()->Calls().contains("SetDeviceFlag(1001,1)"));
    // A malformed one past the cap is still refused.
    Sim::SimVerifyRequest_t stuBad = PopupFixture::Request(1);
    stuBad.strSourceID = "1001$1$0";
    fixture.Take(stuBad);
    QCOMPARE(fixture.m_pPopup->Queue().WaitingCount(), EventLinkVideo::k_iMaxLaidOut + iPast);
    // Each OnBtnOK() answers the entry on screen and brings up the next. After k_iMaxLaidOut
    // answers the first entry without a layout is showing, the one with index k_iMaxLaidOut.
    for (int i = 0; i < EventLinkVideo::k_iMaxLaidOut; ++i)
        fixture.m_pPopup->OnBtnOK();
    const VerifyQueue::Entry_t* pLast = fixture.m_pPopup->Queue().Shown();
    QVERIFY(pLast);
    QCOMPARE(pLast->stuInfo.strName, QString("Bob Ray"));
    QVERIFY(!pLast->pLayout);
    // Its video: none of its own, and never the previous entry's camera.
    fixture.m_pPopup->OnBnClickedOpenLinkVideo();
    Play_Wnd_Info stuWnd;
    // Door 1 has an online camera, so the earlier entries had a picture to leave behind. Play
    // state 0 in window 0 shows that an entry without a layout clears the grid rather than keeping
    // that picture.
    QCOMPARE(fixture.Grid()->GetWndInfoByIndex(0, stuWnd), 0);
    QCOMPARE(stuWnd.iPlayState, 0);
    for (int i = 0; i < iPast; ++i)
        fixture.m_pPopup->OnBtnOK();
    QCOMPARE(fixture.m_vecIgnored.size(), EventLinkVideo::k_iMaxLaidOut + iPast);
}

void TestEventPopup::endNotice_data()
{
    QTest::addColumn<int>("iNoticeDoor");
    QTest::addColumn<QString>("strAnswer"); // "ok" or "lapse"
    QTest::newRow("end notice of another door changes nothing") << 2 << "ok";
    QTest::newRow("end notice of its door, reported once") << 1 << "lapse";
}

// An end notice must neither remove the waiting entry nor restart or stop its count-down, whether
// it names that entry's door or another. The entry still ends in the usual way, by the button or
// by running out of time.
void TestEventPopup::endNotice()
{
    QFETCH(int, iNoticeDoor);
    QFETCH(QString, strAnswer);
    PopupFixture fixture;
    fixture.Take(PopupFixture::Request(1));
    // Three of the 15 seconds pass, which leaves 12 on the button. The later Tick(12) uses up
    // exactly the rest, so the lapse would fail if the notice had given the entry new time.
    fixture.Tick(3);
    const QString strButton = fixture.Find<QPushButton>("m_btnOk")->text();
    QCOMPARE(strButton, QString("Ignore(12s)"));
    Sim::SimVerifyRequest_t stuNotice = PopupFixture::Request(iNoticeDoor);
    stuNotice.iStatus = 2;
    fixture.Take(stuNotice);
    // Nothing on screen changes.
    QCOMPARE(fixture.m_pPopup->Queue().WaitingCount(), 1);
    QCOMPARE(fixture.m_pPopup->ShownInfo().strDoorName, QString("Lobby/Main"));
    QCOMPARE(fixture.Find<QPushButton>("m_btnOk")->text(), strButton);
    QVERIFY(fixture.m_vecIgnored.isEmpty());
    if (strAnswer == "ok")
        fixture.m_pPopup->OnBtnOK();
    else
        fixture.Tick(12);
    QCOMPARE(fixture.m_listIgnoredDoors, QStringList{"Lobby/Main"});
    QVERIFY(!fixture.m_pPopup->Queue().Shown());
    // Another full term of 15 seconds: an entry whose timer had survived its answer would report a
    // second time here.
    fixture.Tick(15);
    QCOMPARE(fixture.m_vecIgnored.size(), 1);
}

void TestEventPopup::firstStandardSplit_data()
{
    QTest::addColumn<bool>("bService");
    QTest::addColumn<int>("iSplit");
    QTest::newRow("the host's first standard split") << true << 4;
    QTest::newRow("no split service: one window") << false << 1;
}

// With no scheme layout set by this test, the pop-up takes the split from the host's first
// standard one, or a single window if the host offers no split service. In both cases the door's
// own channel plays in window 0 with the full 20000 ms.
void TestEventPopup::firstStandardSplit()
{
    QFETCH(bool, bService);
    QFETCH(int, iSplit);
    PopupFixture fixture;
    WndSplitInfo* pSplits = g_HostManagerTable.m_pWndSplitInfo;
    QVERIFY(pSplits);
    const tagSplitInfo stuSaved = pSplits->m_stuNormalSplit[0];
    // The first standard split is set to four windows, so that the result differs from the single
    // window of the fallback and the two rows cannot be mistaken for each other.
    pSplits->m_stuNormalSplit[0] = SplitLayout::MakeForCount(4);
    if (!bService)
        g_HostManagerTable.m_pWndSplitInfo = nullptr;
    fixture.Take(PopupFixture::Request(1));
    fixture.m_pPopup->OnBnClickedOpenLinkVideo();
    // Put back before the comparisons, because a failing QCOMPARE leaves the function at once and
    // would otherwise hand the changed split to the tests that follow.
    pSplits->m_stuNormalSplit[0] = stuSaved;
    QCOMPARE(fixture.Grid()->GetSmartWndSplitNum(), iSplit);
    Play_Wnd_Info stuWnd;
    QCOMPARE(fixture.Grid()->GetWndInfo(0, stuWnd), 0);
    QCOMPARE(QString::fromStdString(stuWnd.strChannelID), QString("1001$1$0$1"));
    QCOMPARE(fixture.m_pPopup->PlayTimeLeft(0), 20000);
}

void TestEventPopup::schemeVideo_data()
{
    QTest::addColumn<QString>("strCase");
    QTest::addColumn<int>("iSplit");        // windows of the grid afterwards
    // One digit per window. "101000000" means that windows 0 and 2 play and the rest show nothing;
    // a 4 stands for an open e-map, as in that row.
    QTest::addColumn<QString>("strStates"); // play state of windows 0..8 afterwards
    QTest::addColumn<QString>("strCall");   // a call the grid or preset service must have seen
    QTest::addColumn<int>("iPlayTime0");    // window 0's play time left, ms
    QTest::newRow("four windows, two channels") << "four" << 4 << "101000000"
                                                << "OpenVideo(1,2001$1$0$1,1,2,false,false,"
                                                   "true,-1,-1)"
                                                << 20000;
    // A play time of 0 goes with a window that was in use and has been closed. The test also meets
    // -1, which PlayTimeLeft() gives for windows that have no count at all.
    QTest::newRow("disabled") << "disabled" << 1 << "000000000"
                              << "" << 0;
    QTest::newRow("e-map") << "emap" << 1 << "400000000"
                           << "OpenEmap(7,0,false)" << 20000;
    QTest::newRow("offline") << "offline" << 1 << "000000000"
                             << "" << 0;
    QTest::newRow("preset") << "preset" << 1 << "100000000"
                            << "GotoPreset(\"2001$1$0$1\",3,\"\")" << 20000;
    // Opens nothing: the window keeps what it showed.
    QTest::newRow("play time 0") << "zero" << 1 << "100000000"
                                 << "" << 20000;
    QTest::newRow("65 windows") << "clamp" << 64 << "100000000"
                                << "SetWndSplitInfo(64)" << 20000;
}

// Runs two requests one after the other: the first fills nine windows, the second applies the
// row's layout over them. Starting from a busy grid is what shows whether old windows are closed,
// forgotten or kept; on an empty grid most rows would pass without any clearing.
void TestEventPopup::schemeVideo()
{
    QFETCH(QString, strCase);
    QFETCH(int, iSplit);
    QFETCH(QString, strStates);
    QFETCH(QString, strCall);
    QFETCH(int, iPlayTime0);
    PopupFixture fixture;
    QRealPlayCtrl* pGrid = fixture.Grid();
    // The first request shows nine windows of the scheme's.
    LinkLayout_t stuNine;
    stuNine.stSplitInfo = SplitLayout::MakeForCount(9);
    for (int iWnd = 0; iWnd < 9; ++iWnd) {
        LinkChannel_t stuCamera;
        stuCamera.strChannelID = "2001$1$0$1";
        stuCamera.iStreamType = 1;
        stuNine.mapChannel.insert(iWnd, stuCamera);
    }
    AlarmSchemeManager::Instance()->SetLinkLayout(ACS_EVENT_IGNORE_REMOTE_VERIFICATION, stuNine,
                                                  true);
    fixture.Take(PopupFixture::Request(2));
    QCOMPARE(pGrid->GetSmartWndSplitNum(), 9);
    // Window 8 is the last of the nine. Its full play time here is the starting point for the
    // "four" row, which later expects -1 for it.
    QCOMPARE(fixture.m_pPopup->PlayTimeLeft(8), 20000);
    LinkLayout_t stuLayout;
    stuLayout.stSplitInfo = SplitLayout::MakeForCount(strCase == "four" ? 4 : 1);
    // The count is changed by hand after a valid single split was made. The grid must bring 65
    // down to 64, which the expected call SetWndSplitInfo(64) and the final window count both
    // show.
    if (strCase == "clamp")
        stuLayout.stSplitInfo.iWndCount = 65;
    LinkChannel_t stuChannel;
    stuChannel.strChannelID = "2001$1$0$1";
    stuChannel.iStreamType = 1;
    if (strCase == "disabled")
        stuChannel.bEnable = false;
    if (strCase == "emap") {
        // For an e-map only the first part of the channel text matters: "7$9$9$9" has to end in
        // OpenEmap(7,0,false). Stream type -2 is what marks the entry as a map instead of a
        // camera.
        stuChannel.strChannelID = "7$9$9$9";
        stuChannel.iStreamType = -2;
    }
    if (strCase == "offline")
        stuChannel.strChannelID = "2002$1$0$1";
    if (strCase == "preset")
        stuChannel.iPreset = 3;
    if (strCase == "zero")
        stuChannel.iPlayTime = 0;
    stuLayout.mapChannel.insert(0, stuChannel);
    if (strCase == "four")
        stuLayout.mapChannel.insert(2, stuChannel);
    AlarmSchemeManager::Instance()->SetLinkLayout(ACS_EVENT_IGNORE_REMOTE_VERIFICATION, stuLayout,
                                                  true);
    // Both call lists are emptied after the nine-window layout was applied. The expected call must
    // then come from the second layout, not from the first, which opened the same camera.
    fixture.m_site.Site()->Video()->presets.ClearCalls();
    pGrid->ClearCalls();
    // The drain applies the scheme's layout as the next entry comes up.
    fixture.Take(PopupFixture::Request(1));
    fixture.m_pPopup->OnBtnOK();
    // The scheme manager is shared by the whole process. The layout is switched off again before
    // the checks below, any of which can leave the function early.
    AlarmSchemeManager::Instance()->SetLinkLayout(ACS_EVENT_IGNORE_REMOTE_VERIFICATION,
                                                  LinkLayout_t(), false);
    QCOMPARE(pGrid->GetSmartWndSplitNum(), iSplit);
    QString strSeen;
    for (int iWnd = 0; iWnd < 9; ++iWnd) {
        Play_Wnd_Info stuWnd;
        // All nine windows are asked for by index, even when the split now has fewer. That is how
        // a window beyond the new split that was left playing would be noticed.
        QCOMPARE(pGrid->GetWndInfoByIndex(iWnd, stuWnd), 0);
        strSeen += QString::number(stuWnd.iPlayState);
    }
    QCOMPARE(strSeen, strStates);
    const QStringList listCalls = pGrid->Calls() + fixture.m_site.Site()->Video()->presets.Calls();
    if (!strCall.isEmpty())
        QVERIFY2(listCalls.contains(strCall), qPrintable(listCalls.join(' ')));
    QCOMPARE(fixture.m_pPopup->PlayTimeLeft(0), iPlayTime0);
    if (strCase == "emap") {
        Play_Wnd_Info stuWnd;
        QCOMPARE(pGrid->GetWndInfo(0, stuWnd), 0);
        QVERIFY(stuWnd.pEmapView);
        QCOMPARE(stuWnd.pEmapView->Events().size(), 1);
        // The map receives the request's door as its event source, not the map's own channel text,
        // so that the right door can be marked on it.
        QCOMPARE(stuWnd.pEmapView->Events().front().strSourceID, QString("1001$1$0$1"));
    }
    if (strCase == "four") {
        // Windows past the layout are forgotten; those of it without a channel closed.
        for (int iWnd : {4, 5, 8})
            QCOMPARE(fixture.m_pPopup->PlayTimeLeft(iWnd), -1);
        QCOMPARE(fixture.m_pPopup->PlayTimeLeft(1), -1);
        QCOMPARE(fixture.m_pPopup->PlayTimeLeft(2), 20000);
    }
}

// Follows one window's play time by calling the timer slot by hand, so the test does not depend on
// real time. 20000 ms at 200 ms a call is used up at the 100th call: 99 calls leave the window
// playing, and the next one closes it and signals window 0 once.
void TestEventPopup::playTimeTicks()
{
    PopupFixture fixture;
    QRealPlayCtrl* pGrid = fixture.Grid();
    QSignalSpy spyEnd(fixture.m_pPopup.data(), &EventLinkVideo::SignalPlayEnd);
    fixture.Take(PopupFixture::Request(1));
    fixture.m_pPopup->OnBnClickedOpenLinkVideo();
    Play_Wnd_Info stuWnd;
    QCOMPARE(pGrid->GetWndInfo(0, stuWnd), 0);
    QCOMPARE(stuWnd.iPlayState, 1);
    for (int i = 0; i < 99; ++i)
        fixture.m_pPopup->OnPlayVideoTimer();
    QCOMPARE(spyEnd.size(), 0);
    fixture.m_pPopup->OnPlayVideoTimer();
    QCOMPARE(spyEnd.size(), 1);
    QCOMPARE(spyEnd.front().front().toInt(), 0);
    QCOMPARE(pGrid->GetWndInfo(0, stuWnd), 0);
    QCOMPARE(stuWnd.iPlayState, 0);
    // Talk in a window whose time has run out does nothing.
    pGrid->ClearCalls();
    fixture.m_pPopup->OnBtnClicked(0, 29, pGrid);
    QVERIFY(pGrid->Calls().filter("OpenSoundTalk").isEmpty());

    // "Open Video" holds the count-down until another caller applies a layout.
    fixture.Find<QPushButton>("m_btnOpenVideo")->click();
    QCOMPARE(pGrid->GetWndInfo(0, stuWnd), 0);
    QCOMPARE(stuWnd.iPlayState, 1);
    // 150 calls are more than the 100 that would end a counted window. The window still plays, so
    // the button's hold is really in force.
    for (int i = 0; i < 150; ++i)
        fixture.m_pPopup->OnPlayVideoTimer();
    QCOMPARE(pGrid->GetWndInfo(0, stuWnd), 0);
    QCOMPARE(stuWnd.iPlayState, 1);
    // The same toolbar code as in the check above, where it was ignored. Now the window is
    // playing, and the talk call goes through to the grid.
    pGrid->ClickToolBarButton(0, 29);
    QVERIFY(pGrid->Calls().contains("OpenSoundTalk(0,true,true,false)"));
    // Called directly and not through the button's click, so it counts as another caller: the hold
    // ends and a fresh 20000 ms begins. The 100 calls that follow use it up and give the second
    // end signal.
    fixture.m_pPopup->OnBnClickedOpenLinkVideo();
    for (int i = 0; i < 100; ++i)
        fixture.m_pPopup->OnPlayVideoTimer();
    QCOMPARE(spyEnd.size(), 2);
    // The window's close button.
    fixture.m_pPopup->OnBnClickedOpenLinkVideo();
    // Closing by hand gives the same end signal as running out, and it leaves a play time of 0
    // rather than a remainder that later timer calls could still count down.
    pGrid->ClickToolBarButton(0, 6);
    QCOMPARE(spyEnd.size(), 3);
    QCOMPARE(fixture.m_pPopup->PlayTimeLeft(0), 0);
}

// The whole path of an unanswered request: sent from another thread, shown in a modal run, lapsed
// after 15 ticks. The run must end by itself, with one report and no door opened.
void TestEventPopup::lapseInModalRunFromHostThread()
{
    PopupFixture fixture;
    // The request is sent while the GUI thread is blocked in join(), so nothing can take it in
    // yet. It is picked up only when RunScript() starts the event loop, which is why the first
    // step has to wait for the window.
    std::thread host([] {
        Sim::SimVerifyRequests::Send(Sim::SimVerifyRequests::MakeRequest(PopupFixture::Request(1)));
    });
    host.join();
    ScriptRunner script;
    script.Wait([&] { return fixture.m_pPopup->isVisible(); });
    // 14 ticks leave one second, and nothing may have been reported yet. The single tick in the
    // next step is the one that ends the entry, so a lapse that is one second early or late is
    // caught.
    script.Do([&] { fixture.Tick(14); });
    script.Do([&] {
        QCOMPARE(fixture.Find<QPushButton>("m_btnOk")->text(), QString("Ignore(1s)"));
        QVERIFY(fixture.m_vecIgnored.isEmpty());
        fixture.Tick(1);
    });
    QVERIFY(RunScript(script, [&] { return !fixture.m_pPopup->isVisible(); }));
    QCOMPARE(fixture.m_listIgnoredDoors, QStringList{"Lobby/Main"});
    QCOMPARE(fixture.m_vecIgnored.size(), 1);
    QCOMPARE(fixture.Find<QPushButton>("m_btnOk")->text(), QString("OK"));
    QCOMPARE(fixture.OpenDoorCalls(), 0);
}

void TestEventPopup::lostTicks_data()
{
    QTest::addColumn<int>("iLostSecs"); // seconds that passed without a tick
    QTest::addColumn<bool>("bReported");
    QTest::addColumn<QString>("strButton");
    QTest::newRow("14 s lost: one tick lapses it") << 14 << true << "OK";
    QTest::newRow("13 s lost: one tick counts on") << 13 << false << "Ignore(14s)";
}

// Shows that the lapse goes by the clock while the button counts ticks. With 14 s lost and one
// tick the clock stands at 15 s and the entry ends. With 13 s lost it stands at 14 s: the entry
// lives on, and the button has gone down by just one, from 15 to 14.
void TestEventPopup::lostTicks()
{
    QFETCH(int, iLostSecs);
    QFETCH(bool, bReported);
    QFETCH(QString, strButton);
    PopupFixture fixture;
    fixture.Take(PopupFixture::Request(1));
    // Only the fixture's clock moves, in milliseconds; no tick is delivered. This is the state
    // after the timer has been held up for that long.
    fixture.m_iNowMs += iLostSecs * 1000;
    fixture.Tick(1);
    QCOMPARE(fixture.m_listIgnoredDoors, bReported ? QStringList{"Lobby/Main"} : QStringList());
    QCOMPARE(fixture.m_pPopup->Queue().Shown() == nullptr, bReported);
    QCOMPARE(fixture.Find<QPushButton>("m_btnOk")->text(), strButton);
}

void TestEventPopup::lapseDuringConfirmation_data()
{
    QTest::addColumn<bool>("bOkPressed");
    QTest::newRow("box left open") << false;
    // The box's answer is read after its entry has gone: it must not open the next one's door.
    QTest::newRow("OK pressed as its entry lapses") << true;
}

// Lets an entry run out while the question about opening its door is still on screen, with a
// second entry waiting. Whatever the box answers belongs to the first entry alone, so the second
// door must stay shut and the second request must still be there to answer.
void TestEventPopup::lapseDuringConfirmation()
{
    QFETCH(bool, bOkPressed);
    PopupFixture fixture;
    // The hook keeps the box open, so it runs its real event loop inside the pop-up's. The
    // script's timers go on firing there, which lets later steps act while the click on the open
    // button has not yet returned.
    LumGUI::LumMessageBox::SetBoxHook(
        [](LumGUI::LumMessageBox*) { return LumGUI::LumMessageBox::LEAVE_OPEN; });
    fixture.Take(PopupFixture::Request(1));
    // The second request comes five seconds after the first. The 10 further ticks in the script
    // bring the first to 15 s and end it, while the second has had only 10 s and must still be
    // showing afterwards.
    fixture.Tick(5);
    fixture.Take(PopupFixture::Request(2));
    ScriptRunner script;
    script.Wait([&] { return fixture.m_pPopup->isVisible(); });
    // Opens the confirmation; its modal run holds this step until the box ends.
    script.Do([&] { fixture.Find<QPushButton>("m_btnOpen")->click(); });
    script.Wait([&] { return !LumGUI::LumMessageBox::OpenBoxes().isEmpty(); });
    script.Do([&] {
        QCOMPARE(LumGUI::LumMessageBox::OpenBoxes().front()->GetText(),
                 QString("Are you sure to open the door?"));
        // In the same pass of the box's loop: its run ends only after both.
        if (bOkPressed)
            LumGUI::LumMessageBox::OpenBoxes().front()->Click(LumGUI::LumMessageBox::BUTTON_OK);
        fixture.Tick(10);
    });
    // The first entry lapsed: its box is gone and nothing opens the second one's door.
    script.Wait([&] { return LumGUI::LumMessageBox::OpenBoxes().isEmpty(); });
    script.Do([&] {
        QCOMPARE(fixture.m_listIgnoredDoors, QStringList{"Lobby/Main"});
        QCOMPARE(fixture.m_pPopup->ShownInfo().strDoorName, QString("Lobby/Side"));
        QCOMPARE(fixture.OpenDoorCalls(), 0);
        fixture.m_pPopup->OnBtnOK();
    });
    QVERIFY(RunScript(script, [&] { return !fixture.m_pPopup->isVisible(); }));
    QCOMPARE(fixture.m_listIgnoredDoors, (QStringList{"Lobby/Main", "Lobby/Side"}));
    QCOMPARE(fixture.OpenDoorCalls(), 0);
}

void TestEventPopup::openConfirmed_data()
{
    QTest::addColumn<QString>("strCase");
    QTest::addColumn<int>("iOpens");   // OpenDoor calls
    QTest::addColumn<int>("iIgnored"); // reports for the first entry
    QTest::newRow("sent") << "sent" << 1 << 0;
    QTest::newRow("refused at the call") << "refused" << 1 << 1;
    QTest::newRow("cancelled") << "cancel" << 0 << 0;
}

// Covers the three ways out of the confirmation. Sent and refused both finish the entry and move
// on to the next one, while a cancelled box leaves the same entry on screen with its count-down.
void TestEventPopup::openConfirmed()
{
    QFETCH(QString, strCase);
    QFETCH(int, iOpens);
    QFETCH(int, iIgnored);
    PopupFixture fixture;
    fixture.m_site.LogicManager()->SetDoorRefuses(1001, 2, strCase == "refused");
    // A box of any other size is answered with Cancel. A layout that is not ready before the box
    // runs therefore shows up as a missing OpenDoor call in the two rows that expect one.
    LumGUI::LumMessageBox::SetBoxHook([strCase](LumGUI::LumMessageBox* pBox) {
        // The box is sized before its run.
        return pBox->size() == QSize(300, 164) && strCase != "cancel"
                   ? LumGUI::LumMessageBox::BUTTON_OK
                   : LumGUI::LumMessageBox::BUTTON_CANCEL;
    });
    fixture.Take(PopupFixture::Request(2));
    fixture.Take(PopupFixture::Request(1));
    ScriptRunner script;
    script.Wait([&] { return fixture.m_pPopup->isVisible(); });
    script.Do([&] { fixture.Find<QPushButton>("m_btnOpen")->click(); });
    script.Do([&] {
        const QString strShown = strCase == "cancel" ? "Lobby/Side" : "Lobby/Main";
        QCOMPARE(fixture.m_pPopup->ShownInfo().strDoorName, strShown);
        // Dismisses whatever is left, so that the modal run can end in each row. This also reports
        // those entries as ignored, which the counts below have to allow for.
        fixture.m_pPopup->OnClose();
    });
    QVERIFY(RunScript(script, [&] { return !fixture.m_pPopup->isVisible(); }));
    QCOMPARE(fixture.OpenDoorCalls(), iOpens);
    if (iOpens == 1)
        QVERIFY(fixture.m_site.LogicManager()->Calls().contains("OpenDoor(1001,2)"));
    // Door 2's reports: sent gives 0 + 0, refused gives 1 + 0 because a refused command counts as
    // ignored, and cancelled gives 0 + 1 because the entry was still waiting when the pop-up was
    // closed. Door 1 is not touched by the box and is reported once, by the closing.
    QCOMPARE(int(fixture.m_listIgnoredDoors.count("Lobby/Side")), iIgnored + (iOpens ? 0 : 1));
    QCOMPARE(int(fixture.m_listIgnoredDoors.count("Lobby/Main")), 1);
}

// A request that arrives between the last answer and the end of the modal run falls between two
// runs. It must not be lost or attached to the run that is ending; a second run has to start for
// it.
void TestEventPopup::requestWhileClosing()
{
    PopupFixture fixture;
    fixture.Take(PopupFixture::Request(1));
    ScriptRunner script;
    int iRuns = 0;
    QObject::connect(fixture.m_pPopup, &QDialog::finished, [&iRuns] { ++iRuns; });
    script.Wait([&] { return fixture.m_pPopup->isVisible(); });
    script.Do([&] {
        // The last one answered: the modal run ends, and a request comes while it unwinds.
        fixture.m_pPopup->OnBtnOK();
        fixture.Take(PopupFixture::Request(2));
    });
    // Visibility alone is not enough, as the window may still be up from the first run. The count
    // of finished runs shows that the first one has ended and that the window seen here belongs to
    // the next.
    script.Wait([&] { return fixture.m_pPopup->isVisible() && iRuns == 1; });
    script.Do([&] {
        QCOMPARE(fixture.m_pPopup->ShownInfo().strDoorName, QString("Lobby/Side"));
        fixture.m_pPopup->OnBtnOK();
    });
    QVERIFY(RunScript(script, [&] { return !fixture.m_pPopup->isVisible(); }));
    QCOMPARE(fixture.m_listIgnoredDoors, (QStringList{"Lobby/Main", "Lobby/Side"}));
}

void TestEventPopup::dismissAll_data()
{
    QTest::addColumn<QString>("strHow");
    QTest::newRow("close button") << "button";
    QTest::newRow("escape") << "escape";
    QTest::newRow("window close") << "close";
}

// The close button, the Escape key and closing the window must all do the same: report each
// waiting request as ignored, in the order of arrival, and end the run. A way that only hid the
// window would leave requests unanswered in the queue.
void TestEventPopup::dismissAll()
{
    QFETCH(QString, strHow);
    PopupFixture fixture;
    // Door 1 comes twice, so that two requests for the same door are seen to be reported
    // separately and not merged.
    for (int iNo : {1, 2, 1})
        fixture.Take(PopupFixture::Request(iNo));
    ScriptRunner script;
    script.Wait([&] { return fixture.m_pPopup->isVisible(); });
    script.Do([&] {
        if (strHow == "button") {
            fixture.m_pPopup->GetCloseButton()->click();
        } else if (strHow == "escape") {
            QKeyEvent event(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QCoreApplication::sendEvent(fixture.m_pPopup, &event);
        } else {
            fixture.m_pPopup->close();
        }
    });
    QVERIFY(RunScript(script, [&] { return !fixture.m_pPopup->isVisible(); }));
    QCOMPARE(fixture.m_listIgnoredDoors, (QStringList{"Lobby/Main", "Lobby/Side", "Lobby/Main"}));
    QCOMPARE(fixture.m_pPopup->Queue().WaitingCount(), 0);
    // Shown again by the next request, and nothing reported twice.
    fixture.Take(PopupFixture::Request(2));
    QVERIFY(fixture.m_pPopup->Queue().Shown());
    QCOMPARE(fixture.m_vecIgnored.size(), 3);
}

void TestEventPopup::pageDestroyedInLoop_data()
{
    QTest::addColumn<bool>("bInConfirmation");
    QTest::addColumn<bool>("bLastOnItsWay"); // the last request not yet taken in by the pop-up
    QTest::newRow("pop-up's run") << false << false;
    QTest::newRow("confirmation's run") << true << false;
    QTest::newRow("a request on its way") << false << true;
}

// Destroys the page, and the pop-up with it, from inside one or two nested event loops. The loops
// have to unwind over objects that are gone, and no request may vanish on the way: each of the
// three ends up reported as ignored and saved with a failure record, even one that was still in
// the GUI thread's event queue.
void TestEventPopup::pageDestroyedInLoop()
{
    QFETCH(bool, bInConfirmation);
    QFETCH(bool, bLastOnItsWay);
    ConsoleFixture console(k_popupSite);
    ACSMainControl* pPage = console.BuildPage();
    QPointer<EventLinkVideo> pPopup = pPage->GetEventLinkVideo();
    QVERIFY(pPopup);
    LumGUI::LumMessageBox::SetBoxHook(
        [](LumGUI::LumMessageBox*) { return LumGUI::LumMessageBox::LEAVE_OPEN; });
    QStringList listIgnored;
    // The pop-up is both sender and context here. Qt cuts its connections only in the QObject base
    // destructor, so reports made as late as the pop-up's own destructor still reach the list.
    QObject::connect(
        pPopup, &EventLinkVideo::SignalRemoteIgnoreRequest, pPopup,
        [&listIgnored](const LinkEventInfo_t& stuInfo) { listIgnored << stuInfo.strCardNo; });
    // Each request gets its own thread, which is joined before the next begins. That fixes the
    // order of arrival, and the comparisons below rely on it.
    const auto send = [](int iNo, const char* szCard) {
        std::thread host([iNo, szCard] {
            Sim::SimVerifyRequests::Send(
                Sim::SimVerifyRequests::MakeRequest(PopupFixture::Request(iNo, szCard)));
        });
        host.join();
    };
    send(1, "A1B2C3D4");
    send(2, "B2C3D4E5");
    if (!bLastOnItsWay)
        send(1, "E5F6A7B8");
    ScriptRunner script;
    script.Wait(
        [&] { return pPopup && pPopup->isVisible() && pPopup->Queue().WaitingCount() >= 2; });
    if (bInConfirmation) {
        // The step does not return while the box is open: the click starts the box's own modal
        // loop inside the pop-up's. The wait and the page's destruction then run in that inner
        // loop.
        script.Do([&] { pPopup->findChild<QPushButton*>("m_btnOpen")->click(); });
        script.Wait([] { return !LumGUI::LumMessageBox::OpenBoxes().isEmpty(); });
    }
    script.Do([&] {
        // Handed to the GUI thread, and the page goes before anything takes it in.
        if (bLastOnItsWay)
            send(1, "E5F6A7B8");
        console.DestroyPage();
    });
    // The end condition asks for the guarded pointer to be null, not for a hidden window: the
    // pop-up must really be deleted, and touching it to ask for its visibility would then be
    // wrong.
    const bool bFinished = RunScript(script, [&] { return pPopup.isNull(); });
    // The hook is global and has to be removed before the first check, since a failing QVERIFY
    // leaves the function and the next test would find its boxes left open.
    LumGUI::LumMessageBox::SetBoxHook(nullptr);
    QVERIFY(bFinished);
    QVERIFY(LumGUI::LumMessageBox::OpenBoxes().isEmpty());
    QVERIFY(console.Site()->LogicManager()->Calls().filter("OpenDoor").isEmpty());
    // Each ends once, reported ignored, and its failure record is in the last save.
    QCOMPARE(listIgnored, (QStringList{"A1B2C3D4", "B2C3D4E5", "E5F6A7B8"}));
    QStringList listFailed;
    QStringList listRequests;
    // Splits the saved records by event code into requests and failures, each in the order of
    // saving. Comparing both lists with the reported cards proves three things at once: none is
    // missing, none is doubled, and the order is that of arrival.
    for (const AcsEventDbRecord_t& stuRecord : console.Site()->LogicManager()->SavedRecords()) {
        if (stuRecord.iEventType == ACS_EVENT_REMOTE_VERIFY_FAILED)
            listFailed << QString::fromStdString(stuRecord.strCardNo);
        else if (stuRecord.iEventType == ACS_EVENT_IGNORE_REMOTE_VERIFICATION)
            listRequests << QString::fromStdString(stuRecord.strCardNo);
    }
    QCOMPARE(listRequests, listIgnored);
    QCOMPARE(listFailed, listIgnored);
}

// Checks that a failure is written from the request it belongs to and not from whatever the door
// showed last. Both requests use door 1 but differ in card, card type and time, so data taken from
// the wrong one becomes visible.
void TestEventPopup::pageFailureLineFromRequest()
{
    ConsoleFixture console(k_popupSite);
    ACSMainControl* pPage = console.BuildPage();
    PopupFixture fixture(false);
    // The fixture was made without a pop-up of its own and is attached to the page's, so its
    // record of ignored requests covers the pop-up that the page really uses.
    fixture.Attach(pPage->GetEventLinkVideo(), false);
    // Two requests at one door, each with its own card, sent as a device sends them: the page
    // lists each, and the pop-up shows each.
    Sim::SimVerifyRequest_t stuFirst = PopupFixture::Request(1, "A1B2C3D4");
    stuFirst.nUtcTime = 1768478400;
    stuFirst.nCardType = 2;
    Sim::SimVerifyRequest_t stuSecond = PopupFixture::Request(1, "B2C3D4E5");
    stuSecond.nUtcTime = 1768478410;
    stuSecond.nCardType = 3;
    // One thread sends both, one after the other, so the first card is sure to be the first in the
    // queue. The expected table below is in the same order.
    std::thread host([&] {
        Sim::SimVerifyRequests::Send(Sim::SimVerifyRequests::MakeRequest(stuFirst));
        Sim::SimVerifyRequests::Send(Sim::SimVerifyRequests::MakeRequest(stuSecond));
    });
    host.join();
    ScriptRunner script;
    script.Wait([&] { return fixture.m_pPopup->isVisible(); });
    script.Do([&] { fixture.m_pPopup->OnBtnOK(); });
    script.Do([&] { fixture.m_pPopup->OnBtnOK(); });
    QVERIFY(RunScript(script, [&] { return !fixture.m_pPopup->isVisible(); }));
    QCOMPARE(fixture.m_vecIgnored.size(), 2);
    // Two requests and two failures make four numbered events. They reach the page through the
    // event loop, so the test waits for the count before it applies the pending lines; applying
    // too early would leave lines out.
    QTRY_COMPARE(pPage->EventSeq(), 4);
    pPage->ApplyPendingEventLines();
    const QVector<EventListInfo_t> vecLines = pPage->StoredEventLines();
    QCOMPARE(vecLines.size(), 4);
    // The lines stand in the order request 1, request 2, failure 1, failure 2. Positions 1 and 3
    // are therefore the second request and its own failure.
    const EventListInfo_t& stuRequestLine = vecLines.at(1);
    const EventListInfo_t& stuFailed = vecLines.at(3);
    QCOMPARE(stuRequestLine.iEventType, int(ACS_EVENT_IGNORE_REMOTE_VERIFICATION));
    QCOMPARE(stuFailed.strDoorName, stuRequestLine.strDoorName);
    QVERIFY(stuFailed.strDoorName.startsWith("Lobby/Main"));
    QCOMPARE(stuFailed.iEventType, int(ACS_EVENT_REMOTE_VERIFY_FAILED));
    QCOMPARE(stuFailed.strDescription,
             QString("Remote verification failed, console not authorized"));
    // The page is destroyed before the records are read, so that whatever it still had to save is
    // in the list. The lines checked above are a copy held by the test; pPage must not be used
    // from here on.
    console.DestroyPage();

    // Each failure record is its own request's record, card type and camera channel included:
    // only the code and the device time (15 s on) differ.
    const std::vector<AcsEventDbRecord_t> vecSaved = console.Site()->LogicManager()->SavedRecords();
    QCOMPARE(int(vecSaved.size()), 4);
    // The failure time is the request's own time plus the 15 s term: 13:00:00 becomes 13:00:15,
    // and the second request, sent with a time 10 s later, becomes 13:00:25. The script answers
    // both with the button, so the time does not come from the moment of the answer.
    const struct
    {
        const char* szCard;
        int iCardType;
        const char* szFailedTime;
    } expected[] = {{"A1B2C3D4", 2, "2026-01-15 13:00:15"}, {"B2C3D4E5", 3, "2026-01-15 13:00:25"}};
    for (int i = 0; i < 2; ++i) {
        const AcsEventDbRecord_t& stuRequest = vecSaved.at(size_t(i));
        // Requests are at 0 and 1 and their failures at 2 and 3, so the failure of request i is
        // found two places further on.
        const AcsEventDbRecord_t& stuFailure = vecSaved.at(size_t(i) + 2);
        QCOMPARE(stuRequest.iEventType, int(ACS_EVENT_IGNORE_REMOTE_VERIFICATION));
        QCOMPARE(stuFailure.iEventType, int(ACS_EVENT_REMOTE_VERIFY_FAILED));
        QCOMPARE(stuRequest.strCardNo, std::string(expected[i].szCard));
        QCOMPARE(stuFailure.strCardNo, stuRequest.strCardNo);
        QCOMPARE(stuRequest.iCardType, expected[i].iCardType);
        QCOMPARE(stuFailure.iCardType, stuRequest.iCardType);
        // Without this the comparison in the next line would also pass if both channels were
        // simply unset.
        QVERIFY(stuRequest.iChannelID != 0);
        QCOMPARE(stuFailure.iChannelID, stuRequest.iChannelID);
        QCOMPARE(stuFailure.strPersonID, stuRequest.strPersonID);
        QCOMPARE(stuFailure.strPersonName, stuRequest.strPersonName);
        QCOMPARE(stuFailure.iPersonType, stuRequest.iPersonType);
        QCOMPARE(stuFailure.strSourceID, stuRequest.strSourceID);
        QCOMPARE(stuFailure.iDirection, stuRequest.iDirection);
        QCOMPARE(stuFailure.strEventTime, stuRequest.strEventTime);
        QCOMPARE(stuFailure.strDeviceTime, std::string(expected[i].szFailedTime));
    }
}

void TestEventPopup::pageOpenTracked_data()
{
    QTest::addColumn<bool>("bRefused");
    QTest::newRow("sent") << false;
    QTest::newRow("refused at the call") << true;
}

// Opens door 2 through the page's own pop-up and checks what the page remembers of the command.
// The console must wait for the device's answer only if the command went out; after a refusal the
// request is reported ignored and no open command is kept for that door.
void TestEventPopup::pageOpenTracked()
{
    QFETCH(bool, bRefused);
    ConsoleFixture console(k_popupSite);
    ACSMainControl* pPage = console.BuildPage();
    QPointer<EventLinkVideo> pPopup = pPage->GetEventLinkVideo();
    console.Site()->LogicManager()->SetDoorRefuses(1001, 2, bRefused);
    LumGUI::LumMessageBox::SetBoxHook(
        [](LumGUI::LumMessageBox*) { return LumGUI::LumMessageBox::BUTTON_OK; });
    int iIgnored = 0;
    QObject::connect(pPopup, &EventLinkVideo::SignalRemoteIgnoreRequest, pPopup,
                     [&iIgnored] { ++iIgnored; });
    pPopup->OnDealWithEventOccur(Sim::SimVerifyRequests::MakeRequest(PopupFixture::Request(2)));
    ScriptRunner script;
    script.Wait([&] { return pPopup->isVisible(); });
    script.Do([&] { pPopup->findChild<QPushButton*>("m_btnOpen")->click(); });
    const bool bFinished = RunScript(script, [&] { return !pPopup->isVisible(); });
    // Taken off before the checks, so that a failure here does not leave a hook that confirms the
    // boxes of later tests.
    LumGUI::LumMessageBox::SetBoxHook(nullptr);
    QVERIFY(bFinished);
    // One call in both rows: a refusal happens at the call itself, so the attempt is recorded and
    // must not be repeated.
    QCOMPARE(console.Site()->LogicManager()->Calls().filter("OpenDoor(1001,2)").size(), 1);
    // Sent through the console's own single-door command, which names the device's answer; a
    // refused one is no open: it is reported ignored, and nothing waits for its answer.
    QCOMPARE(pPage->OpenCommandKindOf(1001, 2),
             int(bRefused ? DOOR_COMMAND_NONE : DOOR_COMMAND_SINGLE));
    QCOMPARE(iIgnored, bRefused ? 1 : 0);
}

// Builds the application object and runs the slots of the class. As the class with Q_OBJECT is
// defined in a source file and not in a header, its moc output has to be included after it;
// without that include the meta-object code is missing at link time.
QTEST_MAIN(TestEventPopup)
#include "tst_eventpopup.moc"

// Local recording, snapshots and the record folder, against the simulated stream component,
// which reports from its own thread.

#include "ACSMainControl/RecordFolder.h"
#include "ConsoleFixture.h"
#include "LumGUI/LumMessageBox.h"
#include "LumGUI/LumMessageNotify.h"
#include "LumGUI/LumSingleton.h"
#include "SysCommon/QSystem.h"
#include "sim/SimMedia.h"

#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <thread>

using Report = Sim::SimRealStreamComponent::Report_e;
// Tables and QFETCH carry a Report inside a QVariant, so the enum has to be a known metatype. The
// macro stands at global scope and ahead of the tests, because addColumn<Report> does not compile
// without it.
Q_DECLARE_METATYPE(Report)

namespace {

// Ends the program when a test hangs: a deadlock would otherwise sit until ctest's timeout.
class Watchdog
{
public:
    Watchdog(int iSeconds, const char* szWhat)
        : m_thread([this, iSeconds, szWhat] {
              // Waits with a predicate, so a spurious wake-up does not count as the end. If the
              // destructor has already set the flag before this thread gets here, wait_for sees it
              // and returns at once instead of sitting out the full time.
              std::unique_lock<std::mutex> lock(m_mutex);
              if (!m_cv.wait_for(lock, std::chrono::seconds(iSeconds), [&] { return m_bDone; })) {
                  std::fprintf(stderr, "watchdog: %s did not finish\n", szWhat);
                  // The GUI thread may be the one that hangs, so the failure cannot be left to the
                  // test itself. Aborting from this thread ends the whole process, with the line
                  // above on stderr naming the test.
                  std::abort();
              }
          })
    {
    }
    ~Watchdog()
    {
        {
            // The flag changes under the mutex, so the waiting thread cannot check it, find it
            // false and then miss the notification. The inner block gives the lock back before
            // join(): the waiter needs it to return from wait_for, and joining while holding it
            // would never end.
            std::lock_guard<std::mutex> lock(m_mutex);
            m_bDone = true;
        }
        m_cv.notify_all();
        m_thread.join();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_cv;
    bool m_bDone = false;
    // Declared last on purpose. Members are constructed in declaration order and the lambda uses
    // the mutex, the condition variable and the flag as soon as the thread starts.
    std::thread m_thread;
};

// A video device (type 1) with two cameras, or an access-control device (12) with two doors.
QByteArray SiteJson(const QString& strDeviceName, qint64 iDeviceID, int iType = 1)
{
    QJsonObject device{
        {"id", iDeviceID}, {"name", strDeviceName}, {"type", iType}, {"online", true}};
    // Type 12 lists doors and every other type lists video channels. Both use the numbers 1 and 2,
    // so ChannelOf and the two windows that RecordingSite plays work for either kind.
    if (iType == 12)
        device.insert("doors", QJsonArray{QJsonObject{{"no", 1}, {"name", "Front Door"}},
                                          QJsonObject{{"no", 2}, {"name", "Back Door"}}});
    else
        device.insert("videoChannels", QJsonArray{QJsonObject{{"no", 1}, {"name", "Gate Camera"}},
                                                  QJsonObject{{"no", 2}, {"name", "Yard Camera"}}});
    QJsonObject site{
        {"devices", QJsonArray{device}},
        {"groups",
         QJsonArray{QJsonObject{
             {"id", 1}, {"parent", -1}, {"name", "HQ"}, {"devices", QJsonArray{iDeviceID}}}}}};
    return QJsonDocument(site).toJson();
}

std::string ChannelOf(qint64 iDeviceID, int iNo)
{
    // Device 7 and number 2 give "7$1$0$2". The middle "$1$0$" is literal text: only the two
    // percent markers are replaced.
    return QStringLiteral("%1$1$0$%2").arg(iDeviceID).arg(iNo).toStdString();
}

int CountPrefix(const QStringList& list, const QString& strPrefix)
{
    // Counts instead of asking whether the call is there, so a test that expects 1 also fails when
    // the page makes the call twice.
    int n = 0;
    for (const QString& str : list)
        n += str.startsWith(strPrefix) ? 1 : 0;
    return n;
}

// A page over a site of one video device, recording into a temporary root; window 0 plays
// camera 1 and window 1 camera 2.
class RecordingSite
{
public:
    explicit RecordingSite(const QString& strDeviceName = QStringLiteral("Gate"),
                           qint64 iDeviceID = 7, const std::string& strMissingService = {},
                           int iDeviceType = 1)
        : m_iDeviceID(iDeviceID), m_fixture(SiteJson(strDeviceName, iDeviceID, iDeviceType))
    {
        // The missing service and the record root are both in place before BuildPage, so the page
        // meets the altered set-up whether it looks things up while it is being built or later.
        if (!strMissingService.empty())
            m_fixture.SetServiceMissing(strMissingService);
        // The record root is a setting of the whole process. It is kept here and put back by the
        // destructor, which also undoes the root that recordFailures sets halfway through a test.
        m_strOldRoot = QSystem::GetInstance()->strRecordPath;
        QSystem::GetInstance()->strRecordPath = m_dirRecords.path();
        m_pPage = m_fixture.BuildPage();
        if (Sim::SimPicAccessCtrl* pPictures = Media()->PicAccessCtrl())
            pPictures->SetFolder(m_dirPictures.path());
        // The spy starts before the two cameras play, so a notification raised by playing would
        // show up in Notes() and break the exact comparisons made there.
        m_pSpy =
            std::make_unique<QSignalSpy>(m_pPage, SIGNAL(sgnNotification(QString, QString, int)));
        Grid()->PlayChannelInWnd(0, ChannelOf(iDeviceID, 1));
        Grid()->PlayChannelInWnd(1, ChannelOf(iDeviceID, 2));
    }
    ~RecordingSite()
    {
        // The hooks go first. They may capture locals of the test by reference, and locals
        // declared after the site are already gone when this runs, as in stopWhileReportWaits.
        // DestroyPage may still stop a record, which would call a hook left in place.
        Media()->realStream.SetReportHook(nullptr);
        Media()->record.SetStopHook(nullptr);
        m_pSpy.reset();
        // Tests that destroy the page themselves reach this call a second time, so DestroyPage has
        // to bear being repeated. The old record root comes back only afterwards, so whatever the
        // page still closes here is closed under the temporary root.
        m_fixture.DestroyPage();
        QSystem::GetInstance()->strRecordPath = m_strOldRoot;
    }

    ACSMainControl* Page() const { return m_pPage; }
    QRealPlayCtrl* Grid() const { return m_pPage->GetRealPlayCtrl(); }
    Sim::SimMediaServices* Media() const { return m_fixture.Site()->Media(); }
    Sim::SimDeviceManager* Devices() const { return m_fixture.Site()->DeviceManager(); }
    ConsoleFixture& Fixture() { return m_fixture; }
    QString RecordRoot() const { return m_dirRecords.path(); }
    qint64 DeviceID() const { return m_iDeviceID; }

    // The texts of the notifications so far.
    QStringList Notes() const
    {
        QStringList list;
        // Each entry holds the signal's arguments in order: 0 is the title, 1 the text and 2 the
        // type. Emissions are kept in the order they came, so tests can compare the whole list.
        for (const QList<QVariant>& args : *m_pSpy)
            list.append(args.at(1).toString());
        return list;
    }
    // The texts of the stop notifications: "Stop Record", of the record type, naming a file.
    QStringList StopNotes() const
    {
        QStringList list;
        for (const QList<QVariant>& args : *m_pSpy) {
            if (args.at(0).toString() == QLatin1String("Stop Record") && args.at(2).toInt() == 3)
                list.append(args.at(1).toString());
        }
        return list;
    }
    int PlayPort(int iWnd) const
    {
        Play_Wnd_Info stuInfo;
        Grid()->GetWndInfoByIndex(iWnd, stuInfo);
        return stuInfo.iPlayPort;
    }
    // Reads the mark the grid keeps for the window, which is separate from the page's record slot.
    // The two can differ: stopWindow sets the mark while the slot is empty.
    bool Recording(int iWnd) const
    {
        Play_Wnd_Info stuInfo;
        Grid()->GetWndInfoByIndex(iWnd, stuInfo);
        return stuInfo.bLocalRecord != 0;
    }
    // Starts window iWnd and waits until its record runs.
    bool StartRecording(int iWnd)
    {
        m_pPage->ToggleLocalRecord(iWnd);
        // The toggle only opens the stream; the record follows once the stream has reported from
        // its own thread. qWaitFor keeps the event loop running meanwhile, which a plain sleep
        // would not. The slot's handle and the grid's mark must both be there, and after ten
        // seconds without them the result is false.
        return QTest::qWaitFor(
            [&] { return m_pPage->RecordSlot(iWnd).iRecordHandle > 0 && Recording(iWnd); }, 10000);
    }
    // Nothing left open anywhere, every device object given back.
    bool AllClosed() const
    {
        bool bSlotsEmpty = true;
        // Goes over all slots, not just the windows on screen, so a recording that was moved or
        // left behind in a hidden window is found. A slot counts as empty when both handles are
        // -1.
        for (int i = 0; i < QRealPlayCtrl::k_iMaxWnd && m_pPage; ++i) {
            const ACSMainControl::LocalRecordSlot stuSlot = m_pPage->RecordSlot(i);
            bSlotsEmpty = bSlotsEmpty && stuSlot.iStreamHandle == -1 && stuSlot.iRecordHandle == -1;
        }
        // These counts come from the simulated components and do not depend on the page's own
        // books. A page that cleared its slot but forgot to close the stream would pass the loop
        // above and fail here.
        return bSlotsEmpty && Media()->realStream.OpenStreamCount() == 0 &&
               Media()->record.OpenRecordCount() == 0 && Devices()->OutstandingObjects() == 0;
    }

private:
    qint64 m_iDeviceID;
    QTemporaryDir m_dirRecords;
    QTemporaryDir m_dirPictures;
    QString m_strOldRoot;
    // Declared after the temporary folders, so it is destroyed before them: the folders are
    // removed only when nothing of the fixture is left to write into them.
    ConsoleFixture m_fixture;
    // A plain copy of the pointer, which does not change when a test calls
    // Fixture().DestroyPage(). After that call tests ask Media(), Devices() or Fixture() and leave
    // Page(), Grid() and AllClosed() alone.
    ACSMainControl* m_pPage = nullptr;
    std::unique_ptr<QSignalSpy> m_pSpy;
};

// Windows are numbered from 0 in calls and from 1 in texts: window 0 is announced as "Window1",
// and window 1 as "Window2" in stopWindow.
const QString kStart = QStringLiteral("Window1 local record start.");
const QString kFailed = QStringLiteral("Window1 local record failed.");

} // namespace

// What a stream listener heard, and on which thread.
class StreamEar : public Vexa::IRealStreamListener
{
public:
    int OnExceptionStatus(int iStatus, int iStreamHandle) override
    {
        // Runs on the component's thread. The mutex stays held while fnBlock runs, so a test that
        // blocks a report must not call Heard() until it has let the report go.
        std::lock_guard<std::mutex> lock(mutex);
        listHeard.append(QStringLiteral("%1,%2").arg(iStatus).arg(iStreamHandle));
        bOnOtherThread = bOnOtherThread || QThread::currentThread() != qApp->thread();
        // The test sets bOpenReturned only after OpenStream has come back, so a report that lands
        // in the gap between the two counts as "before" as well. That is why streamReports asserts
        // this flag only where it must be true.
        bBeforeReturn = bBeforeReturn || !bOpenReturned;
        if (fnBlock)
            fnBlock();
        // Set after fnBlock, so true means that the report has got past its block, not merely that
        // it has begun.
        bReportDone = true;
        return 0;
    }
    QStringList Heard()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return listHeard;
    }

    std::mutex mutex;
    QStringList listHeard;
    bool bOnOtherThread = false;
    bool bBeforeReturn = false;
    // Both flags are read or written without the mutex by a thread other than the reporting one,
    // hence atomic. The two plain flags above are read only after WaitForReports, when no report
    // is running.
    std::atomic<bool> bOpenReturned{false};
    std::atomic<bool> bReportDone{false};
    // Must be set before a report can arrive, as the reporting thread reads it without the test
    // taking the mutex. Left empty, reports pass straight through.
    std::function<void()> fnBlock;
};

class TestRecording : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls this after every test and every table row, including failed ones. The answer
    // hook is static, so one left set would answer message boxes in the tests that follow.
    void cleanup() { LumGUI::LumMessageBox::SetAnswerHook(nullptr); }
    void streamReports_data();
    void streamReports();
    void closeWaitsForRunningReport();
    void recordFolder_data();
    void recordFolder();
    void hostileDeviceNames_data();
    void hostileDeviceNames();
    void recordsToFile();
    void recordNamesByDeviceType_data();
    void recordNamesByDeviceType();
    void recordFailures_data();
    void recordFailures();
    void missingComponents_data();
    void missingComponents();
    void failureWhileRecording();
    void reportsNoSlotHolds();
    void repeatedReport();
    void lateAndMissingReports_data();
    void lateAndMissingReports();
    void startOnBusySlot();
    void windowsOutsideTheGrid();
    void stopWindow();
    void exchangeMovesRecording();
    void pageDiesWhileRecording();
    // QtTest finds a table by the test's name plus "_data", so it need not be declared next to its
    // test. The tests themselves run in the order of their declarations.
    void deviceGoneWhileRecording_data();
    void windowOperationsEndRecording_data();
    void windowOperationsEndRecording();
    void everyStoppedRecordNamed_data();
    void everyStoppedRecordNamed();
    void deviceGoneWhileRecording();
    void stopWhileReportWaits_data();
    void stopWhileReportWaits();
    void snapshot();
    void soundAndTalk_data();
    void soundAndTalk();
};

void TestRecording::streamReports_data()
{
    QTest::addColumn<Report>("report");
    // The component is new for each row, so its first stream gets handle 1, and -1 means that the
    // open failed. The entries of the heard column read "status,handle": "5,1" is the failure
    // status set in the test, reported for stream 1.
    QTest::addColumn<int>("handle");
    QTest::addColumn<QStringList>("heard");
    QTest::addColumn<bool>("beforeReturn");
    QTest::newRow("success") << Report::Success << 1 << QStringList{"0,1"} << false;
    QTest::newRow("failure") << Report::Failure << 1 << QStringList{"5,1"} << false;
    QTest::newRow("before return") << Report::BeforeReturn << 1 << QStringList{"0,1"} << true;
    QTest::newRow("failure before return")
        << Report::FailureBeforeReturn << 1 << QStringList{"5,1"} << true;
    QTest::newRow("late") << Report::Late << 1 << QStringList{"0,1"} << false;
    QTest::newRow("never") << Report::Never << 1 << QStringList{} << false;
    QTest::newRow("open fails") << Report::OpenFails << -1 << QStringList{} << false;
}

// The simulated stream component the recording relies on: one report per stream, from its own
// thread, as scripted.
void TestRecording::streamReports()
{
    QFETCH(Report, report);
    QFETCH(int, handle);
    QFETCH(QStringList, heard);
    QFETCH(bool, beforeReturn);
    Sim::SimRealStreamComponent streams;
    StreamEar ear;
    streams.AddListener(&ear, &ear);
    streams.SetFailureStatus(5);
    streams.ScriptOpens({report});
    QCOMPARE(streams.OpenStream("7$1$0$1", 1, nullptr, nullptr, nullptr, -1, -1), handle);
    ear.bOpenReturned = true;
    if (report == Report::Late) {
        // A late report must not arrive by itself. Waiting first and finding nothing heard shows
        // that it is held back until ReleaseLateReports, which returns how many reports it let go.
        streams.WaitForReports();
        QVERIFY(ear.Heard().isEmpty());
        QCOMPARE(streams.ReleaseLateReports(), 1);
    }
    streams.WaitForReports();
    QCOMPARE(ear.Heard(), heard);
    // Rows without a report leave the flag at false, so the expected value follows from the heard
    // column: true where something was heard, false for "never" and "open fails".
    QCOMPARE(ear.bOnOtherThread, !heard.isEmpty());
    // Other reports may come either side of the return.
    if (beforeReturn)
        QVERIFY(ear.bBeforeReturn);
    QCOMPARE(streams.OpenStreamCount(), handle > 0 ? 1 : 0);
    // Closing an open handle gives 0. The failed open passes its -1 on, which the component
    // answers with -1 while its count of open streams stays at 0.
    QCOMPARE(streams.CloseStream(handle), handle > 0 ? 0 : -1);
    QCOMPARE(streams.OpenStreamCount(), 0);
    // A late report of a stream closed first is dropped.
    streams.ScriptOpens({Report::Late});
    const int iLate = streams.OpenStream("7$1$0$1", 1, nullptr, nullptr, nullptr, -1, -1);
    streams.CloseStream(iLate);
    // Closing the stream has thrown its pending report away, so none is left to release. The ear's
    // list is then compared with the same expectation as before, which shows that nothing was
    // added.
    QCOMPARE(streams.ReleaseLateReports(), 0);
    streams.WaitForReports();
    QCOMPARE(ear.Heard(), heard);
    streams.RemoveListener(&ear, &ear);
}

// CloseStream returns only once a running report of that stream is over, as real components
// do: the page must never close while holding what its report needs.
void TestRecording::closeWaitsForRunningReport()
{
    Sim::SimRealStreamComponent streams;
    StreamEar ear;
    QSemaphore semInReport;
    QSemaphore semGoOn;
    // Two semaphores make the order certain: semInReport tells the test that the report has begun,
    // and semGoOn keeps it there until the test allows it to end.
    ear.fnBlock = [&] {
        semInReport.release();
        semGoOn.acquire();
    };
    streams.AddListener(&ear, &ear);
    streams.ScriptOpens({Report::Late});
    const int iHandle = streams.OpenStream("7$1$0$1", 1, nullptr, nullptr, nullptr, -1, -1);
    // Declared before the guard below and therefore destroyed after it, so the time limit also
    // covers the join of the closing thread.
    Watchdog watchdog(20, "close while a report runs");
    QCOMPARE(streams.ReleaseLateReports(), 1);
    QVERIFY(semInReport.tryAcquire(1, 10000));
    std::atomic<bool> bClosed{false};
    std::atomic<bool> bDoneAtClose{false};
    // The close runs on a thread of its own because it is expected to block, and this thread has
    // to stay free to let the report go.
    std::thread closer([&] {
        streams.CloseStream(iHandle);
        // Taken right after CloseStream returns and before bClosed is set. If the close came back
        // while the report was still blocked, this would read false and the last check would fail.
        bDoneAtClose = ear.bReportDone.load();
        bClosed = true;
    });
    // Lets the report go and the closer end on every way out of the test.
    const std::unique_ptr<void, std::function<void(void*)>> release(&closer, [&](void*) {
        semGoOn.release();
        closer.join();
    });
    // The recorded call shows that the closer is inside CloseStream. Without this wait the next
    // check would also pass if the thread had not started yet.
    QTRY_VERIFY(streams.Calls().contains(QStringLiteral("CloseStream(%1)").arg(iHandle)));
    QVERIFY(!bClosed);
    semGoOn.release();
    QTRY_VERIFY(bClosed);
    QVERIFY(bDoneAtClose);
    streams.RemoveListener(&ear, &ear);
}

void TestRecording::recordFolder_data()
{
    QTest::addColumn<QString>("root");
    QTest::addColumn<QString>("name");
    QTest::addColumn<qlonglong>("id");
    QTest::addColumn<QString>("folder");
    // Backslashes become slashes and one separator is taken off the end before "/" and the folder
    // name are added. In the third row "/srv/rec//" therefore turns into "/srv/rec/" and then
    // "/srv/rec//Gate…", with the double slash kept.
    QTest::newRow("backslashes") << "D:\\Rec\\"
                                 << "Gate" << 7LL << "D:/Rec/Gate_20261219@7/";
    QTest::newRow("no trailing") << "/srv/rec"
                                 << "Gate" << 7LL << "/srv/rec/Gate_20261219@7/";
    QTest::newRow("one trailing off") << "/srv/rec//"
                                      << "Gate" << 7LL << "/srv/rec//Gate_20261219@7/";
    QTest::newRow("current folder") << "."
                                    << "Gate" << 7LL << "./Gate_20261219@7/";
    QTest::newRow("relative") << "./Record/"
                              << "Gate" << 7LL << "./Record/Gate_20261219@7/";
    QTest::newRow("large id") << "/r"
                              << "Gate" << 5000000000LL << "/r/Gate_20261219@5000000000/";
    QTest::newRow("ordinary") << "/r"
                              << "North Gate (B) #2, Tür Ост" << 7LL
                              << "/r/North Gate (B) #2, Tür Ост_20261219@7/";
    // The name ".." is left as it is, because the date and id behind it make it an ordinary name.
    // The next row shows what keeps a name inside the root: each separator turns into an
    // underscore, so nothing in it can climb.
    QTest::newRow("dots stay inside") << "/r"
                                      << ".." << 7LL << "/r/.._20261219@7/";
    QTest::newRow("separators") << "/r"
                                << "../../etc/x\\y" << 7LL << "/r/.._.._etc_x_y_20261219@7/";
    QTest::newRow("reserved") << "/r"
                              << "a<b>c:d\"e|f?g*h" << 7LL << "/r/a_b_c_d_e_f_g_h_20261219@7/";
    // Control characters become underscores one for one. The two in a row come from the 0x7f at
    // the end of the name and from the underscore that joins name and date.
    QTest::newRow("control") << "/r" << QString("a\nb\tc") + QChar(0x7f) << 7LL
                             << "/r/a_b_c__20261219@7/";
    // Percent markers in a device name must come out unchanged. Filling a pattern with one arg()
    // after another would replace them with the later values.
    QTest::newRow("arg markers") << "/r"
                                 << "%1%2%4" << 7LL << "/r/%1%2%4_20261219@7/";
    // An empty result means that no folder is offered. It is expected for a root that is empty,
    // blank or only separators, and further down for the top of a drive, a share or a server.
    QTest::newRow("empty root") << ""
                                << "Gate" << 7LL << "";
    QTest::newRow("root slash") << "/"
                                << "Gate" << 7LL << "";
    QTest::newRow("root backslash") << "\\"
                                    << "Gate" << 7LL << "";
    QTest::newRow("root separators") << "\\\\"
                                     << "Gate" << 7LL << "";
    QTest::newRow("root spaces") << "  "
                                 << "Gate" << 7LL << "";
    QTest::newRow("direction override")
        << "/r" << QString::fromUtf8("Gate\u202Egpj.exe") << 7LL << "/r/Gategpj.exe_20261219@7/";
    QTest::newRow("embeddings and isolates")
        << "/r" << QString::fromUtf8("\u202AA\u202B\u202C\u202DB\u2066C\u2067\u2068\u2069") << 7LL
        << "/r/ABC_20261219@7/";
    // Half of a surrogate pair is not a character and has no valid UTF-8 form, so U+FFFD is
    // expected in its place.
    QTest::newRow("unpaired surrogate") << "/r" << QString(QChar(0xD83D)) + QStringLiteral("x")
                                        << 7LL << QString::fromUtf8("/r/\uFFFDx_20261219@7/");
    QTest::newRow("drive top") << "C:\\"
                               << "Gate" << 7LL << "";
    QTest::newRow("drive top, forward slash") << "c:/"
                                              << "Gate" << 7LL << "";
    QTest::newRow("drive, no separator") << "C:"
                                         << "Gate" << 7LL << "";
    QTest::newRow("drive top, two separators") << "C:\\\\"
                                               << "Gate" << 7LL << "";
    QTest::newRow("share top") << "\\\\server\\share\\"
                               << "Gate" << 7LL << "";
    QTest::newRow("server alone") << "\\\\server"
                                  << "Gate" << 7LL << "";
    QTest::newRow("folder on a drive") << "C:\\Rec"
                                       << "Gate" << 7LL << "C:/Rec/Gate_20261219@7/";
    // One level below a share is accepted, unlike the share itself, and the double slash that
    // starts a network path has to survive the conversion.
    QTest::newRow("folder on a share") << "\\\\server\\share\\Rec\\"
                                       << "Gate" << 7LL << "//server/share/Rec/Gate_20261219@7/";
}

void TestRecording::recordFolder()
{
    QFETCH(QString, root);
    QFETCH(QString, name);
    QFETCH(qlonglong, id);
    QFETCH(QString, folder);
    // The date is an argument, so a fixed one keeps the expected folders the same whatever day the
    // test runs.
    QCOMPARE(RecordFolder::MakeRecordFolder(root, name, QDate(2026, 12, 19), id), folder);
}

void TestRecording::hostileDeviceNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("parent") << "..";
    QTest::newRow("climb") << "../../../tmp/escaped";
    QTest::newRow("absolute") << "/etc/passwd";
    QTest::newRow("backslashes") << "..\\..\\x";
    QTest::newRow("newline") << "Gate\nEast";
    QTest::newRow("reserved") << "CON:*?<>|\"";
    // The two long rows go over 255 bytes in different ways. This one is 400 characters of two
    // bytes, 800 in all. The next repeats a four-byte character 80 times: 320 bytes but only 160
    // UTF-16 units, so a limit that counted QChars would let it through.
    QTest::newRow("long") << QString(400, QChar(0x00e9));
    QTest::newRow("surrogates") << QString::fromUtf8("\xF0\x9F\x93\xB7").repeated(80);
    QTest::newRow("direction override") << QString::fromUtf8("Gate\u202Egpj.exe");
}

// Whatever the device calls itself, its records land in one folder right under the root.
void TestRecording::hostileDeviceNames()
{
    QFETCH(QString, name);
    RecordingSite site(name);
    QVERIFY(site.StartRecording(0));
    site.Page()->ToggleLocalRecord(0);
    const QStringList listFiles = site.Media()->record.WrittenFiles();
    QCOMPARE(listFiles.size(), 1);
    const QFileInfo file(listFiles.first());
    QVERIFY(file.exists());
    // The parent of the file's folder must be the root itself. A name that climbed out, or whose
    // separators made subfolders, would give another parent.
    QCOMPARE(QFileInfo(file.absolutePath()).absolutePath(),
             QFileInfo(site.RecordRoot()).absoluteFilePath());
    // The date and id must still end the folder name, so shortening a long name may only cut the
    // device's part.
    QVERIFY(file.absolutePath().endsWith(
        QStringLiteral("_%1@7").arg(QDate::currentDate().toString(QStringLiteral("yyyyMMdd")))));
    const QString strFolder = QFileInfo(file.absolutePath()).fileName();
    // Measured in UTF-8 bytes because common Linux file systems limit one path component to 255
    // bytes, not characters.
    QVERIFY(strFolder.toUtf8().size() <= 255);
    for (const QChar c : strFolder)
        QVERIFY2(!(c >= QChar(0x202A) && c <= QChar(0x202E)) &&
                     !(c >= QChar(0x2066) && c <= QChar(0x2069)),
                 "a direction control in the folder name");
}

void TestRecording::recordsToFile()
{
    RecordingSite site;
    Sim::SimRecordComponent& record = site.Media()->record;
    // The start is announced only once the record runs.
    QStringList listCallsAtStart;
    // A connection to a lambda without a context object is direct, so the list of calls is copied
    // at the very moment of the announcement. Looking at it afterwards could not tell whether
    // StartRecord came before or after.
    QObject::connect(site.Page(), &ACSMainControl::sgnNotification,
                     [&](QString, QString strText, int) {
                         if (strText == kStart)
                             listCallsAtStart = record.Calls();
                     });
    site.Page()->ToggleLocalRecord(0);
    QCOMPARE(site.Media()->streamType.Calls(), QStringList{"SetStreamType(7,1,1)"});
    QCOMPARE(CountPrefix(site.Media()->realStream.Calls(), "OpenStream(\"7$1$0$1\",1,"), 1);
    // Right after the toggle only the stream has been opened and the event loop has not run since,
    // so nothing may have been announced yet.
    QVERIFY(site.Notes().isEmpty());
    QTRY_VERIFY(site.Recording(0));
    QCOMPARE(site.Notes(), QStringList{kStart});
    QCOMPARE(CountPrefix(listCallsAtStart, "StartRecord("), 1);
    const QString strFolder =
        QStringLiteral("%1/Gate_%2@7/")
            .arg(site.RecordRoot(), QDate::currentDate().toString(QStringLiteral("yyyyMMdd")));
    QVERIFY(
        CountPrefix(record.Calls(), QStringLiteral("CreateRecord(1,\"7$1$0$1\",1,\"%1\",\"Gate\","
                                                   "\"Gate Camera\",1)")
                                        .arg(strFolder)) == 1);
    QCOMPARE(site.Media()->PicAccessCtrl()->Calls(),
             QStringList{QStringLiteral("CapturePicForRecord(%1,\"7$1$0$1\",1,1,\"\",1)")
                             .arg(site.PlayPort(0))});
    QVERIFY(!site.Recording(1));

    // The stop names the file, which holds pictures of the channel.
    site.Page()->ToggleLocalRecord(0);
    // No waiting here or below: unlike the start, the stop is complete when the toggle returns,
    // with the mark gone, the file written and the notification sent.
    QVERIFY(!site.Recording(0));
    QCOMPARE(site.Notes().size(), 2);
    const QString strFile = site.Notes().at(1);
    QCOMPARE(record.WrittenFiles(), QStringList{strFile});
    QVERIFY(strFile.startsWith(strFolder));
    QFile file(strFile);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // The bytes that start a JPEG picture. The length is given so that the array is made from
    // exactly these three bytes.
    const QByteArray soi("\xFF\xD8\xFF", 3);
    QVERIFY(bytes.startsWith(soi));
    QVERIFY(bytes.count(soi) >= 2);
    // The first picture runs up to the next start marker. The search begins at position 1, since
    // position 0 would find the first picture's own marker.
    const QImage frame = QImage::fromData(bytes.left(bytes.indexOf(soi, 1)), "JPG");
    QCOMPARE(frame.size(), QSize(320, 180));
    QVERIFY(site.AllClosed());
}

void TestRecording::recordNamesByDeviceType_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<qlonglong>("id");
    QTest::addColumn<QString>("channel");
    QTest::newRow("video device") << 1 << 7LL << "Yard Camera";
    QTest::newRow("access-control device") << 12 << 7LL << "Back Door";
    // An id that does not fit 32 bits has to come through whole, in the channel as well as in the
    // folder. Cut to 32 bits, 5000000000 would turn into 705032704.
    QTest::newRow("id above 2^31") << 1 << 5000000000LL << "Yard Camera";
}

// The record is filed under the device's name and its channel's: a door's name on an
// access-control device.
void TestRecording::recordNamesByDeviceType()
{
    QFETCH(int, type);
    QFETCH(qlonglong, id);
    QFETCH(QString, channel);
    RecordingSite site(QStringLiteral("Gate"), id, {}, type);
    // Window 1 plays channel 2, which is why the table expects the second camera or the second
    // door.
    QVERIFY(site.StartRecording(1));
    const QString strFolder =
        QStringLiteral("%1/Gate_%2@%3/")
            .arg(site.RecordRoot(), QDate::currentDate().toString(QStringLiteral("yyyyMMdd")))
            .arg(id);
    // Comparing the filtered list with one entry checks the arguments and that the record is
    // created only once. The folder and channel go into the pattern in a single arg() call, so a
    // percent sign in the temporary path is not taken for a marker.
    QCOMPARE(site.Media()->record.Calls().filter("CreateRecord("),
             QStringList{QStringLiteral("CreateRecord(1,\"%1$1$0$2\",1,\"%2\",\"Gate\",\"%3\",1)")
                             .arg(id)
                             .arg(strFolder, channel)});
    site.Page()->ToggleLocalRecord(1);
    QVERIFY(site.AllClosed());
    QCOMPARE(site.Media()->record.WrittenFiles().size(), 1);
    QVERIFY(site.Media()->record.WrittenFiles().first().startsWith(strFolder));
}

void TestRecording::recordFailures_data()
{
    QTest::addColumn<Report>("report");
    QTest::addColumn<QString>("failure");
    QTest::addColumn<int>("channel");
    QTest::addColumn<int>("opens");
    // The record component's stops: only a record that was made is stopped.
    QTest::addColumn<QStringList>("stops");
    QTest::newRow("stream not opened") << Report::OpenFails << "" << 1 << 1 << QStringList();
    QTest::newRow("failure before the record") << Report::Failure << "" << 1 << 1 << QStringList();
    QTest::newRow("failure before open returns")
        << Report::FailureBeforeReturn << "" << 1 << 1 << QStringList();
    QTest::newRow("create fails") << Report::Success << "create" << 1 << 1 << QStringList();
    // Here the record exists already when its start fails, so it must be stopped although it never
    // ran. In the other rows no record was made and no StopRecord may appear.
    QTest::newRow("start fails") << Report::Success << "start" << 1 << 1
                                 << QStringList{"StopRecord(1)"};
    QTest::newRow("no channel object") << Report::Success << "" << 9 << 1 << QStringList();
    // The only row with no open at all: a root without a usable folder is found out before the
    // stream is opened. Channel 9, which the site does not have, fails only after the open.
    QTest::newRow("empty root") << Report::Success << "root" << 1 << 0 << QStringList();
}

// Every way a record does not come about ends with the stream closed, the slot empty and one
// "failed".
void TestRecording::recordFailures()
{
    QFETCH(Report, report);
    QFETCH(QString, failure);
    QFETCH(int, channel);
    QFETCH(int, opens);
    QFETCH(QStringList, stops);
    RecordingSite site;
    Sim::SimMediaServices* pMedia = site.Media();
    pMedia->realStream.ScriptOpens({report});
    pMedia->record.SetFailCreate(failure == "create");
    pMedia->record.SetFailStart(failure == "start");
    if (failure == "root")
        QSystem::GetInstance()->strRecordPath = QStringLiteral("/");
    site.Grid()->PlayChannelInWnd(0, ChannelOf(7, channel));
    site.Page()->ToggleLocalRecord(0);
    QTRY_COMPARE(site.Notes().count(kFailed), 1);
    QCOMPARE(CountPrefix(pMedia->realStream.Calls(), "OpenStream("), opens);
    QTRY_VERIFY(site.AllClosed());
    // Checked again after everything has closed, so a second "failed" sent on the way there would
    // be seen.
    QCOMPARE(site.Notes(), QStringList{kFailed});
    QVERIFY(!site.Recording(0));
    QCOMPARE(pMedia->record.Calls().filter(QStringLiteral("StopRecord(")), stops);
    QVERIFY(pMedia->record.WrittenFiles().isEmpty());
}

void TestRecording::missingComponents_data()
{
    QTest::addColumn<QString>("service");
    QTest::addColumn<bool>("records");
    QTest::addColumn<bool>("captures");
    QTest::newRow("stream types") << "GetStreamTypeManager" << false << true;
    QTest::newRow("streams") << "GetRealStreamComponent" << false << true;
    QTest::newRow("record component") << "GetRecordComponent" << false << true;
    QTest::newRow("record service") << "GetRecordService" << false << true;
    QTest::newRow("devices") << "GetDeviceManager" << false << true;
    // Recording gets by without the picture service and only the snapshot is lost. The other rows
    // are the reverse: no recording, but the snapshot still works.
    QTest::newRow("picture service") << "GetPicAccessCtrl" << true << false;
}

// Without a component it needs an operation does nothing and reports nothing.
void TestRecording::missingComponents()
{
    QFETCH(QString, service);
    QFETCH(bool, records);
    QFETCH(bool, captures);
    RecordingSite site(QStringLiteral("Gate"), 7, service.toStdString());
    site.Page()->ToggleLocalRecord(0);
    if (records) {
        QTRY_VERIFY(site.Recording(0));
        site.Page()->ToggleLocalRecord(0);
        QCOMPARE(site.Media()->record.WrittenFiles().size(), 1);
    } else {
        // To show that nothing happens, the test first gives it the chance to: the reports are
        // waited for and then the event loop runs once, so a queued notification would have
        // arrived.
        site.Media()->realStream.WaitForReports();
        QCoreApplication::processEvents();
        QVERIFY(site.Notes().isEmpty());
        QVERIFY(!site.Recording(0));
        QVERIFY(site.Media()->realStream.Calls().filter("OpenStream").isEmpty());
        // The text "Record(" is part of the create, start and stop calls alike, so one filter
        // covers them all.
        QVERIFY(site.Media()->record.Calls().filter("Record(").isEmpty());
    }
    QVERIFY(site.AllClosed());
    site.Page()->CaptureWindow(0);
    QCOMPARE(site.Media()->PicAccessCtrl()->WrittenFiles().size(), captures ? 1 : 0);
}

void TestRecording::failureWhileRecording()
{
    RecordingSite site;
    QVERIFY(site.StartRecording(0));
    const ACSMainControl::LocalRecordSlot stuSlot = site.Page()->RecordSlot(0);
    // Any status other than 0 counts as a failure for the page; 2 is posted here for a stream that
    // has already reported success and is recording.
    site.Media()->realStream.PostReport(2, stuSlot.iStreamHandle);
    QTRY_COMPARE(site.Notes().count(kFailed), 1);
    // It only reports: the record goes on.
    QCOMPARE(site.Page()->RecordSlot(0).iRecordHandle, stuSlot.iRecordHandle);
    QVERIFY(site.Recording(0));
    QCOMPARE(site.Media()->record.OpenRecordCount(), 1);
    site.Page()->ToggleLocalRecord(0);
    QVERIFY(site.AllClosed());
}

void TestRecording::reportsNoSlotHolds()
{
    RecordingSite site;
    // With its own report never coming, the slot keeps waiting for one. A success posted under
    // another handle would then create a record if the page did not match handles.
    site.Media()->realStream.ScriptOpens({Report::Never});
    site.Page()->ToggleLocalRecord(0);
    const int iStream = site.Page()->RecordSlot(0).iStreamHandle;
    QVERIFY(iStream > 0);
    // -1 is what idle slots hold: it names none of them.
    for (const int iHandle : {iStream + 100, -1, 0})
        site.Media()->realStream.PostReport(0, iHandle);
    site.Media()->realStream.WaitForReports();
    QCoreApplication::processEvents();
    QCOMPARE(CountPrefix(site.Media()->record.Calls(), "CreateRecord("), 0);
    QCOMPARE(site.Page()->RecordSlot(0).iStreamHandle, iStream);
    for (int i = 1; i < QRealPlayCtrl::k_iMaxWnd; ++i)
        QCOMPARE(site.Page()->RecordSlot(i).iStreamHandle, -1);
    QVERIFY(site.Notes().isEmpty());
}

void TestRecording::repeatedReport()
{
    RecordingSite site;
    QVERIFY(site.StartRecording(0));
    const int iStream = site.Page()->RecordSlot(0).iStreamHandle;
    // Success is what makes a waiting slot create its record. This slot already has one, so both
    // repeats must pass without a second CreateRecord or a second announcement.
    site.Media()->realStream.PostReport(0, iStream);
    site.Media()->realStream.PostReport(0, iStream);
    site.Media()->realStream.WaitForReports();
    QCoreApplication::processEvents();
    QCOMPARE(CountPrefix(site.Media()->record.Calls(), "CreateRecord("), 1);
    QCOMPARE(site.Notes(), QStringList{kStart});
    site.Page()->ToggleLocalRecord(0);
    QVERIFY(site.AllClosed());
}

void TestRecording::lateAndMissingReports_data()
{
    QTest::addColumn<Report>("report");
    QTest::newRow("before open returns") << Report::BeforeReturn;
    QTest::newRow("late, released") << Report::Late;
    QTest::newRow("late, stopped first") << Report::Late;
    QTest::newRow("never") << Report::Never;
}

void TestRecording::lateAndMissingReports()
{
    QFETCH(Report, report);
    RecordingSite site;
    Sim::SimRealStreamComponent& streams = site.Media()->realStream;
    streams.ScriptOpens({report});
    site.Page()->ToggleLocalRecord(0);
    // The two late rows carry the same report and differ only in their tag, so the word "stopped"
    // in the row's name chooses the path. "Never" must go this way too, since waiting for its
    // recording would only time out.
    const bool bStopFirst =
        QByteArray(QTest::currentDataTag()).contains("stopped") || report == Report::Never;
    if (bStopFirst) {
        // The window is closed before the stream ever reported.
        site.Page()->StopWndLocalRecord(0);
        // Stopping the window closed its stream and dropped the pending report with it, so there
        // is nothing to release and no record can be made afterwards.
        QCOMPARE(streams.ReleaseLateReports(), 0);
        streams.WaitForReports();
        QCoreApplication::processEvents();
        QCOMPARE(CountPrefix(site.Media()->record.Calls(), "CreateRecord("), 0);
        QVERIFY(site.Notes().isEmpty());
        QVERIFY(site.AllClosed());
        return;
    }
    if (report == Report::Late) {
        QVERIFY(site.Notes().isEmpty());
        QCOMPARE(streams.ReleaseLateReports(), 1);
    }
    QTRY_VERIFY(site.Recording(0));
    QCOMPARE(site.Notes(), QStringList{kStart});
    site.Page()->ToggleLocalRecord(0);
    QVERIFY(site.AllClosed());
}

// A second start while the first stream is still opening lets the first one go.
void TestRecording::startOnBusySlot()
{
    RecordingSite site;
    Sim::SimRealStreamComponent& streams = site.Media()->realStream;
    streams.ScriptOpens({Report::Late, Report::Late});
    site.Page()->ToggleLocalRecord(0);
    const int iFirst = site.Page()->RecordSlot(0).iStreamHandle;
    // The window is not marked as recording yet, so the toggle starts again instead of stopping.
    // The slot has room for one stream, and the first must be closed or its handle would be lost.
    site.Page()->ToggleLocalRecord(0);
    const int iSecond = site.Page()->RecordSlot(0).iStreamHandle;
    QVERIFY(iSecond != iFirst);
    QCOMPARE(streams.OpenStreamCount(), 1);
    // Two late reports were scripted and only one is left: the first went with its stream. The one
    // released therefore belongs to the second stream and leads to a single record.
    QCOMPARE(streams.ReleaseLateReports(), 1);
    QTRY_VERIFY(site.Recording(0));
    QCOMPARE(CountPrefix(site.Media()->record.Calls(), "CreateRecord("), 1);
    site.Page()->ToggleLocalRecord(0);
    QVERIFY(site.AllClosed());
}

void TestRecording::windowsOutsideTheGrid()
{
    RecordingSite site;
    site.Media()->realStream.ClearCalls();
    site.Media()->record.ClearCalls();
    // Each operation must take an index outside the grid without touching a component, and
    // RecordSlot must answer it with an idle slot. The exchange with window 0 has to leave both
    // sides alone.
    for (const int iWnd : {-2, 64, 1000}) {
        site.Page()->ToggleLocalRecord(iWnd);
        site.Page()->StopWndLocalRecord(iWnd);
        site.Page()->CaptureWindow(iWnd);
        site.Page()->ExchangeRecordSlots(iWnd, 0);
        QCOMPARE(site.Page()->RecordSlot(iWnd).iStreamHandle, -1);
    }
    // Window 5 is not on screen in the four-window split.
    site.Grid()->PlayChannelInWnd(5, ChannelOf(7, 1));
    site.Page()->ToggleLocalRecord(5);
    QVERIFY(site.Media()->realStream.Calls().isEmpty());
    QVERIFY(site.Media()->record.Calls().isEmpty());
    QVERIFY(site.Media()->PicAccessCtrl()->Calls().isEmpty());
}

void TestRecording::stopWindow()
{
    RecordingSite site;
    QSignalSpy spyStop(site.Page(), SIGNAL(SignalStopRecord(int)));
    site.Media()->realStream.ClearCalls();
    // A window that never recorded: the host hears of handles -1, nothing is announced.
    site.Page()->StopWndLocalRecord(1);
    QCOMPARE(site.Media()->realStream.Calls(), QStringList{"CloseStream(-1)"});
    QCOMPARE(spyStop.count(), 0);

    QVERIFY(site.StartRecording(1));
    site.Page()->StopWndLocalRecord(1);
    QCOMPARE(spyStop.count(), 1);
    QCOMPARE(spyStop.at(0).at(0).toInt(), 1);
    QVERIFY(!site.Recording(1));
    QCOMPARE(site.Notes(), QStringList{"Window2 local record start."});
    QVERIFY(site.AllClosed());

    // A window marked as recording whose record names no file: the mark goes, nothing is said.
    site.Grid()->UpdateLocalRecState(0, 1);
    site.Page()->ToggleLocalRecord(0);
    QCOMPARE(spyStop.count(), 2);
    QCOMPARE(spyStop.at(1).at(0).toInt(), 0);
    QVERIFY(!site.Recording(0));
    QCOMPARE(site.Notes(), QStringList{"Window2 local record start."});
    QVERIFY(site.AllClosed());
}

void TestRecording::exchangeMovesRecording()
{
    RecordingSite site;
    QVERIFY(site.StartRecording(1));
    const ACSMainControl::LocalRecordSlot stuSlot = site.Page()->RecordSlot(1);
    site.Page()->ExchangeRecordSlots(1, 3);
    // The same handle turns up in slot 3, so the running record was moved and not stopped and
    // started again. Slot 1 gets what slot 3 held, which is nothing.
    QCOMPARE(site.Page()->RecordSlot(3).iRecordHandle, stuSlot.iRecordHandle);
    QCOMPARE(site.Page()->RecordSlot(1).iStreamHandle, -1);
    site.Page()->StopWndLocalRecord(3);
    QVERIFY(site.AllClosed());
}

void TestRecording::pageDiesWhileRecording()
{
    RecordingSite site;
    QVERIFY(site.StartRecording(0));
    // Two kinds of unfinished business meet the destruction: window 0 is recording, and window 1
    // has a stream whose report is still held back. Both streams must be closed, but only window 0
    // leaves a file.
    site.Media()->realStream.ScriptOpens({Report::Late});
    site.Page()->ToggleLocalRecord(1);
    // A report already on its way when the page goes.
    site.Media()->realStream.PostReport(0, site.Page()->RecordSlot(0).iStreamHandle);
    site.Fixture().DestroyPage();
    QCOMPARE(site.Media()->realStream.OpenStreamCount(), 0);
    QCOMPARE(site.Media()->record.OpenRecordCount(), 0);
    QCOMPARE(site.Devices()->OutstandingObjects(), 0);
    QCOMPARE(site.Media()->record.WrittenFiles().size(), 1);
}

void TestRecording::deviceGoneWhileRecording_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("offline") << "offline";
    QTest::newRow("deleted") << "deleted";
}

// A device that goes away ends its windows' recordings, files closed and handles given back.
void TestRecording::deviceGoneWhileRecording()
{
    QFETCH(QString, how);
    RecordingSite site;
    QVERIFY(site.StartRecording(0));
    // Window 1 has an open stream but no record. It must be closed as well, while SignalStopRecord
    // is expected only once, for window 0.
    site.Media()->realStream.ScriptOpens({Report::Never});
    site.Page()->ToggleLocalRecord(1);
    QSignalSpy spyStop(site.Page(), SIGNAL(SignalStopRecord(int)));
    if (how == "offline")
        QVERIFY(site.Devices()->SetDeviceOnline(site.DeviceID(), false));
    else
        emit site.Page()->SignalDelDevResponse(0, site.DeviceID());
    QTRY_VERIFY(site.AllClosed());
    QCOMPARE(spyStop.count(), 1);
    QCOMPARE(spyStop.at(0).at(0).toInt(), 0);
    QVERIFY(!site.Recording(0));
    const QStringList listFiles = site.Media()->record.WrittenFiles();
    QCOMPARE(listFiles.size(), 1);
    QVERIFY(QFileInfo(listFiles.first()).size() > 0);
    QCOMPARE(site.Notes(), QStringList{kStart});
}

void TestRecording::windowOperationsEndRecording_data()
{
    QTest::addColumn<QString>("how");
    // Whether the operator is told: "Stop Record" naming the file. Closing a window or
    // changing its stream ends the recording silently.
    QTest::addColumn<bool>("told");
    for (const char* szHow : {"tool-bar close", "menu close", "main stream", "assist stream"})
        QTest::newRow(szHow) << szHow << false;
    for (const char* szHow : {"tool-bar record", "tool-bar record, device unreadable",
                              "menu record", "page turn", "click on the page shown",
                              "video opened into it", "split change", "custom split", "close all"})
        QTest::newRow(szHow) << szHow << true;
}

// Whatever ends or reuses a recording window ends its recording first: the file is closed, the
// slot empty and the mark gone.
void TestRecording::windowOperationsEndRecording()
{
    QFETCH(QString, how);
    QFETCH(bool, told);
    RecordingSite site;
    ACSMainControl* pPage = site.Page();
    QRealPlayCtrl* pGrid = site.Grid();
    pGrid->ClickToolBarButton(0, 0);
    QTRY_VERIFY(site.Recording(0));
    QCOMPARE(pGrid->LocalRecState(0), 1);
    QCOMPARE(site.Notes(), QStringList{kStart});
    QSignalSpy spyStop(pPage, SIGNAL(SignalStopRecord(int)));
    // Answers any message box an operation raises, so none is left waiting for an operator.
    // cleanup() takes the hook away again.
    LumGUI::LumMessageBox::SetAnswerHook([](const QString&, const QString&, int) { return 0x400; });
    if (how == "tool-bar record")
        pGrid->ClickToolBarButton(0, 0);
    else if (how == "tool-bar record, device unreadable") {
        // A recording stops whatever became of its device.
        site.Devices()->SetFailGetDeviceInfo(site.DeviceID(), true);
        pGrid->ClickToolBarButton(0, 0);
    } else if (how == "menu record")
        pPage->OnVideoWndMenuAction(0, 5);
    else if (how == "tool-bar close")
        pGrid->ClickToolBarButton(0, 6);
    else if (how == "menu close")
        pPage->OnVideoWndMenuAction(0, 1);
    else if (how == "main stream")
        pPage->OnVideoWndMenuAction(0, 7);
    else if (how == "assist stream")
        pPage->OnVideoWndMenuAction(0, 8);
    else if (how == "page turn")
        pPage->OnChangeCurrentWndPage(1);
    else if (how == "click on the page shown")
        pPage->GetSliceBar()->ClickPage(pPage->GetSliceBar()->CurrentPage());
    else if (how == "video opened into it")
        pPage->OpenVideoInWnd(ChannelOf(site.DeviceID(), 2).c_str(), 0);
    else if (how == "split change")
        pPage->OnNormalSplit(9);
    else if (how == "custom split")
        pPage->OnCustomSplit(101);
    else if (how == "close all")
        pPage->OnVideoWndMenuAction(0, 2);
    else
        QFAIL(qPrintable(how));
    // Checked without waiting: each operation must have ended the recording by the time it
    // returns.
    QVERIFY(site.AllClosed());
    QCOMPARE(spyStop.count(), 1);
    QCOMPARE(spyStop.at(0).at(0).toInt(), 0);
    QCOMPARE(pGrid->LocalRecState(0), 0);
    QVERIFY(!site.Recording(0));
    const QStringList listFiles = site.Media()->record.WrittenFiles();
    QCOMPARE(listFiles.size(), 1);
    QVERIFY(QFileInfo(listFiles.first()).size() > 0);
    QCOMPARE(site.StopNotes(), told ? listFiles : QStringList());
    // One note is the start. Where the operator is told, the second is the stop, whose text the
    // line above compares with the written file.
    QCOMPARE(site.Notes().size(), told ? 2 : 1);
}

void TestRecording::everyStoppedRecordNamed_data()
{
    QTest::addColumn<QString>("how");
    for (const char* szHow : {"page turn", "split change", "close all"})
        QTest::newRow(szHow) << szHow;
}

// An operation that ends several recordings names each file once.
void TestRecording::everyStoppedRecordNamed()
{
    QFETCH(QString, how);
    RecordingSite site;
    ACSMainControl* pPage = site.Page();
    QVERIFY(site.StartRecording(0));
    QVERIFY(site.StartRecording(1));
    LumGUI::LumMessageBox::SetAnswerHook([](const QString&, const QString&, int) { return 0x400; });
    if (how == "page turn")
        pPage->OnChangeCurrentWndPage(0);
    else if (how == "split change")
        pPage->OnNormalSplit(6);
    else
        pPage->OnVideoWndMenuAction(1, 2);
    QVERIFY(site.AllClosed());
    QStringList listFiles = site.Media()->record.WrittenFiles();
    QCOMPARE(listFiles.size(), 2);
    QStringList listNamed = site.StopNotes();
    // The order in which windows are stopped is not part of the rule, so both lists are sorted.
    // Equal lists mean that no file is left out or named twice.
    listFiles.sort();
    listNamed.sort();
    QCOMPARE(listNamed, listFiles);
    // Two starts and two stops.
    QCOMPARE(site.Notes().size(), 4);
}

void TestRecording::stopWhileReportWaits_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("toggle") << "toggle";
    QTest::newRow("stop window") << "stop";
    QTest::newRow("page destroyed") << "destroy";
}

// The stream's report is running while the GUI thread stops the record: closing the stream
// waits for that report, so the page must not hold anything the report needs.
void TestRecording::stopWhileReportWaits()
{
    QFETCH(QString, how);
    RecordingSite site;
    QVERIFY(site.StartRecording(0));
    const ACSMainControl::LocalRecordSlot stuSlot = site.Page()->RecordSlot(0);
    std::atomic<bool> bInReport{false};
    QSemaphore semStopped;
    // Status 7 marks the report posted by this test. The hook holds it on the component's thread
    // until the page stops the record, then sends it on into the page while the GUI thread is
    // still busy stopping. A lock held by the page across the close would leave both threads
    // waiting for each other, and the watchdog would end the run.
    site.Media()->realStream.SetReportHook([&](int iStatus, int iHandle) {
        if (iStatus == 7 && iHandle == stuSlot.iStreamHandle) {
            bInReport = true;
            // Goes on into the page once the GUI thread is inside its stop.
            semStopped.tryAcquire(1, 10000);
        }
    });
    site.Media()->record.SetStopHook([&](int iRecord) {
        if (iRecord == stuSlot.iRecordHandle)
            semStopped.release();
    });
    Watchdog watchdog(20, "stop while a report waits");
    site.Media()->realStream.PostReport(7, stuSlot.iStreamHandle);
    QTRY_VERIFY(bInReport);
    if (how == "toggle")
        site.Page()->ToggleLocalRecord(0);
    else if (how == "stop")
        site.Page()->StopWndLocalRecord(0);
    else
        site.Fixture().DestroyPage();
    QCOMPARE(site.Media()->realStream.OpenStreamCount(), 0);
    QCOMPARE(site.Media()->record.OpenRecordCount(), 0);
    site.Media()->realStream.WaitForReports();
    QCoreApplication::processEvents();
    // The slots can be asked only while there is a page. After its destruction the two counts
    // above have to do.
    if (site.Fixture().Page())
        QVERIFY(site.AllClosed());
}

void TestRecording::snapshot()
{
    RecordingSite site;
    Sim::SimPicAccessCtrl* pPictures = site.Media()->PicAccessCtrl();
    QVERIFY(pPictures);
    site.Page()->CaptureWindow(2); // empty window
    QVERIFY(pPictures->WrittenFiles().isEmpty());
    // The picture format is a setting of the whole process. It is changed for this one capture and
    // set to JPG straight after, ahead of the first check that could leave the test early.
    QSystem::GetInstance()->iSnapPicFormat = Vexa::PIC_FORMAT_BMP;
    site.Page()->CaptureWindow(1);
    QSystem::GetInstance()->iSnapPicFormat = Vexa::PIC_FORMAT_JPG;
    // The whole list is compared, so it also shows that the empty window 2 made no call.
    QCOMPARE(
        pPictures->Calls(),
        QStringList{QStringLiteral("CaptureSingle(\"Gate\",\"7$1$0$2\",\"Yard Camera\",%1,0,1)")
                        .arg(site.PlayPort(1))});
    QCOMPARE(pPictures->windowFlags(), Qt::Dialog | Qt::FramelessWindowHint);
    // The same flags as a number: Dialog is 0x3 and FramelessWindowHint 0x800.
    QCOMPARE(int(pPictures->windowFlags()), 0x803);
    QCOMPARE(pPictures->WrittenFiles().size(), 1);
    const QImage picture(pPictures->WrittenFiles().first(), "BMP");
    QCOMPARE(picture.size(), QSize(640, 360));
    const QList<LumGUI::LumMessageNotify::Entry> listNotes =
        LumGUI::LumSingleton<LumGUI::LumMessageNotify>::Instance()->Entries();
    QVERIFY(!listNotes.isEmpty());
    // The notifier is one object for the whole process and may hold entries from earlier tests, so
    // only the last one is looked at.
    QCOMPARE(listNotes.last().strText, pPictures->WrittenFiles().first());
}

void TestRecording::soundAndTalk_data()
{
    QTest::addColumn<int>("selected");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QStringList>("calls");
    QTest::addColumn<QString>("after");
    // before/after: the selected window's sound 1, sound 2 and talk, as "000".
    QTest::newRow("sound on") << 1 << "000"
                              << "audio0" << QStringList{"OpenAudioByIndex(1,1,0,false)"} << "100";
    // Starting from "110" shows that the two sounds are independent: switching off the first must
    // leave the second on, which gives "010".
    QTest::newRow("sound off") << 1 << "110"
                               << "audio0" << QStringList{"OpenAudioByIndex(1,0,0,false)"} << "010";
    QTest::newRow("second channel on")
        << 1 << "100"
        << "audio1" << QStringList{"OpenAudioByIndex(1,1,1,false)"} << "110";
    QTest::newRow("second channel off")
        << 1 << "010"
        << "audio1" << QStringList{"OpenAudioByIndex(1,0,1,false)"} << "000";
    QTest::newRow("unknown channel") << 1 << "000"
                                     << "audio2" << QStringList{} << "000";
    QTest::newRow("sound, empty window") << 2 << "000"
                                         << "audio0" << QStringList{} << "000";
    QTest::newRow("sound, none selected") << -1 << "000"
                                          << "audio0" << QStringList{} << "000";
    QTest::newRow("talk on") << 1 << "100"
                             << "talk" << QStringList{"OpenSoundTalk(1,true,true,false)"} << "101";
    QTest::newRow("talk off") << 1 << "001"
                              << "talk" << QStringList{"OpenSoundTalk(1,false,true,false)"}
                              << "000";
    QTest::newRow("talk, none selected") << -1 << "000"
                                         << "talk" << QStringList{} << "000";
}

void TestRecording::soundAndTalk()
{
    QFETCH(int, selected);
    QFETCH(QString, before);
    QFETCH(QString, action);
    QFETCH(QStringList, calls);
    QFETCH(QString, after);
    RecordingSite site;
    QRealPlayCtrl* pGrid = site.Grid();
    const auto stateOf = [pGrid](int iWnd) {
        Play_Wnd_Info stuInfo;
        pGrid->GetWndInfoByIndex(iWnd, stuInfo);
        return QStringLiteral("%1%2%3").arg(stuInfo.bAudio).arg(stuInfo.bAudio2).arg(stuInfo.bTalk);
    };
    // With nothing selected, window 1 is prepared and read back instead, to show that a window
    // that plays but is not selected stays as it was.
    const int iWnd = selected < 0 ? 1 : selected;
    pGrid->OpenAudioByIndex(iWnd, before.at(0) == '1', 0, false);
    pGrid->OpenAudioByIndex(iWnd, before.at(1) == '1', 1, false);
    pGrid->OpenSoundTalk(iWnd, before.at(2) == '1', true, false);
    pGrid->SetSelectWndByIndex(selected);
    // Setting up the "before" state used the same grid calls the test looks for, so they are
    // cleared just ahead of the action.
    pGrid->ClearCalls();
    if (action == "talk")
        site.Page()->ToggleTalk();
    else
        site.Page()->ToggleAudio(action.right(1).toInt());
    QStringList listCalls;
    for (const QString& strCall : pGrid->Calls()) {
        if (strCall.startsWith("OpenAudio") || strCall.startsWith("OpenSoundTalk"))
            listCalls.append(strCall);
    }
    QCOMPARE(listCalls, calls);
    QCOMPARE(stateOf(iWnd), after);
    Play_Wnd_Info stuSelected;
    // The action must not change the selection. A result other than 0 is read as no window
    // selected and compared as -1.
    QCOMPARE(pGrid->GetSelectedWndInfo(stuSelected) == 0 ? stuSelected.iWndIndex : -1, selected);
}

// Supplies main() with the application object and event loop that the page and the waits rely on.
// The include below it is needed because the Q_OBJECT class is defined in this source file and not
// in a header.
QTEST_MAIN(TestRecording)
#include "tst_recording.moc"

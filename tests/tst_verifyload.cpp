#include "ACSMainControl/ACSMainControl.h"
#include "ACSMainControl/EventRecords.h"
#include "ConsoleFixture.h"
#include "PopupFixture.h"

#include <QMap>
#include <QPushButton>
#include <QSet>
#include <QtTest>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

// Load on the verification flow: requests from host threads faster than anyone answers them,
// the operator's script run inside the pop-up's modal runs. Each well-formed request must end
// exactly once, opened at its own door or reported with its own card and time.
class TestVerifyLoad : public QObject
{
    Q_OBJECT

private slots:
    void burst();
    void steady();
};

namespace {

constexpr int64_t k_iFirstDevice = 3001;
constexpr int k_iDevices = 25; // two doors each
constexpr qint64 k_iBaseUtc = 1768478400;

QByteArray LoadSite()
{
    QByteArray json = R"({ "devices": [)";
    for (int i = 0; i < k_iDevices; ++i) {
        json += QStringLiteral(R"(%1{ "id": %2, "name": "Gate%3", "type": 12, "online": true,
            "doors": [ { "no": 1, "name": "In" }, { "no": 2, "name": "Out" } ] })")
                    .arg(i == 0 ? "" : ",")
                    .arg(k_iFirstDevice + i)
                    .arg(i)
                    .toUtf8();
    }
    json += "] }";
    return json;
}

QString CardOf(int n)
{
    return QStringLiteral("C%1").arg(n, 7, 10, QLatin1Char('0'));
}

// A host thread handing alarm events to the alarm-event manager's listeners in order.
class HostSender
{
public:
    HostSender() : m_thread([this] { Run(); }) {}
    ~HostSender()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_bStop = true;
        }
        m_cv.notify_all();
        m_thread.join();
    }
    void Post(const AlarmEvent_t& stuEvent)
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_deque.push_back(stuEvent);
        }
        m_cv.notify_all();
    }

private:
    void Run()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        while (true) {
            m_cv.wait(lock, [this] { return m_bStop || !m_deque.empty(); });
            if (m_deque.empty())
                return;
            const AlarmEvent_t stuEvent = m_deque.front();
            m_deque.pop_front();
            lock.unlock();
            Sim::SimVerifyRequests::Send(stuEvent);
            lock.lock();
        }
    }
    std::mutex m_mutex;
    std::condition_variable m_cv;
    std::deque<AlarmEvent_t> m_deque;
    bool m_bStop = false;
    std::thread m_thread;
};

// What ended, by card: opens sent and ignores reported.
struct Ledger_t
{
    QMap<QString, int> mapOpened;
    QMap<QString, int> mapReported;
    QMap<QString, QString> mapReportedDoor;
    QList<QPair<int64_t, int>> listOpenedDoors;
    int Ended() const
    {
        int n = 0;
        for (int i : mapOpened)
            n += i;
        for (int i : mapReported)
            n += i;
        return n;
    }
};

// Runs fnStep again and again from fresh single-shot timers, so that it also runs inside
// whatever modal loop a step starts or the pop-up runs.
class Driver : public QObject
{
public:
    explicit Driver(std::function<void()> fnStep) : m_fnStep(std::move(fnStep)) {}
    void Start() { Schedule(); }
    void Stop() { m_bStop = true; }

private:
    void Schedule()
    {
        QTimer::singleShot(1, this, [this] {
            if (m_bStop)
                return;
            Schedule();
            m_fnStep();
        });
    }
    std::function<void()> m_fnStep;
    bool m_bStop = false;
};

} // namespace

void TestVerifyLoad::burst()
{
    ConsoleFixture console(LoadSite());
    ACSMainControl* pPage = console.BuildPage();
    QPointer<EventLinkVideo> pPopup = pPage->GetEventLinkVideo();
    QVERIFY(pPopup);
    qint64 iNowMs = 0;
    pPopup->SetClock([&iNowMs] { return iNowMs; });
    Ledger_t ledger;
    connect(pPopup, &EventLinkVideo::SignalRemoteIgnoreRequest, this,
            [&ledger](const LinkEventInfo_t& stuInfo) {
                ++ledger.mapReported[stuInfo.strCardNo];
                ledger.mapReportedDoor[stuInfo.strCardNo] = stuInfo.strDoorName;
            });
    bool bCancelNext = false;
    LumGUI::LumMessageBox::SetBoxHook([&bCancelNext](LumGUI::LumMessageBox*) {
        const bool bCancel = bCancelNext;
        bCancelNext = false;
        return bCancel ? LumGUI::LumMessageBox::BUTTON_CANCEL : LumGUI::LumMessageBox::BUTTON_OK;
    });

    // 500 requests over 50 doors from two host threads: every tenth (n % 10 == 3) malformed,
    // every tenth (n % 10 == 7) followed by the device's end notice right after it.
    constexpr int k_iRequests = 500;
    QSet<QString> setWellFormed;
    std::vector<AlarmEvent_t> vecEvents[2];
    for (int n = 0; n < k_iRequests; ++n) {
        Sim::SimVerifyRequest_t stuRequest;
        stuRequest.iDeviceID = k_iFirstDevice + (n % 50) / 2;
        stuRequest.iNo = 1 + n % 2;
        stuRequest.strCardNo = CardOf(n).toStdString();
        stuRequest.nUtcTime = k_iBaseUtc + n;
        if (n % 10 == 3) {
            stuRequest.strSourceID = n % 20 == 3
                                         ? QStringLiteral("%1$1$0").arg(stuRequest.iDeviceID)
                                         : QStringLiteral("%1$1$0$1$9").arg(stuRequest.iDeviceID);
        } else {
            setWellFormed.insert(CardOf(n));
        }
        const AlarmEvent_t stuEvent = Sim::SimVerifyRequests::MakeRequest(stuRequest);
        vecEvents[n % 2].push_back(stuEvent);
        if (n % 10 == 7)
            vecEvents[n % 2].push_back(Sim::SimVerifyRequests::MakeEndNotice(stuEvent));
    }
    std::atomic<int> iHostsDone{0};
    std::thread hostA([&] {
        for (const AlarmEvent_t& stuEvent : vecEvents[0])
            Sim::SimVerifyRequests::Send(stuEvent);
        ++iHostsDone;
    });
    std::thread hostB([&] {
        for (const AlarmEvent_t& stuEvent : vecEvents[1])
            Sim::SimVerifyRequests::Send(stuEvent);
        ++iHostsDone;
    });

    // The operator: every fifth entry shown is opened (the first of them cancelled once, then
    // ignored), the others ignored; the close button once, after 200 answers.
    int iShown = 0;
    bool bClosed = false;
    bool bCancelled = false;
    Driver driver([&] {
        if (!pPopup || !pPopup->isVisible() || !pPopup->Queue().Shown())
            return;
        const LinkEventInfo_t stuInfo = pPopup->Queue().Shown()->stuInfo;
        ++iShown;
        if (iShown == 200 && !bClosed) {
            bClosed = true;
            pPopup->GetCloseButton()->click();
            return;
        }
        if (iShown % 5 != 0) {
            pPopup->findChild<QPushButton*>("m_btnOk")->click();
            return;
        }
        if (!bCancelled) {
            bCancelled = true;
            bCancelNext = true;
            pPopup->findChild<QPushButton*>("m_btnOpen")->click();
            // Nothing changed: the same entry is answered on the next step.
            QCOMPARE(pPopup->Queue().Shown()->stuInfo.strCardNo, stuInfo.strCardNo);
            return;
        }
        const int iOpensBefore = console.Site()->LogicManager()->Calls().filter("OpenDoor(").size();
        pPopup->findChild<QPushButton*>("m_btnOpen")->click();
        if (console.Site()->LogicManager()->Calls().filter("OpenDoor(").size() > iOpensBefore) {
            ++ledger.mapOpened[stuInfo.strCardNo];
            ledger.listOpenedDoors.append({stuInfo.iUniqueID, stuInfo.iNo});
        }
    });
    driver.Start();
    const bool bFinished = RunUnderWatchdog(
        [&] {
            return iHostsDone.load() == 2 && ledger.Ended() >= setWellFormed.size() &&
                   !pPopup->isVisible();
        },
        120000);
    driver.Stop();
    hostA.join();
    hostB.join();
    LumGUI::LumMessageBox::SetBoxHook(nullptr);
    QVERIFY(bFinished);
    QVERIFY(bClosed && bCancelled);

    // Each well-formed request ended once; malformed ones left nothing.
    QCOMPARE(ledger.Ended(), setWellFormed.size());
    QSet<QString> setEnded;
    for (auto it = ledger.mapOpened.cbegin(); it != ledger.mapOpened.cend(); ++it) {
        QCOMPARE(it.value(), 1);
        setEnded.insert(it.key());
    }
    for (auto it = ledger.mapReported.cbegin(); it != ledger.mapReported.cend(); ++it) {
        QCOMPARE(it.value(), 1);
        QVERIFY2(!setEnded.contains(it.key()), qPrintable(it.key()));
        setEnded.insert(it.key());
    }
    QCOMPARE(setEnded, setWellFormed);
    QVERIFY(!ledger.mapOpened.isEmpty());

    // One OpenDoor per opened request, at that request's own door.
    QStringList listExpected;
    for (const auto& door : ledger.listOpenedDoors)
        listExpected << QStringLiteral("OpenDoor(%1,%2)").arg(door.first).arg(door.second);
    QStringList listOpens = console.Site()->LogicManager()->Calls().filter("OpenDoor(");
    listExpected.sort();
    listOpens.sort();
    QCOMPARE(listOpens, listExpected);

    // One failure record per report, with the request's card, door and time.
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            QCoreApplication::sendPostedEvents();
            pPage->OnUpdateACSDataDB();
            int n = 0;
            for (const AcsEventDbRecord_t& stuRecord :
                 console.Site()->LogicManager()->SavedRecords())
                n += stuRecord.iEventType == ACS_EVENT_REMOTE_VERIFY_FAILED ? 1 : 0;
            return n >= ledger.mapReported.size();
        }(),
        30000);
    QMap<QString, int> mapRecords;
    for (const AcsEventDbRecord_t& stuRecord : console.Site()->LogicManager()->SavedRecords()) {
        if (stuRecord.iEventType != ACS_EVENT_REMOTE_VERIFY_FAILED)
            continue;
        const QString strCard = QString::fromStdString(stuRecord.strCardNo);
        ++mapRecords[strCard];
        QVERIFY2(ledger.mapReported.contains(strCard), qPrintable(strCard));
        const int n = strCard.mid(1).toInt();
        QCOMPARE(QString::fromStdString(stuRecord.strDeviceTime),
                 EventRecords::LocalTimeText(k_iBaseUtc + n + 15));
        QCOMPARE(stuRecord.iUniqueID, int64_t(k_iFirstDevice + (n % 50) / 2));
        QCOMPARE(stuRecord.iNo, 1 + n % 2);
    }
    QCOMPARE(mapRecords.size(), ledger.mapReported.size());
    for (int iCount : mapRecords)
        QCOMPARE(iCount, 1);
    qInfo("verify_burst: %d well-formed of %d, %d opened, %d reported with their records",
          int(setWellFormed.size()), k_iRequests, int(ledger.mapOpened.size()),
          int(ledger.mapReported.size()));
}

void TestVerifyLoad::steady()
{
    PopupFixture fixture;
    EventLinkVideo* pPopup = fixture.m_pPopup;
    QMap<QString, int> mapReported;
    connect(pPopup, &EventLinkVideo::SignalRemoteIgnoreRequest, this,
            [&mapReported](const LinkEventInfo_t& stuInfo) { ++mapReported[stuInfo.strCardNo]; });
    int iEnded = 0;
    connect(pPopup, &EventLinkVideo::SignalRemoteIgnoreRequest, this, [&iEnded] { ++iEnded; });

    // 20 requests a second for 60 s on the test clock, one every 50 ms from a host thread; the
    // countdown ticks each second; the close button at 30 s.
    constexpr int k_iRate = 20;
    constexpr int k_iSteps = 60 * k_iRate;
    HostSender sender;
    int iStep = 0;
    int iMaxWaiting = 0;
    int iWaitingAtClose = 0;
    bool bClosed = false;
    int iEndedRuns = 0;
    connect(pPopup, &QDialog::finished, this, [&] { iEndedRuns += bClosed ? 1 : 0; });
    bool bFinalClose = false;
    Driver driver([&] {
        if (iStep >= k_iSteps) {
            // The rest closed at the end, from inside the modal run.
            if (!bFinalClose && iEnded + pPopup->Queue().WaitingCount() >= k_iSteps) {
                bFinalClose = true;
                iMaxWaiting = std::max(iMaxWaiting, pPopup->Queue().WaitingCount());
                pPopup->OnClose();
            }
            return;
        }
        // One request at a time: the next only once the pop-up has taken the last.
        if (iEnded + fixture.m_pPopup->Queue().WaitingCount() < iStep)
            return;
        iMaxWaiting = std::max(iMaxWaiting, pPopup->Queue().WaitingCount());
        fixture.m_iNowMs = qint64(iStep) * 1000 / k_iRate;
        if (iStep > 0 && iStep % k_iRate == 0)
            pPopup->CountdownTick();
        if (iStep == 30 * k_iRate && !bClosed) {
            bClosed = true;
            QVERIFY(pPopup->isVisible());
            iWaitingAtClose = pPopup->Queue().WaitingCount();
            pPopup->GetCloseButton()->click();
        }
        Sim::SimVerifyRequest_t stuRequest = PopupFixture::Request(1 + iStep % 2);
        stuRequest.strCardNo = CardOf(iStep).toStdString();
        sender.Post(Sim::SimVerifyRequests::MakeRequest(stuRequest));
        ++iStep;
    });
    driver.Start();
    const bool bFinished = RunUnderWatchdog(
        [&] { return iStep >= k_iSteps && iEnded + pPopup->Queue().WaitingCount() >= k_iSteps; },
        120000);
    driver.Stop();
    QVERIFY(bFinished);
    QVERIFY(bClosed);
    // The close ended its modal run with everything that waited then.
    QVERIFY(iWaitingAtClose > 100);
    QVERIFY(iEndedRuns >= 1);
    QVERIFY2(iMaxWaiting <= k_iRate * VerifyQueue::k_iCountdownSecs,
             qPrintable(QString::number(iMaxWaiting)));
    // Every request reported exactly once.
    QCOMPARE(iEnded, k_iSteps);
    QCOMPARE(mapReported.size(), k_iSteps);
    for (int iCount : mapReported)
        QCOMPARE(iCount, 1);
    qInfo("verify_steady: %d requests, at most %d waiting", k_iSteps, iMaxWaiting);
}

QTEST_MAIN(TestVerifyLoad)
#include "tst_verifyload.moc"

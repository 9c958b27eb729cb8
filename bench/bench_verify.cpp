// Remote-verification requests against plain Qt doing the least the same requests need:
//  verify_intake   1,000 requests sent on a host thread through the alarm-event manager until
//                  each is an entry of the pop-up with its person looked up, against queuing the
//                  same requests to a plain slot that makes the same user-database and device
//                  look-ups and appends the result to a QVector;
//  verify_backlog  1,000 entries waiting while 15 s pass on the test clock, until every one is
//                  reported ignored to a receiver over a queued connection and the pop-up has
//                  closed, against emitting the same 1,000 reports in a loop over that same
//                  connection.
//
// Both sides run in turns, the side going first swapped every pair, after one unmeasured run
// each; figures are medians. --short (or PELMORA_BENCH_SHORT=1) runs each once with a tenth of
// the requests; its figures mean nothing.
#include "BenchUtil.h"
#include "EventBench.h"

#include "ACSMainControl/AcsEventPayload.h"
#include "ACSMainControl/EventRecords.h"
#include "ACSMainControl/eventpopup/EventLinkVideo.h"
#include "KorvLogic/IDeviceManager.h"
#include "KorvModel/ACSUserDataManager.h"
#include "SysCommon/AlarmEventManager.h"
#include "UICommonMdl/QCommon.h"
#include "hostservices/HostManagerTable.h"
#include "shell/HostManagers.h"
#include "sim/SimACSLogicManager.h"
#include "sim/SimDeviceManager.h"
#include "sim/SimSite.h"
#include "sim/SimUserDataManager.h"
#include "sim/SimVerifyRequests.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <QVector>
#include <cstdio>
#include <functional>
#include <memory>
#include <thread>

using Bench::Figure_t;
using Bench::Interleave;
using Bench::IsShortMode;

namespace {

constexpr int k_iDevices = 10;
constexpr int k_iDoors = 4;
constexpr int k_iPersons = 100;

// Ten access controllers of four doors, each door with a camera, and a hundred persons.
QByteArray BenchSite()
{
    QByteArray json = R"({ "devices": [)";
    for (int i = 0; i < k_iDevices; ++i) {
        json += QStringLiteral(R"(%1{ "id": %2, "name": "Gate%3", "type": 12, "online": true,
            "doors": [ { "no": 1, "name": "D1" }, { "no": 2, "name": "D2" },
                       { "no": 3, "name": "D3" }, { "no": 4, "name": "D4" } ] })")
                    .arg(i == 0 ? "" : ",")
                    .arg(100 + i)
                    .arg(i)
                    .toUtf8();
    }
    json += R"(, { "id": 900, "name": "Cam", "type": 1, "online": true,
                  "videoChannels": [ { "no": 1, "name": "Cam1" } ] } ], "persons": [)";
    for (int i = 0; i < k_iPersons; ++i) {
        json += QStringLiteral(R"(%1{ "id": "P%2", "name": "Person %2", "department": "",
            "phone": "555-%2", "cards": ["CA%3"] })")
                    .arg(i == 0 ? "" : ",")
                    .arg(i, 4, 10, QLatin1Char('0'))
                    .arg(i, 6, 10, QLatin1Char('0'))
                    .toUtf8();
    }
    json += "] }";
    return json;
}

std::vector<AlarmEvent_t> MakeRequests(int nRequests)
{
    std::vector<AlarmEvent_t> vecEvents;
    for (int n = 0; n < nRequests; ++n) {
        Sim::SimVerifyRequest_t stuRequest;
        stuRequest.iDeviceID = 100 + (n / k_iDoors) % k_iDevices;
        stuRequest.iNo = 1 + n % k_iDoors;
        const int iPerson = n % k_iPersons;
        // Every third request carries the user ID alone.
        if (n % 3 == 2)
            stuRequest.strUserID =
                QStringLiteral("P%1").arg(iPerson, 4, 10, QLatin1Char('0')).toStdString();
        else
            stuRequest.strCardNo =
                QStringLiteral("CA%1").arg(iPerson, 6, 10, QLatin1Char('0')).toStdString();
        stuRequest.nUtcTime = 1768478400 + n;
        vecEvents.push_back(Sim::SimVerifyRequests::MakeRequest(stuRequest));
    }
    return vecEvents;
}

// Runs the event loop until fnDone; fnDone is asked from a timer, so it is also asked inside a
// modal run the pop-up starts meanwhile.
void RunUntil(const std::function<bool()>& fnDone)
{
    QEventLoop loop;
    QTimer timer;
    timer.setInterval(0);
    QObject::connect(&timer, &QTimer::timeout, &loop, [&] {
        if (fnDone()) {
            timer.stop();
            loop.quit();
        }
    });
    timer.start();
    loop.exec();
}

// The baseline's entry: what the look-ups give.
struct PlainEntry_t
{
    QString strDoorName;
    QString strTime;
    QString strCard;
    QString strName;
    QString strDepartment;
    QString strCamera;
    bool bCameraOnline = false;
};

// The same look-ups the pop-up makes for a request, into a QVector.
class PlainReceiver : public QObject
{
    Q_OBJECT
public:
    QVector<PlainEntry_t> vecEntries;
public slots:
    void OnEvent(AlarmEvent_t stuEvent)
    {
        KorvLogic::IDeviceManager* pDevices = g_HostManagerTable.m_pDeviceManager;
        KorvModel::ACSUserDataManager* pUsers = g_HostManagerTable.m_pACSUserDataManager;
        const QStringList listParts = stuEvent.strSourceID.split(QLatin1Char('$'));
        const int64_t iDevice = listParts.value(0).toLongLong();
        const int iNo = listParts.value(3).toInt();
        if (pDevices->GetDeviceType(iDevice) != DEVICE_TYPE_ACS)
            return;
        pDevices->SetDeviceFlag(iDevice, 1);
        PlainEntry_t stuEntry;
        int64_t iChannelID = 0;
        EventRecords::NameByUniqueID(pDevices, iNo, iDevice, iChannelID, stuEntry.strDoorName,
                                     false);
        stuEntry.strTime = EventRecords::LocalTimeText(
            static_cast<qint64>(static_cast<uint32_t>(stuEvent.nUtcTime)));
        AcsRawEventData_t stuRaw;
        AcsEventPayload::Decode(stuEvent.baRawData, stuRaw);
        QString strUserID;
        QCommon::MultiCharToQString(stuRaw.szCardNo, stuEntry.strCard);
        QCommon::MultiCharToQString(stuRaw.szUserID, strUserID);
        uint32_t nCode = 0;
        if (!stuEntry.strCard.isEmpty())
            pUsers->GetPersonByID(stuEntry.strCard, nCode, stuEntry.strName);
        if (nCode == 0 && !strUserID.isEmpty())
            nCode = pUsers->GetPersonCode(strUserID);
        _PERSON stuPerson;
        if (nCode != 0 && pUsers->GetPersonByID(nCode, stuPerson)) {
            stuEntry.strName = stuPerson.strName;
            _DepartmentnodeInfo stuDep;
            pUsers->GetDepartmentByDepID(stuPerson.nDepartmentID, stuDep);
            stuEntry.strDepartment = pUsers->ChangeDepStuToString(stuDep);
        }
        stuEntry.strCamera = pUsers->GetUidByDoorid(stuEvent.strSourceID);
        if (!stuEntry.strCamera.isEmpty())
            stuEntry.bCameraOnline = pDevices->IsDeviceOnline(
                stuEntry.strCamera.section(QLatin1Char('$'), 0, 0).toLongLong());
        vecEntries.append(stuEntry);
    }
};

class ReportReceiver : public QObject
{
    Q_OBJECT
public:
    int nReports = 0;
    // The reports of the last run, when asked to keep them.
    bool bKeep = false;
    std::vector<LinkEventInfo_t> vecKept;
public slots:
    void OnReport(const LinkEventInfo_t& stuInfo)
    {
        ++nReports;
        if (bKeep)
            vecKept.push_back(stuInfo);
    }
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const bool bShort = IsShortMode(argc, argv);
    const int nRequests = bShort ? 100 : 1000;
    const int nRuns = bShort ? 1 : 7;
    RegisterLinkEventTypes();

    QString strError;
    std::unique_ptr<Sim::SimSite> pSite =
        Sim::SimSite::LoadJson(BenchSite(), "bench.json", &strError);
    if (!pSite) {
        std::fprintf(stderr, "bench_verify: %s\n", qPrintable(strError));
        return 1;
    }
    pSite->DeviceManager()->SetCallLogEnabled(false);
    pSite->LogicManager()->SetCallLogEnabled(false);
    pSite->UserDataManager()->SetCallLogEnabled(false);
    for (int i = 0; i < k_iDevices; ++i) {
        for (int iNo = 1; iNo <= k_iDoors; ++iNo)
            pSite->UserDataManager()->SetDoorCamera(
                Sim::SimVerifyRequests::DoorSourceID(100 + i, iNo), QStringLiteral("900$1$0$1"));
    }
    std::vector<LumPluginAPI::IAbstractResourceManager*> listManagers = pSite->ResourceManagers();
    FillHostManagerTable(&listManagers, g_HostManagerTable);

    auto pPopup = std::make_unique<EventLinkVideo>();
    pPopup->Init(AlarmEventManager::Instance(), AlarmSchemeManager::Instance());
    qint64 iNowMs = 0;
    pPopup->SetClock([&iNowMs] { return iNowMs; });
    const std::vector<AlarmEvent_t> vecEvents = MakeRequests(nRequests);
    const auto SendAll = [&vecEvents] {
        std::thread host([&vecEvents] {
            for (const AlarmEvent_t& stuEvent : vecEvents)
                Sim::SimVerifyRequests::Send(stuEvent);
        });
        return host;
    };

    // Intake: done when every request is an entry; the pop-up is then closed, unmeasured.
    const auto Intake = [&]() -> double {
        QElapsedTimer timer;
        timer.start();
        std::thread host = SendAll();
        double dMs = 0;
        RunUntil([&] {
            if (pPopup->Queue().WaitingCount() < nRequests)
                return false;
            if (dMs == 0)
                dMs = double(timer.nsecsElapsed()) / 1e6;
            pPopup->OnClose();
            return true;
        });
        host.join();
        return dMs;
    };
    Bench::PlainSender plainSender;
    PlainReceiver plainReceiver;
    QObject::connect(&plainSender, &Bench::PlainSender::SignalEvent, &plainReceiver,
                     &PlainReceiver::OnEvent, Qt::QueuedConnection);
    const auto PlainIntake = [&]() -> double {
        plainReceiver.vecEntries.clear();
        QElapsedTimer timer;
        timer.start();
        std::thread host([&] {
            for (const AlarmEvent_t& stuEvent : vecEvents)
                emit plainSender.SignalEvent(stuEvent);
        });
        RunUntil([&] { return plainReceiver.vecEntries.size() >= nRequests; });
        const double dMs = double(timer.nsecsElapsed()) / 1e6;
        host.join();
        return dMs;
    };
    const Figure_t stuIntake = Interleave(nRuns, Intake, PlainIntake);
    Bench::Print("verify_intake", stuIntake);

    // Backlog: the entries are taken in unmeasured, then 15 s pass on the test clock.
    ReportReceiver receiver;
    QObject::connect(pPopup.get(), &EventLinkVideo::SignalRemoteIgnoreRequest, &receiver,
                     &ReportReceiver::OnReport, Qt::QueuedConnection);
    const auto Backlog = [&]() -> double {
        iNowMs = 0;
        std::thread host = SendAll();
        QElapsedTimer timer;
        int iSecond = -1;
        // One loop for all of it: the pop-up's modal run starts inside it.
        RunUntil([&] {
            if (iSecond < 0) {
                if (pPopup->Queue().WaitingCount() < nRequests)
                    return false;
                receiver.nReports = 0;
                iSecond = 0;
                timer.start();
            }
            // The 15 s pass in one go, as on a busy machine: the figure is the backlog's, not
            // the countdown's painting.
            if (iSecond < VerifyQueue::k_iCountdownSecs) {
                for (; iSecond < VerifyQueue::k_iCountdownSecs; ++iSecond) {
                    iNowMs += 1000;
                    pPopup->CountdownTick();
                }
                return false;
            }
            return receiver.nReports >= nRequests && !pPopup->isVisible();
        });
        const double dMs = double(timer.nsecsElapsed()) / 1e6;
        host.join();
        return dMs;
    };
    // The baseline sends the very reports the pop-up sent, taken from one unmeasured run.
    receiver.bKeep = true;
    Backlog();
    receiver.bKeep = false;
    const std::vector<LinkEventInfo_t> vecReports = std::move(receiver.vecKept);
    const auto PlainBacklog = [&]() -> double {
        receiver.nReports = 0;
        QElapsedTimer timer;
        timer.start();
        for (const LinkEventInfo_t& stuInfo : vecReports) {
            emit pPopup->SignalRemoteIgnore(stuInfo.strDoorName);
            emit pPopup->SignalRemoteIgnoreRequest(stuInfo);
        }
        RunUntil([&] { return receiver.nReports >= int(vecReports.size()); });
        return double(timer.nsecsElapsed()) / 1e6;
    };
    const Figure_t stuBacklog = Interleave(nRuns, Backlog, PlainBacklog);
    Bench::Print("verify_backlog", stuBacklog);

    pPopup.reset();
    g_HostManagerTable = HostManagerTable();
    return 0;
}

#include "bench_verify.moc"

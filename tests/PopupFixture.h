#pragma once

#include "ACSMainControl/eventpopup/EventLinkVideo.h"
#include "LumGUI/LumMessageBox.h"
#include "SiteFixture.h"
#include "hostservices/HostManagerTable.h"
#include "shell/HostManagers.h"
#include "sim/SimUserDataManager.h"
#include "sim/SimVerifyRequests.h"

#include <QApplication>
#include <QDialog>
#include <QObject>
#include <QStringList>
#include <QTimer>
#include <QVector>
#include <deque>
#include <functional>
#include <memory>

// One access controller (1001, doors 1 and 2), an online camera (2001) and an offline one
// (2002), two persons; the second holds two cards.
inline const QByteArray k_popupSite = R"({
  "devices": [
    { "id": 1001, "name": "Lobby", "type": 12, "online": true,
      "doors": [ { "no": 1, "name": "Main" }, { "no": 2, "name": "Side" } ] },
    { "id": 2001, "name": "Cam A", "type": 1, "online": true,
      "videoChannels": [ { "no": 1, "name": "Cam A1" } ] },
    { "id": 2002, "name": "Cam B", "type": 1, "online": false,
      "videoChannels": [ { "no": 1, "name": "Cam B1" } ] }
  ],
  "persons": [
    { "id": "P0001", "name": "Ann Lee", "department": "", "phone": "555-0101",
      "cards": ["A1B2C3D4"] },
    { "id": "P0002", "name": "Bob Ray", "department": "", "phone": "",
      "cards": ["B2C3D4E5", "C3D4E5F6"] }
  ]
})";

// Steps run one at a time from single-shot timers, inside whatever event loop runs: a modal
// pop-up, a confirmation box, the test's own waits. A step that is not ready returns false and
// is asked again later. The next run is scheduled before a step runs, so a step that opens a
// nested loop is followed by the next step inside that loop (a repeating timer would not fire
// again while its own step runs).
class ScriptRunner : public QObject
{
public:
    void Wait(std::function<bool()> fnReady) { m_dequeSteps.push_back(std::move(fnReady)); }
    void Do(std::function<void()> fnStep)
    {
        m_dequeSteps.push_back([fnStep] {
            fnStep();
            return true;
        });
    }
    void Start() { Schedule(); }
    bool Done() const { return m_dequeSteps.empty() && m_iRunning == 0; }

private:
    void Schedule()
    {
        QTimer::singleShot(5, this, [this] { RunOne(); });
    }
    void RunOne()
    {
        if (m_dequeSteps.empty()) {
            if (m_iRunning > 0)
                Schedule();
            return;
        }
        std::function<bool()> fnStep = std::move(m_dequeSteps.front());
        m_dequeSteps.pop_front();
        Schedule();
        ++m_iRunning;
        const bool bDone = fnStep();
        --m_iRunning;
        if (!bDone)
            m_dequeSteps.push_front(std::move(fnStep));
    }
    std::deque<std::function<bool()>> m_dequeSteps;
    int m_iRunning = 0;
};

// Runs the event loop until fnFinished, at most iWatchdogMs: past that every confirmation box
// is cancelled, every menu, pop-up and other dialog closed, so that no modal run outlives the
// test, and the answer is false.
inline bool RunUnderWatchdog(const std::function<bool()>& fnFinished, int iWatchdogMs = 20000)
{
    bool bTimedOut = false;
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [&bTimedOut] {
        bTimedOut = true;
        for (LumGUI::LumMessageBox* pBox : LumGUI::LumMessageBox::OpenBoxes())
            pBox->Click(LumGUI::LumMessageBox::BUTTON_CANCEL);
        while (QWidget* pMenu = QApplication::activePopupWidget())
            pMenu->close();
        for (QWidget* pWidget : QApplication::topLevelWidgets()) {
            if (auto* pPopup = qobject_cast<EventLinkVideo*>(pWidget))
                pPopup->OnClose();
            else if (auto* pDialog = qobject_cast<QDialog*>(pWidget))
                pDialog->reject();
        }
    });
    watchdog.start(iWatchdogMs);
    while (!bTimedOut && !fnFinished())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return !bTimedOut;
}

// The host table over a small site, a pop-up initialised on it with a test clock, and what it
// reported.
class PopupFixture
{
public:
    explicit PopupFixture(bool bBuildPopup = true) : m_site(k_popupSite)
    {
        FillHostManagerTable(&m_site.Managers(), g_HostManagerTable);
        if (bBuildPopup)
            Attach(new EventLinkVideo(nullptr), true);
    }
    ~PopupFixture()
    {
        delete m_pOwned.data();
        LumGUI::LumMessageBox::SetBoxHook(nullptr);
        g_HostManagerTable = HostManagerTable();
    }

    // Watches a pop-up (one a page made, or the fixture's own) and gives it the test clock.
    void Attach(EventLinkVideo* pPopup, bool bOwned)
    {
        m_pPopup = pPopup;
        if (bOwned) {
            m_pOwned = pPopup;
            pPopup->Init(AlarmEventManager::Instance(), AlarmSchemeManager::Instance());
        }
        pPopup->SetClock([this] { return m_iNowMs; });
        QObject::connect(pPopup, &EventLinkVideo::SignalRemoteIgnoreRequest, pPopup,
                         [this](const LinkEventInfo_t& stuInfo) { m_vecIgnored.append(stuInfo); });
        QObject::connect(pPopup, &EventLinkVideo::SignalRemoteIgnore, pPopup,
                         [this](const QString& strDoor) { m_listIgnoredDoors << strDoor; });
    }

    // Hands the request to the pop-up as the queued hand-over would.
    void Take(const Sim::SimVerifyRequest_t& stuRequest)
    {
        m_pPopup->OnDealWithEventOccur(Sim::SimVerifyRequests::MakeRequest(stuRequest));
    }
    static Sim::SimVerifyRequest_t Request(int iNo, const char* szCard = "A1B2C3D4")
    {
        Sim::SimVerifyRequest_t stuRequest;
        stuRequest.iDeviceID = 1001;
        stuRequest.iNo = iNo;
        stuRequest.strCardNo = szCard;
        return stuRequest;
    }
    // Seconds of countdown as its timer would run them.
    void Tick(int iSeconds)
    {
        for (int i = 0; i < iSeconds; ++i) {
            m_iNowMs += 1000;
            m_pPopup->CountdownTick();
        }
    }
    QRealPlayCtrl* Grid() const { return m_pPopup->findChild<QRealPlayCtrl*>("wgtRealPlayCtrl"); }
    template <typename T> T* Find(const char* szName) const
    {
        return m_pPopup->findChild<T*>(QString::fromLatin1(szName));
    }
    int OpenDoorCalls() const
    {
        int n = 0;
        for (const QString& strCall : m_site.LogicManager()->Calls())
            n += strCall.startsWith(QLatin1String("OpenDoor(")) ? 1 : 0;
        return n;
    }
    Sim::SimUserDataManager* Users() const { return m_site.Site()->UserDataManager(); }

    SiteFixture m_site;
    QPointer<EventLinkVideo> m_pPopup;
    QPointer<EventLinkVideo> m_pOwned;
    qint64 m_iNowMs = 0;
    QVector<LinkEventInfo_t> m_vecIgnored;
    QStringList m_listIgnoredDoors;
};

#pragma once

// What the event benchmarks share: the demo site with the page over it, the events they send,
// resident memory.

#include "ACSMainControl/ACSMainControl.h"
#include "KorvLogic/IACSLogicManager.h"
#include "SysCommon/AlarmEventManager.h"
#include "hostservices/HostManagerTable.h"
#include "shell/HostManagers.h"
#include "sim/SimACSLogicManager.h"
#include "sim/SimAlarmEvents.h"
#include "sim/SimDeviceManager.h"
#include "sim/SimSite.h"
#include "sim/SimUserDataManager.h"

#include <QDir>
#include <QStandardItemModel>
#include <cstdio>
#include <malloc.h>
#include <memory>
#include <unistd.h>
#include <vector>

Q_DECLARE_METATYPE(AlarmEvent_t)

namespace Bench {

// Resident memory once the allocator has handed back what it holds free, so that the figure is
// what the process keeps rather than the allocator's spare pages.
inline double ResidentMiB()
{
    malloc_trim(0);
    long nPages = 0, nResident = 0;
    if (FILE* pFile = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(pFile, "%ld %ld", &nPages, &nResident) != 2)
            nResident = 0;
        std::fclose(pFile);
    }
    return double(nResident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// The demo site, the page initialised over it, and access events of every family that make a
// line. The page's own door-state queries stay out of the figures.
class EventSite
{
public:
    bool Load(size_t nEvents, const char* szName)
    {
        qRegisterMetaType<AlarmEvent_t>("AlarmEvent_t");
        QString strError;
        m_pSite = Sim::SimSite::LoadFile(SitePath(), &strError);
        if (!m_pSite) {
            std::fprintf(stderr, "%s: %s\n", szName, qPrintable(strError));
            return false;
        }
        m_pSite->DeviceManager()->SetCallLogEnabled(false);
        m_pSite->LogicManager()->SetCallLogEnabled(false);
        m_pSite->UserDataManager()->SetCallLogEnabled(false);
        m_listManagers = m_pSite->ResourceManagers();
        FillHostManagerTable(&m_listManagers, g_HostManagerTable);
        m_pPage = std::make_unique<ACSMainControl>();
        m_pPage->Init(&m_listManagers);
        m_pSite->LogicManager()->DetachObserver(m_pPage.get());
        for (uint64_t n = 0; m_vecEvents.size() < nEvents; ++n) {
            const Sim::SimAccessEvent_t stuSim = m_pSite->AlarmEvents()->StreamEvent(n);
            if (stuSim.iStatus != 2)
                m_vecEvents.push_back(Sim::SimAlarmEvents::MakeEvent(stuSim));
        }
        return true;
    }
    ~EventSite()
    {
        m_pPage.reset();
        g_HostManagerTable = HostManagerTable();
    }

    ACSMainControl* Page() const { return m_pPage.get(); }
    Sim::SimACSLogicManager* Logic() const { return m_pSite->LogicManager(); }
    const std::vector<AlarmEvent_t>& Events() const { return m_vecEvents; }
    // Sends one event through the alarm-event manager, as the host's alarm thread does.
    void Dispatch(uint64_t n) const
    {
        AlarmEventManager::Instance()->DispatchEvent(m_vecEvents[n % m_vecEvents.size()]);
    }

private:
    static QString SitePath()
    {
        const QString strRoot = qEnvironmentVariable("PELMORA_SOURCE_DIR");
        const QString strRelative = QStringLiteral("sim/sites/demo.json");
        if (!strRoot.isEmpty() && QDir(strRoot).exists(strRelative))
            return QDir(strRoot).filePath(strRelative);
        return QStringLiteral("./") + strRelative;
    }

    std::unique_ptr<Sim::SimSite> m_pSite;
    std::vector<LumPluginAPI::IAbstractResourceManager*> m_listManagers;
    std::unique_ptr<ACSMainControl> m_pPage;
    std::vector<AlarmEvent_t> m_vecEvents;
};

// The baseline: the same events queued to the GUI thread into a 3-column model of 100 rows.
class PlainSender : public QObject
{
    Q_OBJECT
signals:
    void SignalEvent(AlarmEvent_t stuEvent);
};

class PlainReceiver : public QObject
{
    Q_OBJECT
public:
    PlainReceiver() : model(0, 3) {}
    QStandardItemModel model;
    uint64_t nTaken = 0;
public slots:
    void OnEvent(AlarmEvent_t stuEvent)
    {
        QList<QStandardItem*> listRow{
            new QStandardItem(stuEvent.dtEventTime.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"))),
            new QStandardItem(stuEvent.strSourceID),
            new QStandardItem(QString::number(stuEvent.iEventType))};
        model.insertRow(0, listRow);
        if (model.rowCount() > 100)
            model.removeRow(100);
        ++nTaken;
    }
};

} // namespace Bench

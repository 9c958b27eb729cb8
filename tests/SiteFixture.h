#pragma once

#include "KorvLogic/IKorvLogicObserver.h"
#include "LumPluginAPI/IAbstractResourceManager.h"
#include "sim/SimACSLogicManager.h"
#include "sim/SimDeviceManager.h"
#include "sim/SimSite.h"

#include <QByteArray>
#include <QDir>
#include <QString>
#include <QThread>
#include <QVector>
#include <QtGlobal>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

// A simulated site for a test: the demo site or inline JSON, with the manager list a host would
// hand the plug-in. A site that does not load stops the test program, naming the fault.
class SiteFixture
{
public:
    using ManagerList = std::vector<LumPluginAPI::IAbstractResourceManager*>;

    SiteFixture() { Load(Sim::SimSite::LoadFile(DemoSitePath(), &m_strError)); }
    explicit SiteFixture(const QByteArray& json,
                         const QString& strName = QStringLiteral("inline.json"))
    {
        Load(Sim::SimSite::LoadJson(json, strName, &m_strError));
    }

    // $PELMORA_SOURCE_DIR/sim/sites/demo.json, else ./sim/sites/demo.json.
    static QString DemoSitePath()
    {
        const QString strRoot = qEnvironmentVariable("PELMORA_SOURCE_DIR");
        const QString strRelative = QStringLiteral("sim/sites/demo.json");
        if (!strRoot.isEmpty() && QDir(strRoot).exists(strRelative))
            return QDir(strRoot).filePath(strRelative);
        return QStringLiteral("./") + strRelative;
    }

    Sim::SimSite* Site() const { return m_pSite.get(); }
    Sim::SimDeviceManager* DeviceManager() const { return m_pSite->DeviceManager(); }
    Sim::SimACSLogicManager* LogicManager() const { return m_pSite->LogicManager(); }
    ManagerList& Managers() { return m_listManagers; }

private:
    void Load(std::unique_ptr<Sim::SimSite> pSite)
    {
        if (!pSite)
            qFatal("SiteFixture: %s", qPrintable(m_strError));
        m_pSite = std::move(pSite);
        m_listManagers = m_pSite->ResourceManagers();
    }

    QString m_strError;
    std::unique_ptr<Sim::SimSite> m_pSite;
    ManagerList m_listManagers;
};

// Keeps every logic message it is given, with the thread it came on; safe to read from the test
// thread while a service delivers. fnOnMessage, when set, runs inside the callback.
class RecordingObserver : public KorvLogic::IKorvLogicObserver
{
public:
    struct Received_t
    {
        LogicNotifyMsg_t stuMsg;
        bool bNotifyEvent = false;
        QThread* pThread = nullptr;
    };

    std::function<void(const LogicNotifyMsg_t&, bool bNotifyEvent)> fnOnMessage;

    int ProcessMessage(const LogicNotifyMsg_t& stuMsg) override { return Record(stuMsg, false); }
    int NotifyEvent(const LogicNotifyMsg_t& stuMsg) override { return Record(stuMsg, true); }

    QVector<Received_t> Received() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_vecReceived;
    }
    int Count() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_vecReceived.size();
    }
    // Messages of that code, in arrival order.
    QVector<LogicNotifyMsg_t> OfType(int iMsgType) const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        QVector<LogicNotifyMsg_t> vec;
        for (const Received_t& stuReceived : m_vecReceived) {
            if (stuReceived.stuMsg.iMsgType == iMsgType)
                vec.append(stuReceived.stuMsg);
        }
        return vec;
    }
    void Clear()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_vecReceived.clear();
    }

private:
    int Record(const LogicNotifyMsg_t& stuMsg, bool bNotifyEvent)
    {
        if (fnOnMessage)
            fnOnMessage(stuMsg, bNotifyEvent);
        std::lock_guard<std::mutex> lock(m_mutex);
        m_vecReceived.append({stuMsg, bNotifyEvent, QThread::currentThread()});
        return 0;
    }

    mutable std::mutex m_mutex;
    QVector<Received_t> m_vecReceived;
};

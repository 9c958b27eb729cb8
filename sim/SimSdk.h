#pragma once

#include "MirrSdk/IMirrSDKEntity.h"
#include "MirrSdk/ISdkModule.h"
#include "sim/Registry.h"
#include "sim/Worker.h"

#include <QByteArray>
#include <atomic>
#include <map>
#include <memory>

namespace Sim {

// One sub-module of the platform SDK: a callback list and the thread that calls it.
class SimSdkModule : public ISdkModule
{
public:
    explicit SimSdkModule(int iModuleID);
    ~SimSdkModule() override;

    // -1 for a null callback or a pair already registered.
    int RegisterMessageCallback(MirrSdkMessageCallback pCallback, void* pUser) override;
    // -1 when the pair is not registered. Waits for a running call of it on another thread.
    int UnregisterMessageCallback(MirrSdkMessageCallback pCallback, void* pUser) override;

    int ModuleID() const { return m_iModuleID; }
    int CallbackCount() const;
    int WaitingUnregisters() const;

    // Delivers the bytes, as a MirrSdkMsg_t*, to every registered callback from the module's
    // thread after the reply delay. Bytes shorter than the head are padded with zeros.
    void SendMessage(const QByteArray& bytes);
    // A message head of that type with the payload after it; uSize covers both.
    static QByteArray MakeMessage(int iMsgType, const QByteArray& payload = QByteArray());

    void SetReplyDelayMs(int iDelayMs);
    void Shutdown();

private:
    struct Callback_t
    {
        MirrSdkMessageCallback pCallback;
        void* pUser;
        bool operator==(const Callback_t& other) const
        {
            return pCallback == other.pCallback && pUser == other.pUser;
        }
    };

    const int m_iModuleID;
    Registry<Callback_t> m_callbacks;
    std::atomic<int> m_iDelayMs{20};
    Worker m_worker;
};

// The platform SDK entity; it has sub-modules 7 and 101.
class SimSdkEntity : public MirrSdk::IMirrSDKEntity
{
public:
    SimSdkEntity();
    ~SimSdkEntity() override;

    // Null for any module but 7 and 101.
    ISdkModule* GetSdkModule(int iModuleID) override;
    SimSdkModule* Module(int iModuleID) const;

    void SetReplyDelayMs(int iDelayMs);
    void Shutdown();

private:
    std::map<int, std::unique_ptr<SimSdkModule>> m_mapModules;
};

} // namespace Sim

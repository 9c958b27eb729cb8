#pragma once

#include "MirrSdk/IMirrSDKEntity.h"
#include "MirrSdk/ISdkModule.h"
#include "sim/Registry.h"
#include "sim/Worker.h"

#include <QByteArray>
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace Sim {

// How the simulated device answers a request for one user's face data (message 11074).
struct SimFaceAnswer_t
{
    enum Shape_e
    {
        WHOLE,
        SHORT,           // only the first uShortSize bytes are handed over, uSize says so
        NULL_DATA,       // nDataLen bytes announced, pData null
        NEGATIVE_LENGTH, // nDataLen -1
    };
    int iResult = 0;   // 0: success with the data below
    QByteArray data;   // Latin-1 text
    int iDelayMs = -1; // -1: the module's reply delay
    // The device goes offline just before it answers.
    bool bDeviceGoesOffline = false;
    Shape_e eShape = WHOLE;
    uint32_t uShortSize = 16; // at least the head
    // The user the answer names; empty: the one asked for.
    std::string strAnswerUserID;
};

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

    // Module 101 answers on its thread with message 11074, as SetFaceAnswer says for that device
    // and user; a pair without an answer set gets iResult 1. Other modules answer nothing (-1).
    int RequestFaceData(int64_t iUniqueID, std::string strUserID) override;
    void SetFaceAnswer(int64_t iUniqueID, const std::string& strUserID,
                       const SimFaceAnswer_t& stuAnswer);
    // Sends a message 11074 nobody asked for (a late or stray answer).
    void SendFaceAnswer(int64_t iUniqueID, const std::string& strUserID,
                        const SimFaceAnswer_t& stuAnswer);
    // The requests received, oldest first.
    std::vector<std::pair<int64_t, std::string>> FaceRequests() const;
    void ClearFaceRequests();
    // Called with the device on the module's thread when an answer takes it offline.
    void SetDeviceOfflineHook(std::function<void(int64_t)> fnHook);

    void SetReplyDelayMs(int iDelayMs);
    void Shutdown();

private:
    void DeliverFaceAnswer(int64_t iUniqueID, const std::string& strUserID,
                           const SimFaceAnswer_t& stuAnswer);
    void Deliver(const MirrSdkMsg_t* pMsg);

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
    mutable std::mutex m_mutexFaces;
    std::map<std::pair<int64_t, std::string>, SimFaceAnswer_t> m_mapFaceAnswers;
    std::vector<std::pair<int64_t, std::string>> m_vecFaceRequests;
    std::function<void(int64_t)> m_fnDeviceOffline;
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

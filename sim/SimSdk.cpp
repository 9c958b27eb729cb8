#include "sim/SimSdk.h"

#include "MirrSdk/FaceDataMsg.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

namespace Sim {

SimSdkModule::SimSdkModule(int iModuleID) : m_iModuleID(iModuleID) {}

SimSdkModule::~SimSdkModule()
{
    // Queued deliveries capture this, so the worker has to stop before the members go.
    Shutdown();
}

int SimSdkModule::RegisterMessageCallback(MirrSdkMessageCallback pCallback, void* pUser)
{
    if (!pCallback)
        return -1;
    return m_callbacks.Add({pCallback, pUser}) ? 0 : -1;
}

int SimSdkModule::UnregisterMessageCallback(MirrSdkMessageCallback pCallback, void* pUser)
{
    return m_callbacks.Remove({pCallback, pUser}) ? 0 : -1;
}

int SimSdkModule::CallbackCount() const
{
    return m_callbacks.Count();
}

int SimSdkModule::WaitingUnregisters() const
{
    return m_callbacks.WaitingRemovals();
}

void SimSdkModule::SendMessage(const QByteArray& bytes)
{
    // Whole 64-bit words keep the head aligned.
    const size_t nBytes = std::max<size_t>(static_cast<size_t>(bytes.size()), sizeof(MirrSdkMsg_t));
    auto pBuffer = std::make_shared<std::vector<uint64_t>>((nBytes + 7) / 8, 0);
    std::memcpy(pBuffer->data(), bytes.constData(), static_cast<size_t>(bytes.size()));
    m_worker.Post(m_iDelayMs.load(), [this, pBuffer] {
        Deliver(reinterpret_cast<const MirrSdkMsg_t*>(pBuffer->data()));
    });
}

void SimSdkModule::Deliver(const MirrSdkMsg_t* pMsg)
{
    m_callbacks.ForEach([&](const Callback_t& stuCallback) {
        stuCallback.pCallback(this, pMsg, stuCallback.pUser);
    });
}

int SimSdkModule::RequestFaceData(int64_t iUniqueID, std::string strUserID)
{
    if (m_iModuleID != 101)
        return -1;
    SimFaceAnswer_t stuAnswer;
    stuAnswer.iResult = 1;
    {
        std::lock_guard<std::mutex> lock(m_mutexFaces);
        m_vecFaceRequests.emplace_back(iUniqueID, strUserID);
        const auto it = m_mapFaceAnswers.find({iUniqueID, strUserID});
        if (it != m_mapFaceAnswers.end())
            stuAnswer = it->second;
    }
    SendFaceAnswer(iUniqueID, strUserID, stuAnswer);
    return 0;
}

void SimSdkModule::SetFaceAnswer(int64_t iUniqueID, const std::string& strUserID,
                                 const SimFaceAnswer_t& stuAnswer)
{
    std::lock_guard<std::mutex> lock(m_mutexFaces);
    m_mapFaceAnswers[{iUniqueID, strUserID}] = stuAnswer;
}

void SimSdkModule::SendFaceAnswer(int64_t iUniqueID, const std::string& strUserID,
                                  const SimFaceAnswer_t& stuAnswer)
{
    const int iDelayMs = stuAnswer.iDelayMs >= 0 ? stuAnswer.iDelayMs : m_iDelayMs.load();
    m_worker.Post(iDelayMs, [this, iUniqueID, strUserID, stuAnswer] {
        DeliverFaceAnswer(iUniqueID, strUserID, stuAnswer);
    });
}

void SimSdkModule::DeliverFaceAnswer(int64_t iUniqueID, const std::string& strUserID,
                                     const SimFaceAnswer_t& stuAnswer)
{
    if (stuAnswer.bDeviceGoesOffline) {
        std::function<void(int64_t)> fnOffline;
        {
            std::lock_guard<std::mutex> lock(m_mutexFaces);
            fnOffline = m_fnDeviceOffline;
        }
        if (fnOffline)
            fnOffline(iUniqueID);
    }
    FaceDataMsg_t stuMsg;
    stuMsg.stuHead.uSize = sizeof(FaceDataMsg_t);
    stuMsg.stuHead.iMsgType = FaceDataMsg_t::k_iMsgType;
    stuMsg.iResult = stuAnswer.iResult;
    stuMsg.iUniqueID = iUniqueID;
    stuMsg.strUserID = stuAnswer.strAnswerUserID.empty() ? strUserID : stuAnswer.strAnswerUserID;
    if (stuAnswer.iResult == 0) {
        stuMsg.nDataLen = stuAnswer.data.size();
        stuMsg.pData = stuAnswer.data.isEmpty() ? nullptr : stuAnswer.data.constData();
    }
    switch (stuAnswer.eShape) {
    case SimFaceAnswer_t::WHOLE:
        break;
    case SimFaceAnswer_t::NULL_DATA:
        stuMsg.nDataLen = std::max(stuMsg.nDataLen, 1);
        stuMsg.pData = nullptr;
        break;
    case SimFaceAnswer_t::NEGATIVE_LENGTH:
        stuMsg.nDataLen = -1;
        break;
    case SimFaceAnswer_t::SHORT: {
        const uint32_t uSize = std::max<uint32_t>(
            std::min<uint32_t>(stuAnswer.uShortSize, sizeof(FaceDataMsg_t)), sizeof(MirrSdkMsg_t));
        stuMsg.stuHead.uSize = uSize;
        if (uSize < offsetof(FaceDataMsg_t, szReserved)) {
            // Only the bytes the size covers exist, so that a read past them is caught; the
            // user ID is not among them.
            char* pBytes = static_cast<char*>(::operator new(uSize, std::align_val_t(8)));
            std::memcpy(pBytes, static_cast<const void*>(&stuMsg), uSize);
            Deliver(reinterpret_cast<const MirrSdkMsg_t*>(pBytes));
            ::operator delete(pBytes, std::align_val_t(8));
            return;
        }
        break;
    }
    }
    Deliver(&stuMsg.stuHead);
}

std::vector<std::pair<int64_t, std::string>> SimSdkModule::FaceRequests() const
{
    std::lock_guard<std::mutex> lock(m_mutexFaces);
    return m_vecFaceRequests;
}

void SimSdkModule::ClearFaceRequests()
{
    std::lock_guard<std::mutex> lock(m_mutexFaces);
    m_vecFaceRequests.clear();
}

void SimSdkModule::SetDeviceOfflineHook(std::function<void(int64_t)> fnHook)
{
    std::lock_guard<std::mutex> lock(m_mutexFaces);
    m_fnDeviceOffline = std::move(fnHook);
}

QByteArray SimSdkModule::MakeMessage(int iMsgType, const QByteArray& payload)
{
    MirrSdkMsg_t stuHead;
    stuHead.uSize =
        static_cast<uint32_t>(sizeof(MirrSdkMsg_t) + static_cast<size_t>(payload.size()));
    stuHead.iMsgType = iMsgType;
    QByteArray bytes(reinterpret_cast<const char*>(&stuHead), sizeof(stuHead));
    bytes.append(payload);
    return bytes;
}

void SimSdkModule::SetReplyDelayMs(int iDelayMs)
{
    m_iDelayMs = iDelayMs;
}

void SimSdkModule::Shutdown()
{
    m_worker.Stop();
}

SimSdkEntity::SimSdkEntity()
{
    // The map is filled only here, which lets Module read it without a lock.
    for (int iModuleID : {7, 101})
        m_mapModules[iModuleID] = std::make_unique<SimSdkModule>(iModuleID);
}

SimSdkEntity::~SimSdkEntity()
{
    Shutdown();
}

ISdkModule* SimSdkEntity::GetSdkModule(int iModuleID)
{
    return Module(iModuleID);
}

SimSdkModule* SimSdkEntity::Module(int iModuleID) const
{
    const auto it = m_mapModules.find(iModuleID);
    return it == m_mapModules.end() ? nullptr : it->second.get();
}

void SimSdkEntity::SetReplyDelayMs(int iDelayMs)
{
    for (auto& pair : m_mapModules)
        pair.second->SetReplyDelayMs(iDelayMs);
}

void SimSdkEntity::Shutdown()
{
    // Runs again from the destructor, and each module then stops once more in its own, so stopping
    // must be repeatable.
    for (auto& pair : m_mapModules)
        pair.second->Shutdown();
}

} // namespace Sim

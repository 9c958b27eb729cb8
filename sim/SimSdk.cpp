/*
 * Imitates the SDK's message delivery. SendMessage copies the bytes and queues them on the
 * module's worker, which after the delay walks the callback registry and hands each callback a
 * pointer into that copy. The entity owns a fixed set of modules, and both its interface look-up
 * and its concrete one return the same objects, so a callback registered through one is reached by
 * a message sent through the other.
 */
#include "sim/SimSdk.h"

#include <cstring>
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
    // Rounds up to whole words: 21 bytes become (21 + 7) / 8 = 3 words, or 24 bytes, with the
    // unused tail zero. The queued task shares ownership of the buffer, so a callback may use the
    // message only during its call.
    auto pBuffer = std::make_shared<std::vector<uint64_t>>((nBytes + 7) / 8, 0);
    std::memcpy(pBuffer->data(), bytes.constData(), static_cast<size_t>(bytes.size()));
    // The delay is read here, so a later change does not affect messages already queued.
    m_worker.Post(m_iDelayMs.load(), [this, pBuffer] {
        const auto* pMsg = reinterpret_cast<const MirrSdkMsg_t*>(pBuffer->data());
        m_callbacks.ForEach([&](const Callback_t& stuCallback) {
            stuCallback.pCallback(this, pMsg, stuCallback.pUser);
        });
    });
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

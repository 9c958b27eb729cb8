#pragma once

#include "KorvLogic/IKorvLogicObserver.h"
#include "KorvLogic/LogicNotifyMsg.h"
#include "sim/Registry.h"
#include "sim/Worker.h"

#include <atomic>
#include <vector>

namespace Sim {

// The observers of one simulated logic service and the thread that sends them its messages.
class LogicNotifier
{
public:
    static constexpr int kDefaultDelayMs = 20;

    bool Attach(KorvLogic::IKorvLogicObserver* pObserver)
    {
        return pObserver && m_observers.Add(pObserver);
    }
    bool Detach(KorvLogic::IKorvLogicObserver* pObserver) { return m_observers.Remove(pObserver); }
    int Count() const { return m_observers.Count(); }
    int WaitingRemovals() const { return m_observers.WaitingRemovals(); }

    // Sent to every observer attached when the delay has passed.
    void Post(const LogicNotifyMsg_t& stuMsg, bool bNotifyEvent)
    {
        PostAfter(m_iDelayMs.load(), stuMsg, bNotifyEvent);
    }

    // As Post, after iDelayMs instead of the service's delay.
    void PostAfter(int iDelayMs, const LogicNotifyMsg_t& stuMsg, bool bNotifyEvent)
    {
        m_worker.Post(iDelayMs, [this, stuMsg, bNotifyEvent] {
            m_observers.ForEach([&](KorvLogic::IKorvLogicObserver* pObserver) {
                if (bNotifyEvent)
                    pObserver->NotifyEvent(stuMsg);
                else
                    pObserver->ProcessMessage(stuMsg);
            });
        });
    }

    // As that many Posts in a row (iDelayMs < 0: the service's delay), in one task: a command
    // answered by two messages costs the service one hand-over.
    void PostAll(int iDelayMs, std::vector<LogicNotifyMsg_t> vecMsgs)
    {
        m_worker.Post(iDelayMs < 0 ? m_iDelayMs.load() : iDelayMs,
                      [this, vecMsgs = std::move(vecMsgs)] {
                          for (const LogicNotifyMsg_t& stuMsg : vecMsgs) {
                              m_observers.ForEach([&](KorvLogic::IKorvLogicObserver* pObserver) {
                                  pObserver->ProcessMessage(stuMsg);
                              });
                          }
                      });
    }

    void SetDelayMs(int iDelayMs) { m_iDelayMs = iDelayMs; }
    void Shutdown() { m_worker.Stop(); }

    static LogicNotifyMsg_t Message(int iMsgType, int64_t iID, int iNo = 0, int iResult = 0,
                                    int iState = 0)
    {
        LogicNotifyMsg_t stuMsg;
        stuMsg.iMsgType = iMsgType;
        stuMsg.iID = iID;
        stuMsg.iNo = iNo;
        stuMsg.iResult = iResult;
        stuMsg.iState = iState;
        return stuMsg;
    }

private:
    Registry<KorvLogic::IKorvLogicObserver*> m_observers;
    std::atomic<int> m_iDelayMs{kDefaultDelayMs};
    // Declared last so that it stops before the observer list goes.
    Worker m_worker;
};

} // namespace Sim

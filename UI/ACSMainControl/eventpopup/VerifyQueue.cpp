#include "ACSMainControl/eventpopup/VerifyQueue.h"

#include <algorithm>
#include <utility>

VerifyQueue::VerifyQueue(Clock fnClock) : m_fnClock(std::move(fnClock)) {}

VerifyQueue::Outcomes_t VerifyQueue::Admit(const LinkEventInfo_t& stuInfo,
                                           const LinkLayout_t* pLayout)
{
    Entry_t stuEntry;
    stuEntry.iID = m_iNextID++;
    stuEntry.stuInfo = stuInfo;
    stuEntry.iArrivalMs = m_fnClock();
    if (pLayout)
        stuEntry.pLayout = std::make_shared<const LinkLayout_t>(*pLayout);
    Outcomes_t vecOut;
    LapseOutwaited(vecOut);
    m_dequeWaiting.push_back(std::move(stuEntry));
    if (!m_bShowing)
        Advance(vecOut);
    return vecOut;
}

VerifyQueue::Outcomes_t VerifyQueue::Tick()
{
    Outcomes_t vecOut;
    if (!m_bShowing)
        return vecOut;
    if (--m_iCountdown <= 0)
        EndShown(REPORT, vecOut);
    else
        LapseOutwaited(vecOut);
    return vecOut;
}

VerifyQueue::Outcomes_t VerifyQueue::Ignore()
{
    Outcomes_t vecOut;
    if (m_bShowing)
        EndShown(REPORT, vecOut);
    return vecOut;
}

VerifyQueue::Outcomes_t VerifyQueue::FinishOpen(uint64_t iID, bool bSent)
{
    Outcomes_t vecOut;
    if (iID != 0 && iID == ShownID())
        EndShown(bSent ? OPENED : REPORT, vecOut);
    return vecOut;
}

VerifyQueue::Outcomes_t VerifyQueue::DismissAll()
{
    Outcomes_t vecOut;
    const bool bWasShowing = m_bShowing;
    vecOut.reserve(m_dequeWaiting.size() + 1);
    while (!m_dequeWaiting.empty()) {
        vecOut.push_back({REPORT, std::move(m_dequeWaiting.front())});
        m_dequeWaiting.pop_front();
    }
    m_bShowing = false;
    m_iCountdown = k_iCountdownSecs;
    if (bWasShowing)
        vecOut.push_back({HIDE, Entry_t()});
    return vecOut;
}

void VerifyQueue::EndShown(Outcome_e eKind, Outcomes_t& vecOut)
{
    vecOut.push_back({eKind, std::move(m_dequeWaiting.front())});
    m_dequeWaiting.pop_front();
    m_bShowing = false;
    Advance(vecOut);
    if (!m_bShowing)
        vecOut.push_back({HIDE, Entry_t()});
}

void VerifyQueue::LapseOutwaited(Outcomes_t& vecOut)
{
    // The one on display is the oldest: when it has waited out its time, coming to the next
    // lapses the out-waited ones behind it too.
    if (m_bShowing &&
        m_fnClock() - m_dequeWaiting.front().iArrivalMs >= qint64(k_iCountdownSecs) * 1000)
        EndShown(REPORT, vecOut);
}

void VerifyQueue::Advance(Outcomes_t& vecOut)
{
    const qint64 iNow = m_fnClock();
    // Room for the out-waited ones, the first few in arrival order, and what follows them.
    const auto itFresh =
        std::find_if(m_dequeWaiting.begin(), m_dequeWaiting.end(), [iNow](const Entry_t& stuEntry) {
            return iNow - stuEntry.iArrivalMs < qint64(k_iCountdownSecs) * 1000;
        });
    vecOut.reserve(vecOut.size() + size_t(itFresh - m_dequeWaiting.begin()) + 2);
    while (!m_dequeWaiting.empty()) {
        const qint64 iWaitedSecs = (iNow - m_dequeWaiting.front().iArrivalMs) / 1000;
        if (iWaitedSecs >= k_iCountdownSecs) {
            vecOut.push_back({REPORT, std::move(m_dequeWaiting.front())});
            m_dequeWaiting.pop_front();
            continue;
        }
        m_bShowing = true;
        m_iCountdown = k_iCountdownSecs - static_cast<int>(std::max<qint64>(iWaitedSecs, 0));
        vecOut.push_back({SHOW, m_dequeWaiting.front()});
        return;
    }
    m_iCountdown = k_iCountdownSecs;
}

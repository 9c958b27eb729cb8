#pragma once

#include "ACSMainControl/eventpopup/LinkEventInfo.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

// The remote-verification requests waiting for an answer, without widgets: the first one is on
// display and counts down; every request ends exactly once, opened or reported ignored. The
// pop-up carries out the outcomes each call returns; tests drive the unit on their own clock.
class VerifyQueue
{
public:
    static constexpr int k_iCountdownSecs = 15;

    // Milliseconds on a monotonic clock.
    using Clock = std::function<qint64()>;
    explicit VerifyQueue(Clock fnClock);
    void SetClock(Clock fnClock) { m_fnClock = std::move(fnClock); }

    struct Entry_t
    {
        uint64_t iID = 0;
        LinkEventInfo_t stuInfo;
        qint64 iArrivalMs = 0;
        // The video layout of the request; none past the cap. Shared: entries are copied into
        // every outcome.
        std::shared_ptr<const LinkLayout_t> pLayout;
    };

    enum Outcome_e
    {
        SHOW,   // the entry comes up with Countdown() seconds left
        REPORT, // the entry ended without an open: report it ignored
        OPENED, // the entry ended with its door open sent
        HIDE,   // nothing is left to show
    };
    struct Outcome_t
    {
        Outcome_e eKind = HIDE;
        Entry_t stuEntry;
    };
    using Outcomes_t = std::vector<Outcome_t>;

    // Takes a request in; it comes up at once when nothing is shown.
    Outcomes_t Admit(const LinkEventInfo_t& stuInfo, const LinkLayout_t* pLayout);
    // One second of the countdown; at 0 the entry on display lapses.
    Outcomes_t Tick();
    // OK: the entry on display is ignored.
    Outcomes_t Ignore();
    // The end of a confirmed open of entry iID: sent or not. Nothing when that entry is no
    // longer on display (it lapsed or was dismissed meanwhile).
    Outcomes_t FinishOpen(uint64_t iID, bool bSent);
    // Closing: every waiting request, the one on display first, is reported ignored.
    Outcomes_t DismissAll();

    const Entry_t* Shown() const { return m_bShowing ? &m_dequeWaiting.front() : nullptr; }
    uint64_t ShownID() const { return m_bShowing ? m_dequeWaiting.front().iID : 0; }
    int Countdown() const { return m_iCountdown; }
    int WaitingCount() const { return static_cast<int>(m_dequeWaiting.size()); }

private:
    // Brings the next entry up, lapsing those that waited out their time.
    void Advance(Outcomes_t& vecOut);
    // Lapses every entry that has waited out its time, between the countdown's seconds too, so
    // that the backlog stays within what 15 s of requests make.
    void LapseOutwaited(Outcomes_t& vecOut);
    void EndShown(Outcome_e eKind, Outcomes_t& vecOut);

    Clock m_fnClock;
    std::deque<Entry_t> m_dequeWaiting;
    bool m_bShowing = false;
    int m_iCountdown = k_iCountdownSecs;
    uint64_t m_iNextID = 1;
};

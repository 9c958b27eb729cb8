#include "ACSMainControl/ACSMainControl.h"

#include <QElapsedTimer>
#include <QThread>
#include <algorithm>
#include <limits>

namespace {

// How long one delivery runs before it lets timers and painting have their turn; it looks at
// the clock every so many records, so that a slow machine still takes a fair share per turn.
constexpr qint64 k_iSliceNs = 2 * 1000 * 1000;
constexpr int k_nSliceStep = 128;

} // namespace

// The page's own slots for lines, door states and open states are fed through one ordered
// queue: a host thread sending thousands of them posts one delivery per burst instead of one
// copied call each. Outside receivers of the signals are connected as before.

void ACSMainControl::ConnectHandOver()
{
    connect(
        this, &ACSMainControl::SignalLoadDoorEventInfo, this,
        [this](EventListInfo_t& stuLine) {
            HandOver_t stuRecord;
            stuRecord.eKind = HandOver_t::LINE;
            stuRecord.stuLine = stuLine;
            HandOver(std::move(stuRecord));
        },
        Qt::DirectConnection);
    connect(
        this, &ACSMainControl::SignalSetDoorStateResult, this,
        [this](int iNo, int64_t iUniqueID, bool bScroll, DoorType_e eType) {
            HandOver_t stuRecord;
            stuRecord.eKind = HandOver_t::DOOR_STATE;
            stuRecord.iNo = iNo;
            stuRecord.iUniqueID = iUniqueID;
            stuRecord.bFlag = bScroll;
            stuRecord.eType = eType;
            HandOver(std::move(stuRecord));
        },
        Qt::DirectConnection);
    connect(
        this, &ACSMainControl::SignalOpenStatusChanged, this,
        [this](int64_t iUniqueID, bool bOpen) {
            // Sent on the GUI thread it is taken at once, as an automatic connection would.
            if (QThread::currentThread() == thread()) {
                OnOpenStatusChanged(iUniqueID, bOpen);
                return;
            }
            HandOver_t stuRecord;
            stuRecord.eKind = HandOver_t::OPEN_STATUS;
            stuRecord.iUniqueID = iUniqueID;
            stuRecord.bFlag = bOpen;
            HandOver(std::move(stuRecord));
        },
        Qt::DirectConnection);
}

void ACSMainControl::HandOver(HandOver_t&& stuRecord)
{
    // On the GUI thread each record keeps its own place among the events posted there.
    const bool bOwnPlace = QThread::currentThread() == thread();
    bool bPost = false;
    {
        kest::DLockGuard lock(m_mutexHandOver);
        m_queueHandOver.push_back(std::move(stuRecord));
        const quint64 iEnd = ++m_iHandedOver;
        if (m_bHandOverOpen && !bOwnPlace) {
            m_dequeHandOverBatches.back().iEnd = iEnd;
        } else {
            HandOverBatch_t stuBatch;
            stuBatch.iEnd = iEnd;
            stuBatch.iClosed = m_iHandOverClosed;
            stuBatch.bMayPause = !bOwnPlace;
            m_dequeHandOverBatches.push_back(stuBatch);
            m_bHandOverOpen = !bOwnPlace;
            bPost = true;
        }
    }
    if (bPost)
        QMetaObject::invokeMethod(this, &ACSMainControl::DrainHandOver, Qt::QueuedConnection);
}

void ACSMainControl::CloseHandOverBatch()
{
    kest::DLockGuard lock(m_mutexHandOver);
    m_bHandOverOpen = false;
    ++m_iHandOverClosed;
}

bool ACSMainControl::TakeHandOver(quint64 iEnd, HandOver_t& stuRecord)
{
    kest::DLockGuard lock(m_mutexHandOver);
    if (m_iDelivered >= iEnd || m_queueHandOver.empty())
        return false;
    stuRecord = m_queueHandOver.take_front();
    ++m_iDelivered;
    return true;
}

void ACSMainControl::DrainHandOver()
{
    HandOverBatch_t stuBatch;
    {
        kest::DLockGuard lock(m_mutexHandOver);
        if (m_dequeHandOverBatches.empty())
            return;
        stuBatch = m_dequeHandOverBatches.front();
        m_dequeHandOverBatches.pop_front();
        if (m_dequeHandOverBatches.empty())
            m_bHandOverOpen = false;
        // A paused delivery waits for the loop's next turn; it takes this batch as well.
        if (m_bHandOverResumePosted && MayWait(stuBatch)) {
            m_stuHandOverResume.iEnd = std::max(m_stuHandOverResume.iEnd, stuBatch.iEnd);
            return;
        }
    }
    DeliverHandOver(stuBatch);
}

void ACSMainControl::DeliverHandOver(const HandOverBatch_t& stuBatch)
{
    // One at a time from the front, so that a slot running the event loop keeps the order; a
    // batch already delivered by FinishHandOver finds nothing left.
    QElapsedTimer clock;
    clock.start();
    HandOver_t stuRecord;
    for (int n = 1; TakeHandOver(stuBatch.iEnd, stuRecord); ++n) {
        Deliver(stuRecord);
        if (n % k_nSliceStep == 0 && clock.nsecsElapsed() >= qMax(k_iSliceNs, 2 * m_iApplyNs) &&
            PauseHandOver(stuBatch))
            return;
    }
}

bool ACSMainControl::MayWait(const HandOverBatch_t& stuBatch) const
{
    // A closing since the batch was posted means an event behind it must see the whole batch
    // first.
    return stuBatch.bMayPause && stuBatch.iClosed == m_iHandOverClosed;
}

bool ACSMainControl::PauseHandOver(const HandOverBatch_t& stuBatch)
{
    bool bPost = false;
    {
        kest::DLockGuard lock(m_mutexHandOver);
        if (!MayWait(stuBatch) || m_iDelivered >= stuBatch.iEnd)
            return false;
        if (!m_bHandOverResumePosted) {
            m_bHandOverResumePosted = true;
            m_stuHandOverResume = stuBatch;
            bPost = true;
        }
        m_stuHandOverResume.iEnd = std::max(m_stuHandOverResume.iEnd, stuBatch.iEnd);
    }
    // Posted now, it comes after everything already queued for this turn of the loop.
    if (bPost)
        QMetaObject::invokeMethod(this, &ACSMainControl::ResumeHandOver, Qt::QueuedConnection);
    return true;
}

void ACSMainControl::ResumeHandOver()
{
    HandOverBatch_t stuBatch;
    {
        kest::DLockGuard lock(m_mutexHandOver);
        m_bHandOverResumePosted = false;
        stuBatch = m_stuHandOverResume;
    }
    DeliverHandOver(stuBatch);
}

void ACSMainControl::FinishHandOver()
{
    HandOver_t stuRecord;
    while (TakeHandOver(std::numeric_limits<quint64>::max(), stuRecord))
        Deliver(stuRecord);
}

size_t ACSMainControl::HandOverCapacity()
{
    kest::DLockGuard lock(m_mutexHandOver);
    return m_queueHandOver.capacity();
}

void ACSMainControl::Deliver(HandOver_t& stuRecord)
{
    switch (stuRecord.eKind) {
    case HandOver_t::LINE:
        OnLoadDoorEventInfo(stuRecord.stuLine);
        break;
    case HandOver_t::DOOR_STATE:
        OnSetDoorStateResult(stuRecord.iNo, stuRecord.iUniqueID, stuRecord.bFlag, stuRecord.eType);
        break;
    case HandOver_t::OPEN_STATUS:
        OnOpenStatusChanged(stuRecord.iUniqueID, stuRecord.bFlag);
        break;
    }
}

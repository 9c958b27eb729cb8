/*
 * Builds remote-verification events and hands them to SimAlarmEvents, one at a time for a caller
 * or as a stream from a paced thread. For each tick StreamRequest picks a door and a person from a
 * running number, MakeRequest turns them into an event and Send passes it on. Run also queues each
 * request for its end notice when one is wanted. Doors and persons are filled in the constructor
 * and only read afterwards, so the thread uses them without a lock.
 */
#include "sim/SimVerifyRequests.h"

#include "sim/SimAlarmEvents.h"

#include <chrono>
#include <deque>
#include <utility>

namespace Sim {

SimVerifyRequests::SimVerifyRequests(const SimSiteData_t& stuSite)
    : m_vecPersons(stuSite.vecPersons)
{
    for (const SimDevice_t& stuDevice : stuSite.vecDevices) {
        if (stuDevice.iType != 12)
            continue;
        for (const SimChannel_t& stuChannel : stuDevice.vecChannels) {
            if (stuChannel.iType == 6)
                m_vecDoors.push_back({stuDevice.iID, stuChannel.iNo});
        }
    }
}

SimVerifyRequests::~SimVerifyRequests()
{
    // The thread's function works on this object's members, so it is stopped before they are
    // destroyed.
    Stop();
}

QString SimVerifyRequests::DoorSourceID(int64_t iDeviceID, int iNo)
{
    return QStringLiteral("%1$1$0$%2").arg(iDeviceID).arg(iNo);
}

AlarmEvent_t SimVerifyRequests::MakeRequest(const SimVerifyRequest_t& stuRequest)
{
    SimAccessEvent_t stuEvent;
    stuEvent.iEventType = stuRequest.iEventType;
    stuEvent.iDeviceID = stuRequest.iDeviceID;
    stuEvent.iNo = stuRequest.iNo;
    stuEvent.iStatus = stuRequest.iStatus;
    stuEvent.strCardNo = stuRequest.strCardNo;
    stuEvent.strUserID = stuRequest.strUserID;
    stuEvent.nCardType = stuRequest.nCardType;
    stuEvent.nUtcTime = stuRequest.nUtcTime;
    AlarmEvent_t stuOut = SimAlarmEvents::MakeEvent(stuEvent);
    stuOut.strSourceID = stuRequest.strSourceID.isEmpty()
                             ? DoorSourceID(stuRequest.iDeviceID, stuRequest.iNo)
                             : stuRequest.strSourceID;
    // Same formula as DefaultChannelID with unit type 6: device 3, door 2 gives 3 * 1000 + 600 + 2
    // = 3602 and the event ID "3$6$0$3602".
    const int64_t iDoorChannel = stuRequest.iDeviceID * 1000 + 600 + stuRequest.iNo;
    stuOut.strEventID = QStringLiteral("%1$6$0$%2").arg(stuRequest.iDeviceID).arg(iDoorChannel);
    if (stuRequest.iPayloadBytes >= 0)
        stuOut.baRawData.truncate(stuRequest.iPayloadBytes);
    return stuOut;
}

AlarmEvent_t SimVerifyRequests::MakeEndNotice(const AlarmEvent_t& stuRequest)
{
    AlarmEvent_t stuOut = stuRequest;
    stuOut.iStatus = 2;
    stuOut.dtEventTime = QDateTime::currentDateTime();
    return stuOut;
}

void SimVerifyRequests::Send(const AlarmEvent_t& stuEvent)
{
    SimAlarmEvents::Send(stuEvent);
}

SimVerifyRequest_t SimVerifyRequests::StreamRequest(uint64_t n) const
{
    SimVerifyRequest_t stuRequest;
    if (m_vecDoors.empty())
        return stuRequest;
    // One number drives doors and persons: with 2 doors and 3 persons, n = 4 takes door index 0
    // and person index 1, by card as 4 % 3 is 1.
    const Door_t& stuDoor = m_vecDoors[n % m_vecDoors.size()];
    stuRequest.iDeviceID = stuDoor.iDeviceID;
    stuRequest.iNo = stuDoor.iNo;
    if (!m_vecPersons.empty()) {
        const SimPerson_t& stuPerson = m_vecPersons[n % m_vecPersons.size()];
        // Every third request carries the user ID alone.
        if (n % 3 == 2 || stuPerson.vecCardNos.empty())
            stuRequest.strUserID = stuPerson.strPersonID;
        else
            stuRequest.strCardNo = stuPerson.vecCardNos.front();
    }
    return stuRequest;
}

void SimVerifyRequests::Start(int iIntervalMs, int iEndAfterMs)
{
    // Stopping first keeps two Run loops from sharing m_thread. The stream begins again at request
    // 0, while m_nSent counts on.
    Stop();
    if (iIntervalMs <= 0)
        return;
    m_thread.Start([this, iIntervalMs, iEndAfterMs] { Run(iIntervalMs, iEndAfterMs); });
}

void SimVerifyRequests::Stop()
{
    m_thread.Stop();
}

void SimVerifyRequests::Run(int iIntervalMs, int iEndAfterMs)
{
    using Clock = std::chrono::steady_clock;
    // The delay is the same for every request of a run, so the queue is already ordered by due
    // time and its front is the next one due.
    std::deque<std::pair<Clock::time_point, AlarmEvent_t>> dequeEnds;
    auto tNext = Clock::now() + std::chrono::milliseconds(iIntervalMs);
    for (uint64_t n = 0;;) {
        const auto tWake = dequeEnds.empty() ? tNext : std::min(tNext, dequeEnds.front().first);
        if (!m_thread.WaitUntil(tWake))
            return;
        const auto tNow = Clock::now();
        while (!dequeEnds.empty() && dequeEnds.front().first <= tNow) {
            Send(MakeEndNotice(dequeEnds.front().second));
            dequeEnds.pop_front();
        }
        // Woken only for an end notice; the next request is not due yet.
        if (tNow < tNext)
            continue;
        const AlarmEvent_t stuRequest = MakeRequest(StreamRequest(n++));
        Send(stuRequest);
        ++m_nSent;
        if (iEndAfterMs >= 0)
            dequeEnds.emplace_back(tNow + std::chrono::milliseconds(iEndAfterMs), stuRequest);
        // Stepping from the planned time, not from now, keeps small delays from adding up.
        tNext += std::chrono::milliseconds(iIntervalMs);
    }
}

} // namespace Sim

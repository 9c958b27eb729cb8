#pragma once

#include "SysCommon/AlarmEventManager.h"
#include "sim/PacedThread.h"
#include "sim/SiteData.h"

#include <QString>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace Sim {

// One remote-verification request as a device sends it.
struct SimVerifyRequest_t
{
    int iEventType = 142;
    int64_t iDeviceID = 0;
    int iNo = 0;
    int iStatus = 0; // 2: the device's end notice of its request
    std::string strCardNo;
    std::string strUserID;
    uint32_t nCardType = 0;
    // Bytes of payload kept: -1 the whole payload, 0 none; a short one holds neither field.
    int iPayloadBytes = -1;
    // Replaces the source identifier ("<device>$1$0$<door>") when not empty, e.g. a malformed one.
    QString strSourceID;
    int64_t nUtcTime = 0; // 0: now
};

// The site's remote-verification requests: single ones for tests, and a thread that sends them
// now and then over the site's doors and persons, each followed by the device's end notice.
class SimVerifyRequests
{
public:
    explicit SimVerifyRequests(const SimSiteData_t& stuSite);
    ~SimVerifyRequests();
    SimVerifyRequests(const SimVerifyRequests&) = delete;
    SimVerifyRequests& operator=(const SimVerifyRequests&) = delete;

    // The source identifier of a door as the user database keys it: "<device>$1$0$<door>".
    static QString DoorSourceID(int64_t iDeviceID, int iNo);
    // strEventID is "<device>$6$0$<door channel id>".
    static AlarmEvent_t MakeRequest(const SimVerifyRequest_t& stuRequest);
    // The device's end notice of a request: the same source and identity, status 2. It
    // ends nothing on the client: the request is still answered or lapses there.
    static AlarmEvent_t MakeEndNotice(const AlarmEvent_t& stuRequest);
    // Hands the event to the alarm-event manager's listeners on the calling thread.
    static void Send(const AlarmEvent_t& stuEvent);

    // The n-th request of the stream: doors in turn, persons by card or user ID in turn.
    SimVerifyRequest_t StreamRequest(uint64_t n) const;
    // Starts (or re-paces) the thread at one request every iIntervalMs; the device sends each
    // one's end notice iEndAfterMs later (never when negative). An interval of 0 or less stops
    // it.
    void Start(int iIntervalMs, int iEndAfterMs = -1);
    void Stop();
    uint64_t SentCount() const { return m_nSent.load(); }

private:
    struct Door_t
    {
        int64_t iDeviceID = 0;
        int iNo = 0;
    };
    void Run(int iIntervalMs, int iEndAfterMs);

    std::vector<Door_t> m_vecDoors;
    std::vector<SimPerson_t> m_vecPersons;
    PacedThread m_thread;
    std::atomic<uint64_t> m_nSent{0};
};

} // namespace Sim

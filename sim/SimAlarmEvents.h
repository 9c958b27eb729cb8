#pragma once

#include "SysCommon/AlarmEventManager.h"
#include "sim/PacedThread.h"
#include "sim/SiteData.h"

#include <QByteArray>
#include <QString>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace Sim {

// One access event as a device reports it.
struct SimAccessEvent_t
{
    int iEventType = 0;
    int64_t iDeviceID = 0;
    int iUnitType = 6; // 6 door, 3 alarm input
    int iNo = 0;
    int iStatus = 0; // 2: the device has ended the event
    std::string strCardNo;
    std::string strReaderID;
    std::string strUserID; // UTF-8
    uint32_t nCardType = 0;
    float fTemperature = 0.0f;
    int32_t iTemperatureUnit = 0;
    QString strPicturePath;
    int64_t nUtcTime = 0; // 0: now
};

// The site's alarm-event thread: sends access events of every code family through the host's
// alarm-event manager at a chosen rate.
class SimAlarmEvents
{
public:
    // Size of the payload built: the fields read end at byte 0xF0.
    static constexpr int k_iPayloadSize = 0xF0;
    // Events in one round of the stream; every code family appears in each round.
    static constexpr int k_iRoundSize = 20;

    explicit SimAlarmEvents(const SimSiteData_t& stuSite);
    ~SimAlarmEvents();
    SimAlarmEvents(const SimAlarmEvents&) = delete;
    SimAlarmEvents& operator=(const SimAlarmEvents&) = delete;

    // The payload in the device's layout, little-endian; empty when a text does not fit its
    // 32-byte field with its terminator.
    static QByteArray BuildPayload(const SimAccessEvent_t& stuEvent);
    // "<device>$<unit type>$0$<number>"
    static QString SourceID(int64_t iDeviceID, int iUnitType, int iNo);
    static AlarmEvent_t MakeEvent(const SimAccessEvent_t& stuEvent);
    // Hands the event to the alarm-event manager's listeners on the calling thread.
    static void Send(const AlarmEvent_t& stuEvent);

    // The n-th event of the stream over the site's access devices and persons.
    SimAccessEvent_t StreamEvent(uint64_t n) const;

    // Starts (or re-paces) the thread; a rate of 0 or less stops it.
    void Start(int iEventsPerSecond);
    // Returns once the thread has ended; a running delivery finishes first.
    void Stop();
    bool IsRunning() const;
    uint64_t SentCount() const { return m_nSent.load(); }

private:
    struct Door_t
    {
        int64_t iDeviceID = 0;
        int iNo = 0;
    };

    void Run(int iEventsPerSecond);

    std::vector<Door_t> m_vecDoors;
    std::vector<Door_t> m_vecAlarmInputs;
    std::vector<std::vector<std::string>> m_vecPersonCards;
    std::vector<std::string> m_vecPersonIDs;

    PacedThread m_thread;
    std::atomic<uint64_t> m_nSent{0};
};

} // namespace Sim

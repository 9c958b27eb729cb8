/*
 * Generates a repeatable stream of access events and sends them at a steady rate through the
 * alarm-event manager. The constructor copies the doors, alarm inputs and persons it needs out of
 * the site data. StreamEvent() turns a sequence number into an event, MakeEvent() wraps that with
 * an id, a source id, times and a binary payload, and Send() dispatches it. Run() repeats these
 * steps on the paced thread until Stop().
 */
#include "sim/SimAlarmEvents.h"

#include <QDateTime>
#include <chrono>
#include <cstring>

namespace Sim {

namespace {

// Byte offsets into the payload. The last field starts at 0xEC and takes four bytes, so it ends
// exactly at the payload size of 0xF0.
constexpr int k_iCardTypeOffset = 0x1C;
constexpr int k_iCardNoOffset = 0x20;
constexpr int k_iReaderIDOffset = 0x80;
constexpr int k_iUserIDOffset = 0xA0;
constexpr int k_iTemperatureOffset = 0xE8;
constexpr int k_iTemperatureUnitOffset = 0xEC;
// Includes the terminating zero, so a text may have at most 31 bytes.
constexpr size_t k_nTextField = 32;

// Writes the lowest byte first whatever the host's byte order: 0x12345678 is stored as 78 56 34
// 12.
void PutU32(QByteArray& ba, int iOffset, uint32_t nValue)
{
    for (int i = 0; i < 4; ++i)
        ba[iOffset + i] = static_cast<char>((nValue >> (8 * i)) & 0xFF);
}

// Copies no terminator, so the buffer must be zero-filled beforehand. An embedded zero is refused
// because a reader of a zero-terminated field would see a shortened text.
bool PutText(QByteArray& ba, int iOffset, const std::string& str)
{
    if (str.size() >= k_nTextField || str.find('\0') != std::string::npos)
        return false;
    std::memcpy(ba.data() + iOffset, str.data(), str.size());
    return true;
}

} // namespace

// Takes what the stream needs by value, so the site data need not outlive this object. Devices of
// other types than 12 are skipped, and so are their channels.
SimAlarmEvents::SimAlarmEvents(const SimSiteData_t& stuSite)
{
    for (const SimDevice_t& stuDevice : stuSite.vecDevices) {
        if (stuDevice.iType != 12)
            continue;
        for (const SimChannel_t& stuChannel : stuDevice.vecChannels) {
            if (stuChannel.iType == 6)
                m_vecDoors.push_back({stuDevice.iID, stuChannel.iNo});
            else if (stuChannel.iType == 3)
                m_vecAlarmInputs.push_back({stuDevice.iID, stuChannel.iNo});
        }
    }
    for (const SimPerson_t& stuPerson : stuSite.vecPersons) {
        // The two vectors run in parallel: the same index means the same person, also when that
        // person has no card.
        m_vecPersonCards.push_back(stuPerson.vecCardNos);
        m_vecPersonIDs.push_back(stuPerson.strPersonID);
    }
}

SimAlarmEvents::~SimAlarmEvents()
{
    // The thread runs Run() on this object, so it must have ended before the members are
    // destroyed.
    Stop();
}

QByteArray SimAlarmEvents::BuildPayload(const SimAccessEvent_t& stuEvent)
{
    QByteArray ba(k_iPayloadSize, '\0');
    PutU32(ba, k_iCardTypeOffset, stuEvent.nCardType);
    if (!PutText(ba, k_iCardNoOffset, stuEvent.strCardNo) ||
        !PutText(ba, k_iReaderIDOffset, stuEvent.strReaderID) ||
        !PutText(ba, k_iUserIDOffset, stuEvent.strUserID))
        return QByteArray();
    // The float travels as its raw bits: 37.5 is 0x42160000 and is stored as 00 00 16 42.
    uint32_t nBits = 0;
    std::memcpy(&nBits, &stuEvent.fTemperature, sizeof(nBits));
    PutU32(ba, k_iTemperatureOffset, nBits);
    PutU32(ba, k_iTemperatureUnitOffset, static_cast<uint32_t>(stuEvent.iTemperatureUnit));
    return ba;
}

// Device 1001, unit type 6 and number 2 give "1001$6$0$2".
QString SimAlarmEvents::SourceID(int64_t iDeviceID, int iUnitType, int iNo)
{
    return QStringLiteral("%1$%2$0$%3").arg(iDeviceID).arg(iUnitType).arg(iNo);
}

AlarmEvent_t SimAlarmEvents::MakeEvent(const SimAccessEvent_t& stuEvent)
{
    // Shared by all callers in the process and atomic, so two threads never get the same event id.
    static std::atomic<uint64_t> s_nEventID{0};
    AlarmEvent_t stuOut;
    stuOut.strEventID = QStringLiteral("sim-%1").arg(++s_nEventID);
    stuOut.iEventType = stuEvent.iEventType;
    stuOut.strSourceID = SourceID(stuEvent.iDeviceID, stuEvent.iUnitType, stuEvent.iNo);
    stuOut.iStatus = stuEvent.iStatus;
    stuOut.strPicturePath = stuEvent.strPicturePath;
    stuOut.dtEventTime = QDateTime::currentDateTime();
    stuOut.nUtcTime =
        stuEvent.nUtcTime != 0 ? stuEvent.nUtcTime : stuOut.dtEventTime.toSecsSinceEpoch();
    stuOut.baRawData = BuildPayload(stuEvent);
    return stuOut;
}

void SimAlarmEvents::Send(const AlarmEvent_t& stuEvent)
{
    AlarmEventManager::Instance()->DispatchEvent(stuEvent);
}

// Depends on nothing but n and the lists copied in the constructor, so the same n gives the same
// event again. The position in a round of 20 picks the kind of event, and the round number varies
// the details. A site without doors yields a default event with type 0.
SimAccessEvent_t SimAlarmEvents::StreamEvent(uint64_t n) const
{
    SimAccessEvent_t stuEvent;
    if (m_vecDoors.empty())
        return stuEvent;
    const uint64_t nRound = n / k_iRoundSize;
    // Steps through the doors seven at a time: with five doors, n from 0 to 4 visits 0, 2, 4, 1,
    // 3.
    const Door_t& stuDoor = m_vecDoors[(n * 7) % m_vecDoors.size()];
    stuEvent.iDeviceID = stuDoor.iDeviceID;
    stuEvent.iNo = stuDoor.iNo;
    stuEvent.strReaderID = std::to_string(1 + (n % 2));
    const size_t nPersons = m_vecPersonIDs.size();
    // Three consecutive events share a person. Without persons the index stays 0 and is not used.
    const size_t iPerson = nPersons ? (n / 3) % nPersons : 0;
    const std::string strCard = nPersons && !m_vecPersonCards[iPerson].empty()
                                    ? m_vecPersonCards[iPerson].front()
                                    : std::string("C0FFEE01");
    const std::string strUserID = nPersons ? m_vecPersonIDs[iPerson] : std::string();
    switch (n % k_iRoundSize) {
    case 0:
        stuEvent.iEventType = 104;
        break;
    case 1:
        stuEvent.iEventType = 108;
        stuEvent.strCardNo = strCard;
        break;
    case 2:
        stuEvent.iEventType = 105;
        break;
    case 3: // a card nobody holds
        stuEvent.iEventType = 121;
        // Six digits follow the prefix: round 0 gives "9F100000", and the numbers repeat after
        // 900000 rounds.
        stuEvent.strCardNo = "9F" + std::to_string(100000 + nRound % 900000);
        break;
    case 4: // a face known by user ID alone
        stuEvent.iEventType = 147;
        stuEvent.strUserID = strUserID;
        break;
    case 5:
        stuEvent.iEventType = (nRound % 2) ? 122 : 120;
        stuEvent.strCardNo = strCard;
        break;
    case 6:
        stuEvent.iEventType = 107;
        stuEvent.strUserID = strUserID;
        break;
    case 7:
        stuEvent.iEventType = 181;
        // Runs from 37.5 to 38.4 in steps of 0.1 while the unit cycles through 0, 1 and 2. Round
        // 13 gives 37.8, unit 1 and, being odd, a card number.
        stuEvent.fTemperature = 37.5f + static_cast<float>(nRound % 10) / 10.0f;
        stuEvent.iTemperatureUnit = static_cast<int32_t>(nRound % 3);
        stuEvent.strCardNo = (nRound % 2) ? strCard : std::string();
        break;
    case 8:
        stuEvent.iEventType = 106;
        break;
    case 9:
        stuEvent.iEventType = 110;
        break;
    case 10:
        stuEvent.iEventType = 103;
        stuEvent.strCardNo = strCard;
        break;
    case 11:
        stuEvent.iEventType = 102;
        stuEvent.strCardNo = strCard;
        break;
    case 12:
        stuEvent.iEventType = 101;
        break;
    case 13: // an external alarm on an alarm input, else on the door's number
    case 14: {
        const bool bCut = n % k_iRoundSize == 14;
        stuEvent.iEventType = bCut ? 143 : 2;
        if (!m_vecAlarmInputs.empty()) {
            const Door_t& stuInput = m_vecAlarmInputs[nRound % m_vecAlarmInputs.size()];
            stuEvent.iDeviceID = stuInput.iDeviceID;
            stuEvent.iNo = stuInput.iNo;
        }
        stuEvent.iUnitType = 3;
        break;
    }
    case 15: // the cut line mended
        stuEvent.iEventType = 143;
        stuEvent.iStatus = 2;
        // Uses the same round number as position 14, so with alarm inputs present the end is
        // reported on the input whose line was cut.
        if (!m_vecAlarmInputs.empty()) {
            const Door_t& stuInput = m_vecAlarmInputs[nRound % m_vecAlarmInputs.size()];
            stuEvent.iDeviceID = stuInput.iDeviceID;
            stuEvent.iNo = stuInput.iNo;
        }
        stuEvent.iUnitType = 3;
        break;
    case 16:
        stuEvent.iEventType = 22;
        stuEvent.iStatus = (nRound % 2) ? 2 : 0;
        break;
    case 17:
        // Walks through 167 to 179, one code per round.
        stuEvent.iEventType = 167 + static_cast<int>(nRound % 13);
        break;
    case 18:
        stuEvent.iEventType = 131 + static_cast<int>(nRound % 10);
        stuEvent.strCardNo = strCard;
        break;
    // Reached by position 19 alone; the codes run from 154 to 159.
    default:
        stuEvent.iEventType = 154 + static_cast<int>(nRound % 6);
        stuEvent.strCardNo = strCard;
        stuEvent.strUserID = strUserID;
        break;
    }
    return stuEvent;
}

void SimAlarmEvents::Start(int iEventsPerSecond)
{
    // Ends a running stream first, which is how a new rate takes effect. The new stream begins
    // again at n = 0, while the sent counter carries on.
    Stop();
    if (iEventsPerSecond <= 0)
        return;
    m_thread.Start([this, iEventsPerSecond] { Run(iEventsPerSecond); });
}

void SimAlarmEvents::Stop()
{
    m_thread.Stop();
}

bool SimAlarmEvents::IsRunning() const
{
    return m_thread.IsActive();
}

void SimAlarmEvents::Run(int iEventsPerSecond)
{
    using Clock = std::chrono::steady_clock;
    const auto tStart = Clock::now();
    const auto tStep = std::chrono::nanoseconds(1000000000LL / iEventsPerSecond);
    for (uint64_t n = 0;; ++n) {
        // Each due time is computed from the start, not from the previous event, so slow
        // deliveries do not add up to a lower rate. At 4 events per second the step is 250 ms and
        // event 8 is due 2 s after the start.
        if (!m_thread.WaitUntil(tStart + tStep * static_cast<int64_t>(n)))
            return;
        Send(MakeEvent(StreamEvent(n)));
        ++m_nSent;
    }
}

} // namespace Sim

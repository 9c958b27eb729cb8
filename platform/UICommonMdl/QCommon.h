#pragma once

#include <QEvent>
#include <QString>
#include <QVector>
#include <cstdint>
#include <string>

class QObject;
namespace KorvLogic {
class IDeviceManager;
}

namespace QCommon {

// Reads a channel identifier "<device id>$<unit type>$<unit number>$<channel number>": 0 and
// both out-parameters set when it parses, -1 (out-parameters untouched) for a null string, a
// missing field or a number out of range. The device id keeps all 64 bits; text after the
// channel number is ignored.
int GetDevIdAndChannelId(const char* szChannelID, int64_t& iDeviceID, int& iChannelNo);

// Whether a channel identifier names a channel of the device; false when it does not parse.
bool IsCameraIDBelongsDevice(const char* szChannelID, int64_t iDeviceID);

// Seconds to add to a device's UTC time to get its local time; 0 unless the host set one.
int GetDeviceUTCTime(int64_t iDeviceID);
// Host side: the offset of a device's clock.
void SetDeviceUTCTime(int64_t iDeviceID, int iSeconds);

// Local multi-byte text to QString; a null pointer gives an empty string.
void MultiCharToQString(const char* szText, QString& strOut);

// A request to a host window (open a page, ...), delivered at once as a HostMessageEvent.
// -1 without a target, else 0.
int QtSendMessage(QObject* pTarget, int iMessage, int iParam1, int iParam2);

// Host side: every QtSendMessage call, null targets included, oldest first.
struct SentMessage_t
{
    const QObject* pTarget = nullptr;
    int iMessage = 0;
    int iParam1 = 0;
    int iParam2 = 0;
};
QVector<SentMessage_t> SentMessages();
void ClearSentMessages();

class HostMessageEvent : public QEvent
{
public:
    HostMessageEvent(int iMessage, int iParam1, int iParam2);
    static QEvent::Type EventType();

    const int m_iMessage;
    const int m_iParam1;
    const int m_iParam2;
};

// The names of a channel identifier's device and channel, read from the device manager the
// host runs; both left empty when the identifier does not parse or names nothing known.
void GetDeviceNameAndChannelName(const std::string& strChannelID, std::string& strDeviceName,
                                 std::string& strChannelName);
// The name of a device, and of one of its channels (unit type and number); empty for one the
// device manager does not know. The last argument is reserved (-1).
std::string GetDeviceName(int64_t iDeviceID);
std::string GetChannelName(int64_t iDeviceID, int iChannel, int iUnitType, int iReserved);
// Host side: the device manager those names come from (null: none).
void SetDeviceManager(KorvLogic::IDeviceManager* pDevices);

} // namespace QCommon

// The host's user-data folder, ending in "/"; person pictures lie under "Picture/PersonPic/".
QString QGetUserDataDirPath();
// How the host's settings place that folder.
void QSetUserDataDirPath(const QString& strPath);

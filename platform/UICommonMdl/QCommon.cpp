#include "UICommonMdl/QCommon.h"

#include "KorvLogic/IDevice.h"
#include "KorvLogic/IDeviceManager.h"

#include <QCoreApplication>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QObject>
#include <QString>

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <mutex>

namespace QCommon {

namespace {

// One signed decimal field, as %lld would read it (leading blanks allowed), but refusing
// overflow instead of leaving it undefined.
bool ReadNumber(const char*& p, long long& iValue)
{
    char* pEnd = nullptr;
    // strtoll reports overflow through errno but never clears it, so an ERANGE left from earlier
    // would reject a good number.
    errno = 0;
    const long long iRead = std::strtoll(p, &pEnd, 10);
    if (pEnd == p || errno == ERANGE)
        return false;
    iValue = iRead;
    p = pEnd;
    return true;
}

bool ReadSeparator(const char*& p)
{
    if (*p != '$')
        return false;
    ++p;
    return true;
}

bool IsInt(long long iValue)
{
    return iValue >= INT_MIN && iValue <= INT_MAX;
}

// "device$unit type$unit number$channel"; the last three must fit an int.
struct ChannelFields_t
{
    long long iDevice = 0;
    long long iUnitType = 0;
    long long iUnitNo = 0;
    long long iChannel = 0;
};

bool ReadChannelID(const char* szChannelID, ChannelFields_t& stuFields)
{
    if (!szChannelID)
        return false;
    const char* p = szChannelID;
    return ReadNumber(p, stuFields.iDevice) && ReadSeparator(p) &&
           ReadNumber(p, stuFields.iUnitType) && ReadSeparator(p) &&
           ReadNumber(p, stuFields.iUnitNo) && ReadSeparator(p) &&
           ReadNumber(p, stuFields.iChannel) && IsInt(stuFields.iUnitType) &&
           IsInt(stuFields.iUnitNo) && IsInt(stuFields.iChannel);
}

} // namespace

int GetDevIdAndChannelId(const char* szChannelID, int64_t& iDeviceID, int& iChannelNo)
{
    ChannelFields_t stuFields;
    if (!ReadChannelID(szChannelID, stuFields))
        return -1;
    iDeviceID = static_cast<int64_t>(stuFields.iDevice);
    iChannelNo = static_cast<int>(stuFields.iChannel);
    return 0;
}

bool IsCameraIDBelongsDevice(const char* szChannelID, int64_t iDeviceID)
{
    int64_t iDevice = 0;
    int iChannel = 0;
    return GetDevIdAndChannelId(szChannelID, iDevice, iChannel) == 0 && iDevice == iDeviceID;
}

namespace {

std::mutex g_mutexUtc;
QHash<qint64, int>& UtcOffsets()
{
    static QHash<qint64, int> s_map;
    return s_map;
}

} // namespace

int GetDeviceUTCTime(int64_t iDeviceID)
{
    std::lock_guard<std::mutex> lock(g_mutexUtc);
    return UtcOffsets().value(iDeviceID, 0);
}

void SetDeviceUTCTime(int64_t iDeviceID, int iSeconds)
{
    std::lock_guard<std::mutex> lock(g_mutexUtc);
    // Zero is what GetDeviceUTCTime gives for an absent device, so the entry is dropped instead of
    // stored.
    if (iSeconds == 0)
        UtcOffsets().remove(iDeviceID);
    else
        UtcOffsets().insert(iDeviceID, iSeconds);
}

void MultiCharToQString(const char* szText, QString& strOut)
{
    strOut = szText ? QString::fromLocal8Bit(szText) : QString();
}

namespace {

std::mutex g_mutexSent;

QVector<SentMessage_t>& SentLog()
{
    static QVector<SentMessage_t> s_vecSent;
    return s_vecSent;
}

} // namespace

QVector<SentMessage_t> SentMessages()
{
    std::lock_guard<std::mutex> lock(g_mutexSent);
    return SentLog();
}

void ClearSentMessages()
{
    std::lock_guard<std::mutex> lock(g_mutexSent);
    SentLog().clear();
}

int QtSendMessage(QObject* pTarget, int iMessage, int iParam1, int iParam2)
{
    {
        std::lock_guard<std::mutex> lock(g_mutexSent);
        SentLog().append({pTarget, iMessage, iParam1, iParam2});
    }
    if (!pTarget)
        return -1;
    HostMessageEvent event(iMessage, iParam1, iParam2);
    QCoreApplication::sendEvent(pTarget, &event);
    return 0;
}

HostMessageEvent::HostMessageEvent(int iMessage, int iParam1, int iParam2)
    : QEvent(EventType()), m_iMessage(iMessage), m_iParam1(iParam1), m_iParam2(iParam2)
{
}

QEvent::Type HostMessageEvent::EventType()
{
    // Registered once: a second registerEventType call would give another number, and receivers
    // comparing types would miss the event.
    static const QEvent::Type s_eType = static_cast<QEvent::Type>(QEvent::registerEventType());
    return s_eType;
}

namespace {

std::mutex g_mutexDevices;
KorvLogic::IDeviceManager* g_pDevices = nullptr;

} // namespace

void SetDeviceManager(KorvLogic::IDeviceManager* pDevices)
{
    std::lock_guard<std::mutex> lock(g_mutexDevices);
    g_pDevices = pDevices;
}

namespace {

// The names of a device and, with a unit type of 0 or more, of its channel.
void NamesOf(int64_t iDeviceID, int iUnitType, int iChannel, std::string& strDeviceName,
             std::string& strChannelName)
{
    strDeviceName.clear();
    strChannelName.clear();
    std::lock_guard<std::mutex> lock(g_mutexDevices);
    if (!g_pDevices)
        return;
    KorvLogic::IDevice* pDevice = g_pDevices->GetDevice(iDeviceID);
    if (!pDevice)
        return;
    strDeviceName = pDevice->GetDeviceName() ? pDevice->GetDeviceName() : "";
    KorvLogic::IChannel* pChannel =
        iUnitType >= 0 ? pDevice->GetChannel(iUnitType, iChannel) : nullptr;
    if (pChannel) {
        strChannelName = pChannel->GetChannelName() ? pChannel->GetChannelName() : "";
        pChannel->Release();
    }
    pDevice->Release();
}

} // namespace

void GetDeviceNameAndChannelName(const std::string& strChannelID, std::string& strDeviceName,
                                 std::string& strChannelName)
{
    strDeviceName.clear();
    strChannelName.clear();
    ChannelFields_t stuFields;
    if (!ReadChannelID(strChannelID.c_str(), stuFields))
        return;
    NamesOf(static_cast<int64_t>(stuFields.iDevice), static_cast<int>(stuFields.iUnitType),
            static_cast<int>(stuFields.iChannel), strDeviceName, strChannelName);
}

std::string GetDeviceName(int64_t iDeviceID)
{
    std::string strDevice;
    std::string strChannel;
    NamesOf(iDeviceID, -1, 0, strDevice, strChannel);
    return strDevice;
}

std::string GetChannelName(int64_t iDeviceID, int iChannel, int iUnitType, int /*iReserved*/)
{
    std::string strDevice;
    std::string strChannel;
    NamesOf(iDeviceID, iUnitType, iChannel, strDevice, strChannel);
    return strChannel;
}

} // namespace QCommon

namespace {

QMutex& UserDataMutex()
{
    static QMutex s_mutex;
    return s_mutex;
}

// Hands out a reference, so callers hold UserDataMutex while they use it.
QString& UserDataPath()
{
    static QString s_strPath = QStringLiteral("./UserData/");
    return s_strPath;
}

} // namespace

QString QGetUserDataDirPath()
{
    QMutexLocker lock(&UserDataMutex());
    return UserDataPath();
}

void QSetUserDataDirPath(const QString& strPath)
{
    QMutexLocker lock(&UserDataMutex());
    UserDataPath() = strPath;
}

/*
 * Gives callers access to one device and its channels through abstract interfaces. Both
 * destructors are protected, so a holder cannot delete an object directly and has to give it back
 * through Release.
 */
#pragma once

namespace KorvLogic {

class IChannel
{
public:
    virtual const char* GetChannelName() = 0;
    virtual void Release() = 0;

protected:
    virtual ~IChannel();
};

// Handed out by IDeviceManager::GetDevice and given back with Release.
class IDevice
{
public:
    virtual int GetType() = 0;
    virtual const char* GetDeviceName() = 0;
    virtual bool GetOnlineStatus() = 0;
    virtual int GetChannelCount(int iUnitType) = 0;
    virtual IChannel* GetChannel(int iUnitType, int iNo) = 0;
    virtual const char* GetModel() = 0;
    virtual const char* GetSerialNo() = 0;
    virtual const char* GetVersion() = 0;
    virtual const char* GetVersionSuffix() = 0;
    virtual void Release() = 0;

protected:
    virtual ~IDevice();
};

} // namespace KorvLogic

/*
 * Gives the logic interfaces their destructors and the default bodies of their optional methods.
 */
#include "KorvLogic/IACSLogicManager.h"
#include "KorvLogic/IDevice.h"
#include "KorvLogic/IDeviceManager.h"
#include "KorvLogic/IKorvLogicObserver.h"

namespace KorvLogic {

IChannel::~IChannel() = default;
IDevice::~IDevice() = default;
IDeviceManager::~IDeviceManager() = default;

// DeviceTreeModel::setData takes a result other than 0 as a refusal and leaves the node's text
// unchanged; the four renames below work alike.
int IDeviceManager::SetGroupName(int64_t, const char*)
{
    return -1;
}

int IDeviceManager::SetRegionName(int64_t, const char*)
{
    return -1;
}

int IDeviceManager::SetDeviceName(int64_t, const char*)
{
    return -1;
}

int IDeviceManager::SetChannelName(int64_t, const char*)
{
    return -1;
}

int IDeviceManager::SetEmapName(int64_t, const char*)
{
    return -1;
}

IKorvLogicObserver::IKorvLogicObserver() = default;
IKorvLogicObserver::~IKorvLogicObserver() = default;

// Does nothing, so an observer overrides just the callback it wants.
int IKorvLogicObserver::ProcessMessage(const LogicNotifyMsg_t&)
{
    return 0;
}

int IKorvLogicObserver::NotifyEvent(const LogicNotifyMsg_t&)
{
    return 0;
}

} // namespace KorvLogic

IACSLogicManager::~IACSLogicManager() = default;

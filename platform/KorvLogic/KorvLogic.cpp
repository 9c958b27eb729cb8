/*
 * Defines the destructors of the logic interfaces out of line, along with an observer base whose
 * two handlers ignore the message and return 0, so a derived observer overrides only what it
 * needs.
 */
#include "KorvLogic/IACSLogicManager.h"
#include "KorvLogic/IDevice.h"
#include "KorvLogic/IDeviceManager.h"
#include "KorvLogic/IKorvLogicObserver.h"

namespace KorvLogic {

IChannel::~IChannel() = default;
IDevice::~IDevice() = default;
IDeviceManager::~IDeviceManager() = default;

IKorvLogicObserver::IKorvLogicObserver() = default;
IKorvLogicObserver::~IKorvLogicObserver() = default;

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

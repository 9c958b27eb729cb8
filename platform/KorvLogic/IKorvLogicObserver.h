#pragma once

#include "KorvLogic/LogicNotifyMsg.h"

namespace KorvLogic {

// Base of every observer of the device manager and the logic service; called on host threads.
class IKorvLogicObserver
{
public:
    IKorvLogicObserver();
    virtual ~IKorvLogicObserver();
    virtual int ProcessMessage(const LogicNotifyMsg_t& stuMsg);
    virtual int NotifyEvent(const LogicNotifyMsg_t& stuMsg);

    IKorvLogicObserver(const IKorvLogicObserver&) = delete;
    IKorvLogicObserver& operator=(const IKorvLogicObserver&) = delete;
};

} // namespace KorvLogic

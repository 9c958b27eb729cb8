#pragma once

#include "SysCommon/ListenerRegistry.h"

namespace Sim {

// The simulated services keep their listeners as the host does.
template <typename T> using Registry = SysCommon::ListenerRegistry<T>;

} // namespace Sim

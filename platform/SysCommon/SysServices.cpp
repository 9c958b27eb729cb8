#include "SysCommon/SysServices.h"

IStreamTypeManager::~IStreamTypeManager() = default;
IRecordComponent::~IRecordComponent() = default;
IRecordService::~IRecordService() = default;
IPresetManager::~IPresetManager() = default;
QPicAccessCtrl::~QPicAccessCtrl() = default;

#include "SysCommon/SysServices.h"

#include "SysCommon/QPicAccessCtrl.h"

IStreamTypeManager::~IStreamTypeManager() = default;
IRecordComponent::~IRecordComponent() = default;
IRecordService::~IRecordService() = default;
IPresetManager::~IPresetManager() = default;

QPicAccessCtrl::QPicAccessCtrl(QWidget* parent) : QWidget(parent) {}
QPicAccessCtrl::~QPicAccessCtrl() = default;

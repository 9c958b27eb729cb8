/*
 * Defines the virtual destructors of the two SDK interfaces out of line.
 */
#include "MirrSdk/IMirrSDKEntity.h"
#include "MirrSdk/ISdkModule.h"

ISdkModule::~ISdkModule() = default;
MirrSdk::IMirrSDKEntity::~IMirrSDKEntity() = default;

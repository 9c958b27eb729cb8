/*
 * Interface that hands out SDK sub-modules by numeric id.
 */
#pragma once

class ISdkModule;

namespace MirrSdk {

class IMirrSDKEntity
{
public:
    virtual ~IMirrSDKEntity();
    virtual ISdkModule* GetSdkModule(int iModuleID) = 0;
};

} // namespace MirrSdk

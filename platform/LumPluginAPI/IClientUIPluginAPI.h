/*
 * Sets the contract between the host and a UI plug-in: resource managers are handed in, work is
 * started and stopped, and the user interface is created, fetched and released.
 */
#pragma once

#include "LumPluginAPI/IPluginAPI.h"

#include <QtPlugin>
#include <string>

namespace LumPluginAPI {

class IAbstractResourceManager;
class IAbstractUI;

class IClientUIPluginAPI : public IPluginAPI
{
public:
    ~IClientUIPluginAPI() override;
    std::string GetPluginName() override = 0;
    // Has a default body, so a plug-in overrides it only to report another right.
    virtual std::string GetPluginRight();
    virtual bool AddResourceManager(IAbstractResourceManager* pManager) = 0;
    virtual bool Initialize() = 0;
    virtual bool Start() = 0;
    virtual void Stop() = 0;
    virtual void CreateUI() = 0;
    virtual void ReleaseUI() = 0;
    virtual IAbstractUI* GetUI() = 0;
};

} // namespace LumPluginAPI

#define IClientUIPluginAPI_iid "com.LumPluginAPI.IClientUIPluginAPI(1.0)"
Q_DECLARE_INTERFACE(LumPluginAPI::IClientUIPluginAPI, IClientUIPluginAPI_iid)

/*
 * Root interface of the plug-ins, asking only for a name.
 */
#pragma once

#include <string>

namespace LumPluginAPI {

class IPluginAPI
{
public:
    virtual ~IPluginAPI();
    virtual std::string GetPluginName() = 0;
};

} // namespace LumPluginAPI

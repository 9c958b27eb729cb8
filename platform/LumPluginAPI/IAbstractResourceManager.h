/*
 * Interface for an object that is told apart by its resource name.
 */
#pragma once

#include <string>

namespace LumPluginAPI {

class IAbstractResourceManager
{
public:
    virtual std::string GetResourceName() = 0;
    virtual ~IAbstractResourceManager();
};

} // namespace LumPluginAPI

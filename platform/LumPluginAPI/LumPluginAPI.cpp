/*
 * Holds the out-of-line destructors of the plug-in interfaces and the default plug-in right.
 */
#include "LumPluginAPI/IAbstractResourceManager.h"
#include "LumPluginAPI/IAbstractUI.h"
#include "LumPluginAPI/IAbstractWidget.h"
#include "LumPluginAPI/IClientUIPluginAPI.h"
#include "LumPluginAPI/ITarnManager.h"

namespace LumPluginAPI {

// Where compilers follow the key-function rule, defining these here puts each interface's vtable
// and type info in this one object file.
IPluginAPI::~IPluginAPI() = default;
IClientUIPluginAPI::~IClientUIPluginAPI() = default;
IAbstractUI::~IAbstractUI() = default;
IAbstractWidget::~IAbstractWidget() = default;
IAbstractResourceManager::~IAbstractResourceManager() = default;
ITarnManager::~ITarnManager() = default;

std::string IClientUIPluginAPI::GetPluginRight()
{
    static const std::string s_strDefaultRight = "Default Right";
    return s_strDefaultRight;
}

} // namespace LumPluginAPI

/*
 * Interface for reaching a user interface's pages, either the main one or one by string id.
 */
#pragma once

#include <string>

namespace LumPluginAPI {

class IAbstractWidget;

class IAbstractUI
{
public:
    virtual ~IAbstractUI();
    virtual IAbstractWidget* GetMainWidget() = 0;
    virtual IAbstractWidget* FindWidget(const std::string& strId) = 0;
};

} // namespace LumPluginAPI

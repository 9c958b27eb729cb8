/*
 * Describes a page to the host through pure virtual getters for its widget, id, texts, icons and
 * enabled state, and declares the interface to Qt so that qobject_cast works on it.
 */
#pragma once

#include <QIcon>
#include <QObject>
#include <QString>
#include <QVariant>
#include <string>

class QWidget;

namespace LumPluginAPI {

// One page the host lists in its module menu.
class IAbstractWidget
{
public:
    virtual ~IAbstractWidget();
    virtual std::string GetWidgetId() = 0;
    virtual QWidget* GetWidget() = 0;
    virtual QString GetTitle() = 0;
    virtual QIcon GetIcon() = 0;
    virtual QString GetDescription() = 0;
    virtual QString GetIconPath() = 0;
    virtual QString GetAltIconPath() = 0;
    virtual QString GetModuleName() = 0;
    virtual QIcon GetAltIcon() = 0;
    virtual QString GetExtraText() = 0;
    virtual QIcon GetExtraIcon() = 0;
    virtual QVariant GetUserData() = 0;
    virtual bool IsEnabled() = 0;
};

} // namespace LumPluginAPI

// qobject_cast compares this string, so a page and its host must be built with the same one.
#define IAbstractWidget_iid "com.LumPluginAPI.IAbstractWidget(1.0)"
// Has to stand outside the namespace, because the macro specialises a global Qt template.
Q_DECLARE_INTERFACE(LumPluginAPI::IAbstractWidget, IAbstractWidget_iid)

#pragma once

#include "HostManagers.h"
#include "LumPluginAPI/IAbstractWidget.h"

#include <QObject>
#include <QPointer>

namespace Pelmora {

class CMonitorCtrl;

// What the host lists in its module menu, and the source of the page container.
class CConditionMonitorWidget : public QObject, public LumPluginAPI::IAbstractWidget
{
    Q_OBJECT
    Q_INTERFACES(LumPluginAPI::IAbstractWidget)

public:
    CConditionMonitorWidget(ManagerList* pManagerList, QObject* parent = nullptr);
    ~CConditionMonitorWidget() override;

    std::string GetWidgetId() override;
    QWidget* GetWidget() override;
    QString GetTitle() override;
    QIcon GetIcon() override;
    QString GetDescription() override;
    QString GetIconPath() override;
    QString GetAltIconPath() override;
    QString GetModuleName() override;
    QIcon GetAltIcon() override;
    QString GetExtraText() override;
    QIcon GetExtraIcon() override;
    QVariant GetUserData() override;
    bool IsEnabled() override;

    // Cuts the page container's link to a manager list that is about to be destroyed.
    void DetachPage();

private:
    ManagerList* m_pManagerList = nullptr;
    QPointer<CMonitorCtrl> m_pMonitorCtrl;
};

} // namespace Pelmora

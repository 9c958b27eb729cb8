#pragma once

#include "HostManagers.h"
#include "LumPluginAPI/IAbstractUI.h"

#include <QVector>

namespace Pelmora {

class CConditionMonitorWidget;

// The UI factory: creates the one page descriptor on demand.
class CPelmora : public LumPluginAPI::IAbstractUI
{
public:
    explicit CPelmora(ManagerList* pManagerList);
    ~CPelmora() override;

    LumPluginAPI::IAbstractWidget* GetMainWidget() override;
    LumPluginAPI::IAbstractWidget* FindWidget(const std::string& strId) override;

    // Detaches each descriptor's page from the manager list and deletes the descriptors.
    void ReleaseWidgets();

private:
    QVector<CConditionMonitorWidget*> m_vecWidgets;
    ManagerList* m_pManagerList = nullptr;
};

} // namespace Pelmora

#pragma once

#include "HostManagers.h"
#include "LumPluginAPI/IClientUIPluginAPI.h"

#include <QObject>
#include <QStylePlugin> // QStyleFactoryInterface_iid

namespace Pelmora {

class CPelmora;

// The module's face towards the host: collects the host's managers and hands out the UI.
class CPelmoraPluginPlugin : public QObject, public LumPluginAPI::IClientUIPluginAPI
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QStyleFactoryInterface_iid FILE "Pelmora.json")
    Q_INTERFACES(LumPluginAPI::IClientUIPluginAPI)

public:
    explicit CPelmoraPluginPlugin(QObject* parent = nullptr);
    ~CPelmoraPluginPlugin() override;

    std::string GetPluginName() override;
    std::string GetPluginRight() override;
    bool AddResourceManager(LumPluginAPI::IAbstractResourceManager* pManager) override;
    bool Initialize() override;
    bool Start() override;
    void Stop() override;
    void CreateUI() override;
    void ReleaseUI() override;
    LumPluginAPI::IAbstractUI* GetUI() override;

    // The manager list, null after ReleaseUI.
    const ManagerList* GetManagerList() const { return m_pManagerList; }

private:
    ManagerList* m_pManagerList = nullptr;
    CPelmora* m_pPelmora = nullptr;
};

} // namespace Pelmora

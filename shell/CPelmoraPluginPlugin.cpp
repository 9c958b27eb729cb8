/*
 * Gathers the host's managers in a list it allocates and builds the UI factory on a pointer to
 * that list, so managers added after CreateUI are in the list the factory sees. ReleaseUI ends
 * both.
 */
#include "CPelmoraPluginPlugin.h"
#include "CConditionMonitorWidget.h"
#include "CPelmora.h"

namespace Pelmora {

CPelmoraPluginPlugin::CPelmoraPluginPlugin(QObject* parent)
    : QObject(parent), m_pManagerList(new ManagerList)
{
}

// The list and the factory go only with ReleaseUI: the host may delete the plug-in object
// while its pages still point at them.
CPelmoraPluginPlugin::~CPelmoraPluginPlugin() = default;

std::string CPelmoraPluginPlugin::GetPluginName()
{
    return "Pelmora";
}

std::string CPelmoraPluginPlugin::GetPluginRight()
{
    return std::string();
}

bool CPelmoraPluginPlugin::AddResourceManager(LumPluginAPI::IAbstractResourceManager* pManager)
{
    // Once ReleaseUI has deleted the list, managers are refused with false.
    if (!m_pManagerList)
        return false;
    return ::AddResourceManager(*m_pManagerList, pManager);
}

bool CPelmoraPluginPlugin::Initialize()
{
    return true;
}

bool CPelmoraPluginPlugin::Start()
{
    return true;
}

void CPelmoraPluginPlugin::Stop() {}

void CPelmoraPluginPlugin::CreateUI()
{
    // A repeated call keeps the existing factory and its descriptors.
    if (!m_pPelmora)
        m_pPelmora = new CPelmora(m_pManagerList);
}

void CPelmoraPluginPlugin::ReleaseUI()
{
    if (m_pPelmora) {
        // Detaching the pages involves the manager list, so the list is deleted last.
        m_pPelmora->ReleaseWidgets();
        delete m_pPelmora;
        m_pPelmora = nullptr;
    }
    if (m_pManagerList) {
        delete m_pManagerList;
        m_pManagerList = nullptr;
    }
}

LumPluginAPI::IAbstractUI* CPelmoraPluginPlugin::GetUI()
{
    return m_pPelmora;
}

} // namespace Pelmora

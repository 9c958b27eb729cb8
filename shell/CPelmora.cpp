/*
 * Hands out one page descriptor, made on the first GetMainWidget call and kept until
 * ReleaseWidgets deletes it; FindWidget searches without creating one.
 */
#include "CPelmora.h"
#include "CConditionMonitorWidget.h"

namespace Pelmora {

CPelmora::CPelmora(ManagerList* pManagerList) : m_pManagerList(pManagerList) {}

// Deletes no descriptor, because the vector holds raw pointers; ReleaseWidgets has to run first.
CPelmora::~CPelmora() = default;

LumPluginAPI::IAbstractWidget* CPelmora::GetMainWidget()
{
    if (m_vecWidgets.isEmpty())
        m_vecWidgets.append(new CConditionMonitorWidget(m_pManagerList, nullptr));
    return m_vecWidgets.first();
}

LumPluginAPI::IAbstractWidget* CPelmora::FindWidget(const std::string& strId)
{
    for (CConditionMonitorWidget* pWidget : qAsConst(m_vecWidgets)) {
        if (pWidget && pWidget->GetWidgetId() == strId)
            return pWidget;
    }
    return nullptr;
}

void CPelmora::ReleaseWidgets()
{
    for (CConditionMonitorWidget* pWidget : qAsConst(m_vecWidgets)) {
        if (!pWidget)
            continue;
        // DetachPage is a call on the descriptor, so it has to precede the delete.
        pWidget->DetachPage();
        delete pWidget;
    }
    m_vecWidgets.clear();
}

} // namespace Pelmora

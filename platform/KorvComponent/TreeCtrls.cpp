/*
 * Implements the two tree controls, which leave their construction to DeviceTreeCtrl, and the
 * group tree's two switches.
 */
#include "KorvComponent/GroupTreeCtrl.h"
#include "KorvComponent/RegionTreeCtrl.h"

namespace KorvComponent {

GroupTreeCtrl::GroupTreeCtrl(QWidget* parent) : DeviceTreeCtrl(parent) {}

void GroupTreeCtrl::HideNodeEmap(bool bHide)
{
    // An unchanged setting returns early and so costs no new filter pass.
    if (bHide == m_bHideEmap)
        return;
    m_bHideEmap = bHide;
    ApplyFilters();
}

void GroupTreeCtrl::SetOfflineChannelCheck(bool bCheck)
{
    m_bOfflineChannelCheck = bCheck;
}

RegionTreeCtrl::RegionTreeCtrl(QWidget* parent) : DeviceTreeCtrl(parent) {}

} // namespace KorvComponent

#pragma once

#include "KorvComponent/DeviceTreeCtrl.h"

namespace KorvComponent {

// The group tree control: groups, devices, sub-controllers, channels and e-maps.
class GroupTreeCtrl : public DeviceTreeCtrl
{
    Q_OBJECT

public:
    explicit GroupTreeCtrl(QWidget* parent = nullptr);

    void HideNodeEmap(bool bHide);
    // When on, channels of offline devices cannot be checked.
    void SetOfflineChannelCheck(bool bCheck);
    bool IsOfflineChannelCheck() const { return m_bOfflineChannelCheck; }
};

} // namespace KorvComponent

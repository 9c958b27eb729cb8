#pragma once

#include "KorvComponent/DeviceTreeCtrl.h"

namespace KorvComponent {

// The region tree control: regions, channels and e-maps.
class RegionTreeCtrl : public DeviceTreeCtrl
{
    Q_OBJECT

public:
    explicit RegionTreeCtrl(QWidget* parent = nullptr);
};

} // namespace KorvComponent

#pragma once

// Builds large simulated sites in memory, for benchmarks and tests:
//
//     Sim::SiteGeneratorOptions opt;          // 1,000 access devices, 10,000 doors, ...
//     auto pSite = Sim::SimSite::FromData(Sim::GenerateSite(opt));
//
// The result is deterministic for the same options.
//
// Devices: ids 1..nAccessDevices are access devices (type 12), online, named
// "Controller <id>"; the doors are dealt out evenly, device by device (the first devices get one
// more when nDoors does not divide), numbered 1.. per device and named "Door <id>-<no>". Door
// channel ids follow DefaultChannelID for numbers up to 99, beyond that they count on above
// every derived id. Then nVideoDevices video devices (type 1) with nVideoChannelsPerDevice
// cameras each. Every iSubControlEvery-th access device (0: none) wires its doors through
// sub-controllers of iDoorsPerSubControl doors (numbered 1.., online, one reader per door);
// every iBidirectionEvery-th access device has two readers per door.
//
// Groups: a full tree iGroupDepth levels deep (1: one group) under one top group "Site", each
// group with iGroupFanOut sub-groups; the devices are dealt out round-robin to the groups of the
// deepest level. Regions: the same with iRegionDepth / iRegionFanOut under "Campus", holding the
// door channels round-robin (0 depth: no regions). Every group of the deepest level also holds
// one e-map when bEmaps is set. Every iDisabledDoorEvery-th door (0: none) gets a reader binding
// that disables it; every iBoundDoorEvery-th other door a binding with reader names.
// Ids of groups, regions and e-maps count from 1 in the order they are made (depth first).

#include "sim/SiteData.h"

namespace Sim {

struct SiteGeneratorOptions
{
    int nAccessDevices = 1000;
    int nDoors = 10000;
    int nVideoDevices = 0;
    int nVideoChannelsPerDevice = 1;
    int iGroupDepth = 5;
    int iGroupFanOut = 4;
    int iRegionDepth = 3;
    int iRegionFanOut = 4;
    int iSubControlEvery = 0;
    int iDoorsPerSubControl = 4;
    int iBidirectionEvery = 0;
    int iDisabledDoorEvery = 0;
    int iBoundDoorEvery = 0;
    bool bEmaps = false;
};

SimSiteData_t GenerateSite(const SiteGeneratorOptions& stuOptions);

} // namespace Sim

#pragma once

// E-maps for tests and benchmarks: trees of child maps and real picture files behind them.

#include "sim/SiteData.h"

#include <cstdint>
#include <string>

namespace Sim {

// Adds nMaps e-maps as one tree below the group iGroupID: the first map is the top, map k
// (counting from 0) has the children iFanOut*k+1 .. iFanOut*k+iFanOut, so 1,000 maps with a
// fan-out of 2 are 10 levels deep. Ids count on above the site's maps; returns the top's id,
// 0 when nMaps is not positive or the group is not in the site.
int64_t AddEmapTree(SimSiteData_t& stuSite, int64_t iGroupID, int nMaps, int iFanOut);

// Writes two small real pictures (BMP) for every e-map of the site into strFolder, which must
// exist, and points the maps at them ("map<id>-1.bmp", "map<id>-2.bmp"). False when a file
// cannot be written.
bool WriteEmapPictures(SimSiteData_t& stuSite, const std::string& strFolder);

} // namespace Sim

#pragma once

#include "sim/SiteData.h"

#include <QByteArray>
#include <QString>

namespace Sim {

// Reads a site file (schema: SimSite.h). On any fault returns false and sets *pError to a text
// naming strName, the JSON path and the problem.
bool ParseSiteJson(const QByteArray& json, const QString& strName, SimSiteData_t& stuSite,
                   QString* pError);

// All online access devices, doors 1..nDoorsPerDevice, and one group holding them all.
QByteArray MakeSyntheticSiteJson(int nDevices, int nDoorsPerDevice);

} // namespace Sim

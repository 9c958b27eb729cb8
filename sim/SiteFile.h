#pragma once

#include "sim/SiteData.h"

#include <QByteArray>
#include <QString>

namespace Sim {

// Larger site files are refused unread.
constexpr qint64 kMaxSiteFileBytes = 64 * 1024 * 1024;

// The bytes of the file at strPath, at most kMaxSiteFileBytes of them; pipes and devices are read
// up to that limit. On any fault returns false and sets *pError to a text naming the file (its
// file name) and the problem.
bool ReadSiteFile(const QString& strPath, QByteArray& bytes, QString* pError);

// Reads a site file (schema: SimSite.h). On any fault returns false and sets *pError to a text
// naming strName, the JSON path and the problem.
bool ParseSiteJson(const QByteArray& json, const QString& strName, SimSiteData_t& stuSite,
                   QString* pError);

// All online access devices, doors 1..nDoorsPerDevice, and one group holding them all.
QByteArray MakeSyntheticSiteJson(int nDevices, int nDoorsPerDevice);

} // namespace Sim

#pragma once

#include <QDate>
#include <QString>
#include <cstdint>

namespace RecordFolder {

// A device name as one folder name: separators, control characters and characters no file
// system takes become "_", direction controls go as in names on screen, and a name too long
// for one folder is cut; ordinary names stay.
QString SafeDeviceName(const QString& strDeviceName);

// The folder of a device's local records of a day, "<root>/<name>_<yyyyMMdd>@<id>/", with "\"
// of the root made "/" and one trailing "/" taken off. Empty when the root is empty or the top
// of a drive ("/", "C:\", "C:", "\\server\share\"), so that nothing is written there.
QString MakeRecordFolder(const QString& strRoot, const QString& strDeviceName, const QDate& date,
                         int64_t iDeviceID);

} // namespace RecordFolder

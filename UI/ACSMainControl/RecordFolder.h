#pragma once

#include <QDate>
#include <QString>
#include <cstdint>

namespace RecordFolder {

// A device name as one folder name: separators, control characters and characters no file
// system takes become "_", and a name too long for one folder is cut; ordinary names stay.
QString SafeDeviceName(const QString& strDeviceName);

// The folder of a device's local records of a day, "<root>/<name>_<yyyyMMdd>@<id>/", with "\"
// of the root made "/" and one trailing "/" taken off. Empty when the root is empty (or only
// separators), so that nothing is written at the top of a drive.
QString MakeRecordFolder(const QString& strRoot, const QString& strDeviceName, const QDate& date,
                         int64_t iDeviceID);

} // namespace RecordFolder

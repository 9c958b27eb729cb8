#include "ACSMainControl/UnmonitoredDevices.h"

#include <QByteArray>

std::vector<int64_t> ParseUnmonitoredDevices(const char* const* pTable, int iRows, int iColumns)
{
    std::vector<int64_t> vecIDs;
    // Column 1 holds the id; a narrower table has none to read.
    if (!pTable || iRows <= 0 || iColumns < 2)
        return vecIDs;
    for (int iRow = 1; iRow <= iRows; ++iRow) {
        const char* szCell = pTable[static_cast<size_t>(iRow) * iColumns + 1];
        if (!szCell)
            continue;
        const QByteArray baCell(szCell);
        bool bOk = false;
        const qulonglong uID = baCell.toULongLong(&bOk, 10);
        // toULongLong takes a leading sign and blanks; ids are plain digits.
        if (!bOk || baCell.isEmpty() || baCell.at(0) < '0' || baCell.at(0) > '9' ||
            uID > static_cast<qulonglong>(INT64_MAX))
            continue;
        vecIDs.push_back(static_cast<int64_t>(uID));
    }
    return vecIDs;
}

#pragma once

#include <cstdint>
#include <vector>

// The devices of the logic service's stopped-monitoring table: a row-major table of iRows + 1
// rows and iColumns columns of zero-terminated texts, row 0 holding the column names and
// column 1 the device id. A table that is null, has no data row or lacks column 1 gives none;
// a cell that is null or not a whole unsigned decimal number is skipped.
std::vector<int64_t> ParseUnmonitoredDevices(const char* const* pTable, int iRows, int iColumns);

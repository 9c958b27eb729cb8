#pragma once

#include <cstdint>

namespace QCommon {

// Reads a channel identifier "<device id>$<unit type>$<unit number>$<channel number>": 0 and
// both out-parameters set when it parses, -1 (out-parameters untouched) for a null string, a
// missing field or a number out of range. The device id keeps all 64 bits; text after the
// channel number is ignored.
int GetDevIdAndChannelId(const char* szChannelID, int64_t& iDeviceID, int& iChannelNo);

// Whether a channel identifier names a channel of the device; false when it does not parse.
bool IsCameraIDBelongsDevice(const char* szChannelID, int64_t iDeviceID);

} // namespace QCommon

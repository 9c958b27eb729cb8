#pragma once

#include <cstdint>

// One window cell of a split: where the window sits on the split's grid.
struct tagSplitCell
{
    uint8_t bValid = 1;
    int32_t iLeft = 0;
    int32_t iTop = 0;
    int32_t iReserved = 0;
    int32_t iWidth = 1;
    int32_t iHeight = 1;
};

// The host's record of a window split: a head of three integers, the third the number of
// windows, then 64 window cells.
struct tagSplitInfo
{
    static constexpr int k_iMaxCells = 64;
    int32_t iType = 0;
    int32_t iIndex = 0;
    int32_t iWndCount = 0;
    tagSplitCell stuCells[k_iMaxCells];
};

static_assert(sizeof(tagSplitCell) == 24, "a split cell is 24 bytes");
static_assert(sizeof(tagSplitInfo) == 1548, "a split record is 1548 bytes");

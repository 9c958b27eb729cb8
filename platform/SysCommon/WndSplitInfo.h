#pragma once

#include <cstddef>
#include <cstdint>

// One window cell of a split: where the window sits on the split's grid of columns and rows.
struct tagSplitCell
{
    uint8_t bUsed = 1;
    int32_t iLeft = 0;
    int32_t iTop = 0;
    int32_t iReserved = 0;
    int32_t iWidth = 1;
    int32_t iHeight = 1;
};

// The host's record of a window split: columns, rows and window count, then one cell per window.
struct tagSplitInfo
{
    int32_t iColumns = 0;
    int32_t iRows = 0;
    int32_t iWndCount = 0;
    tagSplitCell stuCells[64];
};

static_assert(sizeof(tagSplitCell) == 24, "split cell layout");
static_assert(sizeof(tagSplitInfo) == 1548, "split record layout");
static_assert(offsetof(tagSplitInfo, iWndCount) == 8, "window count in the head");

namespace SplitLayout {

// A split of iColumns x iRows equal cells whose first window spans iBig x iBig cells.
tagSplitInfo MakeGrid(int iColumns, int iRows, int iBig = 1);
// The host's usual split of a window count: 6 and 8 have one large window, other counts the
// smallest square grid that holds them.
tagSplitInfo MakeForCount(int iWndCount);
// True when the record can be shown: 1..64 windows, every one inside the grid.
bool IsValid(const tagSplitInfo& stuInfo);

} // namespace SplitLayout

// The host's split-layout configuration: twelve standard layouts (indices 0 to 11) and twelve
// custom ones (100 to 111) that the layout editor changes.
class WndSplitInfo
{
public:
    static constexpr int k_iLayouts = 12;
    static constexpr int k_iFirstCustom = 100;

    WndSplitInfo();
    ~WndSplitInfo();

    // Window counts the standard layouts and the fresh custom layouts start with.
    static int StandardCount(int iIndex);
    static int CustomDefaultCount(int iIndex);

    int32_t m_iHead[3] = {0, 0, 0};
    tagSplitInfo m_stuNormalSplit[k_iLayouts];
    tagSplitInfo m_stuCustomSplit[k_iLayouts];
};

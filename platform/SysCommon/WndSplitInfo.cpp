#include "SysCommon/WndSplitInfo.h"

#include <algorithm>
#include <cmath>

namespace SplitLayout {

tagSplitInfo MakeGrid(int iColumns, int iRows, int iBig)
{
    tagSplitInfo stuInfo;
    iColumns = std::clamp(iColumns, 1, 8);
    iRows = std::clamp(iRows, 1, 8);
    iBig = std::clamp(iBig, 1, std::min(iColumns, iRows));
    stuInfo.iColumns = iColumns;
    stuInfo.iRows = iRows;
    int iCount = 0;
    stuInfo.stuCells[iCount].iWidth = iBig;
    stuInfo.stuCells[iCount].iHeight = iBig;
    ++iCount;
    for (int iRow = 0; iRow < iRows; ++iRow) {
        for (int iCol = 0; iCol < iColumns; ++iCol) {
            if (iRow < iBig && iCol < iBig)
                continue;
            tagSplitCell& stuCell = stuInfo.stuCells[iCount++];
            stuCell.iLeft = iCol;
            stuCell.iTop = iRow;
        }
    }
    stuInfo.iWndCount = iCount;
    return stuInfo;
}

tagSplitInfo MakeForCount(int iWndCount)
{
    iWndCount = std::clamp(iWndCount, 1, 64);
    if (iWndCount == 6)
        return MakeGrid(3, 3, 2);
    if (iWndCount == 8)
        return MakeGrid(4, 4, 3);
    const int iSide = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(iWndCount))));
    tagSplitInfo stuInfo = MakeGrid(iSide, iSide);
    stuInfo.iWndCount = iWndCount;
    return stuInfo;
}

bool IsValid(const tagSplitInfo& stuInfo)
{
    if (stuInfo.iWndCount < 1 || stuInfo.iWndCount > 64 || stuInfo.iColumns < 1 ||
        stuInfo.iColumns > 64 || stuInfo.iRows < 1 || stuInfo.iRows > 64)
        return false;
    for (int i = 0; i < stuInfo.iWndCount; ++i) {
        const tagSplitCell& stuCell = stuInfo.stuCells[i];
        if (stuCell.iLeft < 0 || stuCell.iTop < 0 || stuCell.iWidth < 1 || stuCell.iHeight < 1 ||
            stuCell.iLeft + stuCell.iWidth > stuInfo.iColumns ||
            stuCell.iTop + stuCell.iHeight > stuInfo.iRows)
            return false;
    }
    return true;
}

} // namespace SplitLayout

namespace {
const int s_iStandardCounts[WndSplitInfo::k_iLayouts] = {1, 4, 6, 8, 9, 13, 16, 22, 25, 36, 49, 64};
} // namespace

WndSplitInfo::WndSplitInfo()
{
    for (int i = 0; i < k_iLayouts; ++i) {
        const int iCount = s_iStandardCounts[i];
        if (iCount == 13) {
            // Four small windows round a large one in the middle of a 4 x 4 grid.
            tagSplitInfo stuInfo = SplitLayout::MakeGrid(4, 4);
            tagSplitInfo stuCentre;
            stuCentre.iColumns = 4;
            stuCentre.iRows = 4;
            int n = 0;
            stuCentre.stuCells[n++] = {1, 1, 1, 0, 2, 2};
            for (int k = 0; k < 16; ++k) {
                const tagSplitCell& c = stuInfo.stuCells[k];
                if (c.iLeft >= 1 && c.iLeft <= 2 && c.iTop >= 1 && c.iTop <= 2)
                    continue;
                stuCentre.stuCells[n++] = c;
            }
            stuCentre.iWndCount = n;
            m_stuNormalSplit[i] = stuCentre;
        } else if (iCount == 22) {
            m_stuNormalSplit[i] = SplitLayout::MakeGrid(5, 5, 2);
        } else {
            m_stuNormalSplit[i] = SplitLayout::MakeForCount(iCount);
        }
        m_stuCustomSplit[i] = SplitLayout::MakeForCount(CustomDefaultCount(k_iFirstCustom + i));
    }
}

WndSplitInfo::~WndSplitInfo() = default;

int WndSplitInfo::StandardCount(int iIndex)
{
    return iIndex >= 0 && iIndex < k_iLayouts ? s_iStandardCounts[iIndex] : 0;
}

int WndSplitInfo::CustomDefaultCount(int iIndex)
{
    static const int s_iCounts[k_iLayouts] = {1, 4, 6, 8, 9, 12, 16, 20, 25, 36, 49, 64};
    const int i = iIndex - k_iFirstCustom;
    return i >= 0 && i < k_iLayouts ? s_iCounts[i] : 0;
}

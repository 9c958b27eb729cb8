/*
 * Turns a scene width into columns, a step and tile positions for the board. Update must succeed
 * first, since the other methods compute from the widths it stores.
 */
#include "BoardLayout.h"

#include <algorithm>

bool BoardLayout::Update(const QRectF& rcScene, int iViewWidth)
{
    if (rcScene.width() == 0 || iViewWidth < MIN_VIEW_WIDTH)
        return false;
    const QPoint ptTopLeft(int(rcScene.x()), int(rcScene.y()));
    const QPoint ptBottomRight(int(rcScene.x() + rcScene.width()),
                               int(rcScene.y() + rcScene.height()));
    m_rcBoard = QRect(ptTopLeft,
                      QSize(ptBottomRight.x() - ptTopLeft.x(), ptBottomRight.y() - ptTopLeft.y()));
    m_iSceneWidth = int(rcScene.width());
    const int iLayoutWidth = int(rcScene.width() - 2 * MARGIN);
    // A scene only 10 pixels narrower than the last pass keeps that pass's columns.
    if (m_iLayoutWidth != iLayoutWidth + MARGIN)
        m_iLayoutWidth = iLayoutWidth;
    return true;
}

int BoardLayout::Step() const
{
    const int iColumns = Columns();
    if (iColumns < MIN_COLUMNS)
        return TILE_WIDTH;
    // Spare width goes into the gaps: 1000 wide with 5 columns leaves 80, so the step is 200.
    const int iStep =
        TILE_WIDTH + (m_iSceneWidth - iColumns * TILE_WIDTH - 2 * MARGIN) / (iColumns - 1);
    // With 5 columns kept from a scene of 920 and the scene narrowed to 910, the spare width is
    // -10 and the step would come to 178.
    return std::max(iStep, int(TILE_WIDTH));
}

QPoint BoardLayout::TilePos(int iSlot) const
{
    // Avoids a division by zero before the first pass.
    const int iColumns = std::max(Columns(), 1);
    return QPoint(MARGIN + (iSlot % iColumns) * Step(), MARGIN + (iSlot / iColumns) * ROW_PITCH);
}

int BoardLayout::Height(int iTiles, int iPlaced) const
{
    if (iPlaced > 0)
        return TilePos(iPlaced - 1).y() + ROW_PITCH;
    return iTiles > 0 ? 24 + ROW_PITCH : 24;
}

int BoardLayout::ScrollPos(int iListPos) const
{
    const int iColumns = Columns();
    if (iColumns <= 0 || iListPos < 0)
        return -1;
    return (iListPos / iColumns) * ROW_PITCH;
}

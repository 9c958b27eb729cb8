#pragma once

#include <QPoint>
#include <QRect>
#include <QRectF>

// The board's grid arithmetic: which columns and step a scene width gives and where each placed
// tile goes. The board runs one pass per scene-rectangle change; the view narrows the scene by
// 10 pixels after the first pass, and the kept layout width holds the column count across that.
class BoardLayout
{
public:
    static constexpr int TILE_WIDTH = 180;
    static constexpr int TILE_HEIGHT = 100;
    static constexpr int MARGIN = 10;
    static constexpr int ROW_PITCH = 124;
    static constexpr int MIN_VIEW_WIDTH = 572;
    static constexpr int MIN_COLUMNS = 2;

    // One pass for the scene rectangle in a view iViewWidth pixels wide. False when the pass does
    // nothing at all (no width, or a view too narrow); the board's rectangle and the layout width
    // then stay as they were.
    bool Update(const QRectF& rcScene, int iViewWidth);

    // Whether the last pass gives a grid; without one no tile moves and no height is reported.
    bool CanPlace() const { return Columns() >= MIN_COLUMNS; }

    int LayoutWidth() const { return m_iLayoutWidth; }
    int Columns() const { return m_iLayoutWidth / TILE_WIDTH; }
    // Horizontal distance between tile origins; never below the tile width, so tiles never
    // overlap even when the kept column count only just fits the narrowed scene.
    int Step() const;
    // The board's own rectangle after the last pass.
    QRect BoardRect() const { return m_rcBoard; }

    // Origin of the iSlot-th placed tile (hidden tiles take no slot).
    QPoint TilePos(int iSlot) const;
    // The height reported after a pass: the last row's top plus a row pitch; 24 for an empty
    // board and 148 when every tile is hidden.
    int Height(int iTiles, int iPlaced) const;
    // The scroll position of the tile at iListPos; -1 while no pass has set a width.
    int ScrollPos(int iListPos) const;

private:
    int m_iLayoutWidth = 0;
    int m_iSceneWidth = 0;
    QRect m_rcBoard;
};

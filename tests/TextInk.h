#pragma once

// Reading a grab as an operator does: where text was drawn and how it stands out. Thresholds are
// wide, so that anti-aliasing and the CPU's rounding never decide a result.
#include <QColor>
#include <QHash>
#include <QImage>
#include <QRect>
#include <algorithm>
#include <cstdlib>

// The bounds of the pixels in rcArea that differ from clrBackground by more than iThreshold in
// some channel; empty when none.
inline QRect InkBounds(const QImage& image, const QRect& rcArea, const QColor& clrBackground,
                       int iThreshold = 64)
{
    QRect rcInk;
    const QRect rc = rcArea & image.rect();
    for (int y = rc.top(); y <= rc.bottom(); ++y) {
        for (int x = rc.left(); x <= rc.right(); ++x) {
            const QColor clr = image.pixelColor(x, y);
            const int iDiff = std::max({std::abs(clr.red() - clrBackground.red()),
                                        std::abs(clr.green() - clrBackground.green()),
                                        std::abs(clr.blue() - clrBackground.blue())});
            if (iDiff > iThreshold)
                rcInk |= QRect(x, y, 1, 1);
        }
    }
    return rcInk;
}

// The colour most pixels of rcArea have.
inline QColor DominantColour(const QImage& image, const QRect& rcArea)
{
    QHash<QRgb, int> hashCounts;
    const QRect rc = rcArea & image.rect();
    for (int y = rc.top(); y <= rc.bottom(); ++y) {
        for (int x = rc.left(); x <= rc.right(); ++x)
            ++hashCounts[image.pixel(x, y) | 0xff000000u];
    }
    QRgb rgbBest = 0;
    int iBest = -1;
    for (auto it = hashCounts.cbegin(); it != hashCounts.cend(); ++it) {
        if (it.value() > iBest) {
            iBest = it.value();
            rgbBest = it.key();
        }
    }
    return QColor(rgbBest);
}

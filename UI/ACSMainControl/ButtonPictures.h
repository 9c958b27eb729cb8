#pragma once

#include <QSize>
#include <QString>

class PixmapButtonEx;

// Gives the button the four frames of a picture strip, in order, and an empty fifth picture;
// a strip that does not load leaves the button as it is.
void LoadFrameStrip(PixmapButtonEx* pButton, const QString& strPath, const QSize& sizeFrame,
                    bool bHorizontal);

#include "ACSMainControl/ButtonPictures.h"

#include "LumGUI/PixmapButtonEx.h"

#include <QPixmap>
#include <QRect>

void LoadFrameStrip(PixmapButtonEx* pButton, const QString& strPath, const QSize& sizeFrame,
                    bool bHorizontal)
{
    const QPixmap pixStrip(strPath);
    if (!pButton || pixStrip.isNull())
        return;
    QPixmap pixFrames[4];
    for (int i = 0; i < 4; ++i) {
        const QPoint ptFrame =
            bHorizontal ? QPoint(i * sizeFrame.width(), 0) : QPoint(0, i * sizeFrame.height());
        pixFrames[i] = pixStrip.copy(QRect(ptFrame, sizeFrame));
    }
    pButton->load(pixFrames[0], pixFrames[1], pixFrames[2], pixFrames[3], QPixmap());
}

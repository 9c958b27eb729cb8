/*
 * Paints a picture from the arguments and the clock time passed in, keeping no state between
 * calls; the encoder draws through the same painter and compresses the result in memory.
 */
#include "sim/TestFrame.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QPainter>

namespace Sim {

QImage DrawTestFrame(const QString& strChannelID, int iStreamType, const QDateTime& dtTime,
                     const QSize& size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(24, 28, 34));
    QPainter painter(&image);
    const qint64 iMs = dtTime.toMSecsSinceEpoch();
    // At least one pixel, so a width under 8 still gets a bar and the period below stays above
    // zero.
    const int iBarWidth = qMax(1, size.width() / 8);
    const int iPeriod = size.width() + iBarWidth;
    // One pixel per 20 ms: at width 640 the bar is 80 wide and x runs from -80, just hidden on the
    // left, to 639, repeating every 14.4 s.
    const int iX = static_cast<int>((iMs / 20) % iPeriod) - iBarWidth;
    painter.fillRect(iX, 0, iBarWidth, size.height(),
                     iStreamType == 2 ? QColor(40, 120, 200) : QColor(200, 120, 40));
    // Fonts need the GUI application; a core-only process gets the bar alone.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        painter.setPen(Qt::white);
        const QString strText =
            QStringLiteral("%1\n%2\n%3")
                .arg(strChannelID,
                     iStreamType == 2 ? QStringLiteral("assist") : QStringLiteral("main"),
                     dtTime.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")));
        painter.drawText(image.rect().adjusted(8, 8, -8, -8), Qt::AlignLeft | Qt::AlignTop,
                         strText);
    }
    return image;
}

QByteArray EncodeTestFrame(const QString& strChannelID, int iStreamType, const QDateTime& dtTime,
                           const QSize& size)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    DrawTestFrame(strChannelID, iStreamType, dtTime, size).save(&buffer, "JPG", 80);
    return bytes;
}

} // namespace Sim

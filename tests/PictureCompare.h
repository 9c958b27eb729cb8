#pragma once

// Pictures that reached a test by different paths (a file read straight, or the same file through
// QPixmap and QIcon) are premultiplied by whatever code the CPU picks, and those round a channel
// differently. They are compared premultiplied, where one rounding step moves a channel by at
// most one; straight colours of faint pixels would magnify that step many times over.

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QString>

#include <cstdlib>

namespace PictureCompare {

// The largest difference of one channel between two premultiplied pixels.
inline int PremultipliedDifference(QRgb a, QRgb b)
{
    int iMax = std::abs(qAlpha(a) - qAlpha(b));
    iMax = qMax(iMax, std::abs(qRed(a) - qRed(b)));
    iMax = qMax(iMax, std::abs(qGreen(a) - qGreen(b)));
    return qMax(iMax, std::abs(qBlue(a) - qBlue(b)));
}

// The same for two straight colours, premultiplied first.
inline int ChannelDifference(QRgb rgbA, QRgb rgbB)
{
    return PremultipliedDifference(qPremultiply(rgbA), qPremultiply(rgbB));
}

inline bool SameColour(const QColor& clrA, const QColor& clrB, int iTolerance = 1)
{
    return clrA.isValid() == clrB.isValid() &&
           (!clrA.isValid() || ChannelDifference(clrA.rgba(), clrB.rgba()) <= iTolerance);
}

// Empty when both pictures have the same size and every channel agrees within iTolerance;
// otherwise what differs, for the failure message.
inline QString Difference(const QImage& imgActual, const QImage& imgExpected, int iTolerance = 1)
{
    if (imgActual.isNull() || imgExpected.isNull())
        return QStringLiteral("a picture is null (actual %1, expected %2)")
            .arg(imgActual.isNull())
            .arg(imgExpected.isNull());
    if (imgActual.size() != imgExpected.size())
        return QStringLiteral("sizes differ: %1x%2 against %3x%4")
            .arg(imgActual.width())
            .arg(imgActual.height())
            .arg(imgExpected.width())
            .arg(imgExpected.height());
    const QImage a = imgActual.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage b = imgExpected.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    int nOff = 0;
    int iWorst = 0;
    QPoint ptWorst;
    QRgb rgbWorstA = 0;
    QRgb rgbWorstB = 0;
    for (int y = 0; y < a.height(); ++y) {
        const QRgb* pA = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const QRgb* pB = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            const int iDiff = PremultipliedDifference(pA[x], pB[x]);
            if (iDiff <= iTolerance)
                continue;
            ++nOff;
            if (iDiff > iWorst) {
                iWorst = iDiff;
                ptWorst = QPoint(x, y);
                rgbWorstA = pA[x];
                rgbWorstB = pB[x];
            }
        }
    }
    if (nOff == 0)
        return QString();
    return QStringLiteral(
               "%1 pixels differ by more than %2; worst at (%3, %4): premultiplied %5 against %6")
        .arg(nOff)
        .arg(iTolerance)
        .arg(ptWorst.x())
        .arg(ptWorst.y())
        .arg(rgbWorstA, 8, 16, QLatin1Char('0'))
        .arg(rgbWorstB, 8, 16, QLatin1Char('0'));
}

} // namespace PictureCompare

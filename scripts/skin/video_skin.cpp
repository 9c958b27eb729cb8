// Icon strips of the video windows' menu: five 16 x 16 frames side by side. Frame 0 is drawn
// for the dark skin, 16 its hover, 32 the light skin's hover, 48 the light skin, 64 the active
// state (a window recording). One strip serves both skins, at the path the menu reads.

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QString>
#include <functional>

namespace {

enum Glyph_e
{
    GLYPH_CLOSE,
    GLYPH_CAPTURE,
    GLYPH_RECORD,
};

void DrawGlyph(QPainter& p, Glyph_e eGlyph, const QColor& clr, bool bActive)
{
    p.setRenderHint(QPainter::Antialiasing);
    const QPen pen(clr, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    switch (eGlyph) {
    case GLYPH_CLOSE:
        p.setPen(pen);
        p.drawLine(QPointF(4, 4), QPointF(12, 12));
        p.drawLine(QPointF(12, 4), QPointF(4, 12));
        break;
    case GLYPH_CAPTURE: {
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(2.5, 5, 11, 8), 1.5, 1.5);
        p.drawRect(QRectF(5.5, 3, 3, 2));
        p.drawEllipse(QPointF(8, 9), 2.2, 2.2);
        break;
    }
    case GLYPH_RECORD:
        p.setPen(pen);
        p.setBrush(bActive ? QColor(0xe0, 0x3c, 0x3c) : Qt::NoBrush);
        p.drawEllipse(QPointF(8, 8), 5, 5);
        if (!bActive) {
            p.setPen(Qt::NoPen);
            p.setBrush(clr);
            p.drawEllipse(QPointF(8, 8), 2, 2);
        }
        break;
    }
}

QImage Strip(Glyph_e eGlyph)
{
    QImage img(80, 16, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    const QColor clrFrames[5] = {QColor(0xc4, 0xc9, 0xce), QColor(0xff, 0xff, 0xff),
                                 QColor(0x23, 0x26, 0x29), QColor(0x5a, 0x61, 0x69),
                                 QColor(0xe0, 0x3c, 0x3c)};
    for (int i = 0; i < 5; ++i) {
        QPainter p(&img);
        p.translate(i * 16, 0);
        DrawGlyph(p, eGlyph, clrFrames[i], i == 4);
    }
    return img;
}

} // namespace

void WriteVideoSkin(const std::function<void(const QString&, const QImage&)>& fnSavePng)
{
    const QString strDir = QStringLiteral("theme1/real/window/");
    fnSavePng(strDir + QStringLiteral("close.png"), Strip(GLYPH_CLOSE));
    fnSavePng(strDir + QStringLiteral("capture.png"), Strip(GLYPH_CAPTURE));
    fnSavePng(strDir + QStringLiteral("record.png"), Strip(GLYPH_RECORD));
}

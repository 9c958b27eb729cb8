// Draws every picture and style sheet of the module into the given Skin folder.
// Shapes only, no text: the output depends on nothing but this file and Qt's rasteriser.

#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRadialGradient>
#include <QString>
#include <QStringList>
#include <QTextStream>

#include <cstdio>
#include <functional>

namespace {

// One colour set of the host's skins; the door pictures themselves are shared by both.
struct SkinLook_t
{
    QString strFolder;
    QColor clrTile;       // tile background, as the tile paints it
    QColor clrPage;       // page behind the tiles
    QColor clrGlyph;      // button glyphs at rest
    QColor clrGlyphHover; // button glyphs under the mouse
    QColor clrFace;       // button disc at rest
    QColor clrFaceHover;  // button disc under the mouse
    QColor clrAccent;     // hover ring, the tile's hover frame colour
    QColor clrIconLine;   // outline of the menu icon's door
    QColor clrIconLeaf;   // the menu icon's door leaf
    QColor clrIconLight;  // doorway light in the menu icon
    QColor clrOpenGlyph;  // unlocked shackle of the open button
    QColor clrCloseGlyph; // locked body of the close button
    QColor clrText;       // texts of the page's own widgets
    QColor clrTextDim;    // disabled texts
    QColor clrBorder;     // frames of trees, table and buttons; the board's frame
    QColor clrField;      // trees and table, as the board's background
    QColor clrFieldAlt;   // every other table row
    QColor clrHeader;     // table header, as the tiles
    QColor clrSelect;     // selected rows
};

enum BadgeKind_e
{
    BADGE_NONE,
    BADGE_EYE,
    BADGE_EYE_GREY,
    BADGE_OFFLINE,
    BADGE_ALARM,
};

struct DoorLook_t
{
    QColor clrLeaf;
    QColor clrFrame;
    QColor clrLight; // what shows through an open doorway
    bool bOpen;
    bool bGlow;                // alarm halo behind the door
    BadgeKind_e eMonitorBadge; // top right
    BadgeKind_e eStatusBadge;  // bottom right
};

QStringList s_listWritten;
bool s_bFailed = false;

QImage NewCanvas(int iWidth, int iHeight)
{
    QImage img(iWidth, iHeight, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    return img;
}

void SaveFile(const QString& strRoot, const QString& strRelative, const QByteArray& data)
{
    const QString strPath = strRoot + QLatin1Char('/') + strRelative;
    QDir().mkpath(QFileInfo(strPath).absolutePath());
    QFile file(strPath);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(data) != data.size()) {
        std::fprintf(stderr, "make_skin: cannot write %s\n", qPrintable(strPath));
        s_bFailed = true;
        return;
    }
    s_listWritten << strRelative;
}

void SavePng(const QString& strRoot, const QString& strRelative, const QImage& img)
{
    // Qt's PNG writer adds no time chunk, so equal pictures give equal bytes.
    const QString strPath = strRoot + QLatin1Char('/') + strRelative;
    QDir().mkpath(QFileInfo(strPath).absolutePath());
    QImage imgOut = img.convertToFormat(QImage::Format_ARGB32);
    imgOut.setDotsPerMeterX(3780);
    imgOut.setDotsPerMeterY(3780);
    if (!imgOut.save(strPath, "PNG", 0)) {
        std::fprintf(stderr, "make_skin: cannot write %s\n", qPrintable(strPath));
        s_bFailed = true;
        return;
    }
    s_listWritten << strRelative;
}

QPen RoundPen(const QColor& clr, qreal rWidth)
{
    return QPen(clr, rWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// Badges

void DrawBadgeDisc(QPainter& p, const QPointF& ptCentre, qreal rRadius, const QColor& clrFill)
{
    // The white rim keeps the badge apart from the door on dark and light tiles alike.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255));
    p.drawEllipse(ptCentre, rRadius + 2.5, rRadius + 2.5);
    QRadialGradient grad(ptCentre - QPointF(rRadius * 0.35, rRadius * 0.45), rRadius * 1.6);
    grad.setColorAt(0, clrFill.lighter(125));
    grad.setColorAt(1, clrFill);
    p.setBrush(grad);
    p.drawEllipse(ptCentre, rRadius, rRadius);
}

void DrawEyeGlyph(QPainter& p, const QPointF& c, qreal rHalfWidth, const QColor& clrWhite,
                  const QColor& clrIris, const QColor& clrPupil)
{
    const qreal rHalfHeight = rHalfWidth * 0.62;
    QPainterPath path;
    path.moveTo(c.x() - rHalfWidth, c.y());
    path.quadTo(c.x(), c.y() - rHalfHeight * 2, c.x() + rHalfWidth, c.y());
    path.quadTo(c.x(), c.y() + rHalfHeight * 2, c.x() - rHalfWidth, c.y());
    path.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(clrWhite);
    p.drawPath(path);
    p.setBrush(clrIris);
    p.drawEllipse(c, rHalfWidth * 0.46, rHalfWidth * 0.46);
    p.setBrush(clrPupil);
    p.drawEllipse(c, rHalfWidth * 0.2, rHalfWidth * 0.2);
    p.setBrush(QColor(255, 255, 255, 230));
    p.drawEllipse(c + QPointF(-rHalfWidth * 0.17, -rHalfWidth * 0.17), rHalfWidth * 0.1,
                  rHalfWidth * 0.1);
}

void DrawEyeBadge(QPainter& p, const QPointF& c, qreal rRadius, bool bGrey)
{
    if (bGrey) {
        DrawBadgeDisc(p, c, rRadius, QColor(0x70, 0x76, 0x7c));
        DrawEyeGlyph(p, c, rRadius * 0.72, QColor(0xd4, 0xd7, 0xda), QColor(0x8e, 0x94, 0x9a),
                     QColor(0x4a, 0x4f, 0x54));
    } else {
        DrawBadgeDisc(p, c, rRadius, QColor(0x1f, 0x3a, 0x5c));
        DrawEyeGlyph(p, c, rRadius * 0.72, QColor(0xf2, 0xf7, 0xfc), QColor(0x29, 0xb6, 0xf6),
                     QColor(0x0d, 0x1b, 0x2a));
    }
}

void DrawOfflineBadge(QPainter& p, const QPointF& c, qreal rRadius)
{
    DrawBadgeDisc(p, c, rRadius, QColor(0x4b, 0x50, 0x57));
    // Unplugged: plug and socket pulled apart, struck through.
    p.save();
    p.translate(c);
    p.rotate(-45);
    const QColor clrGlyph(0xf4, 0xf5, 0xf6);
    p.setPen(Qt::NoPen);
    p.setBrush(clrGlyph);
    const qreal s = rRadius / 15.0;
    p.drawRoundedRect(QRectF(-10.5 * s, -4.2 * s, 6 * s, 8.4 * s), 1.6 * s, 1.6 * s);
    p.drawRect(QRectF(-4.6 * s, -3.2 * s, 3.6 * s, 1.8 * s));
    p.drawRect(QRectF(-4.6 * s, 1.4 * s, 3.6 * s, 1.8 * s));
    p.drawRoundedRect(QRectF(4.5 * s, -4.2 * s, 6 * s, 8.4 * s), 1.6 * s, 1.6 * s);
    p.setPen(RoundPen(clrGlyph, 2.2 * s));
    p.drawLine(QPointF(-10.5 * s, 0), QPointF(-13 * s, 0));
    p.drawLine(QPointF(10.5 * s, 0), QPointF(13 * s, 0));
    p.restore();
    p.setPen(RoundPen(QColor(0x4b, 0x50, 0x57), 4.4 * rRadius / 15.0));
    p.drawLine(c + QPointF(-rRadius * 0.62, -rRadius * 0.62),
               c + QPointF(rRadius * 0.62, rRadius * 0.62));
    p.setPen(RoundPen(QColor(0xff, 0x6b, 0x5e), 2.4 * rRadius / 15.0));
    p.drawLine(c + QPointF(-rRadius * 0.62, -rRadius * 0.62),
               c + QPointF(rRadius * 0.62, rRadius * 0.62));
}

void DrawWarningTriangle(QPainter& p, const QPointF& c, qreal rSide)
{
    const qreal rHeight = rSide * 0.866;
    const QPolygonF poly({c + QPointF(0, -rHeight * 0.58), c + QPointF(rSide / 2, rHeight * 0.42),
                          c + QPointF(-rSide / 2, rHeight * 0.42)});
    p.setBrush(Qt::NoBrush);
    p.setPen(RoundPen(QColor(255, 255, 255), 7));
    p.drawPolygon(poly);
    QLinearGradient grad(c + QPointF(0, -rHeight * 0.58), c + QPointF(0, rHeight * 0.42));
    grad.setColorAt(0, QColor(0xff, 0xd5, 0x4f));
    grad.setColorAt(1, QColor(0xff, 0xa0, 0x00));
    p.setBrush(grad);
    p.setPen(RoundPen(QColor(0x3b, 0x2a, 0x00), 2.2));
    p.drawPolygon(poly);
    const QColor clrMark(0x2b, 0x1d, 0x00);
    p.setPen(RoundPen(clrMark, rSide * 0.12));
    p.drawLine(c + QPointF(0, -rHeight * 0.26), c + QPointF(0, rHeight * 0.08));
    p.setPen(Qt::NoPen);
    p.setBrush(clrMark);
    p.drawEllipse(c + QPointF(0, rHeight * 0.25), rSide * 0.068, rSide * 0.068);
}

void DrawBadge(QPainter& p, BadgeKind_e eKind, const QPointF& c)
{
    switch (eKind) {
    case BADGE_EYE:
        DrawEyeBadge(p, c, 12.5, false);
        break;
    case BADGE_EYE_GREY:
        DrawEyeBadge(p, c, 12.5, true);
        break;
    case BADGE_OFFLINE:
        DrawOfflineBadge(p, c, 14.5);
        break;
    case BADGE_ALARM:
        DrawWarningTriangle(p, c + QPointF(0, 1), 34);
        break;
    case BADGE_NONE:
        break;
    }
}

// Door state pictures, 90 x 90

void DrawDoorHandle(QPainter& p, const QPointF& ptPivot, qreal rLength)
{
    p.setPen(RoundPen(QColor(0x1c, 0x20, 0x24, 150), 1.0));
    p.setBrush(QColor(0xf1, 0xf3, 0xf5));
    p.drawEllipse(ptPivot, 2.6, 2.6);
    QPainterPath lever;
    lever.addRoundedRect(QRectF(ptPivot.x() - rLength, ptPivot.y() - 1.3, rLength, 2.6), 1.3, 1.3);
    p.drawPath(lever);
}

void DrawDoor(QPainter& p, const DoorLook_t& look)
{
    const QRectF rcOuter(17, 6, 44, 77);
    const QRectF rcInner(22.5, 11.5, 33, 71.5);
    const qreal rFloorY = rcOuter.bottom();

    if (look.bGlow) {
        // A red halo makes an alarm stand out in a wall of tiles before its details are read.
        QRadialGradient gradGlow(QPointF(40, 45), 44);
        gradGlow.setColorAt(0, QColor(0xff, 0x3b, 0x30, 120));
        gradGlow.setColorAt(0.55, QColor(0xff, 0x3b, 0x30, 70));
        gradGlow.setColorAt(1, QColor(0xff, 0x3b, 0x30, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(gradGlow);
        p.drawEllipse(QPointF(40, 45), 44, 44);
    }

    // Floor shadow, visible on both tile colours.
    QRadialGradient gradFloor(QPointF(39, rFloorY), 34);
    gradFloor.setColorAt(0, QColor(0, 0, 0, 90));
    gradFloor.setColorAt(1, QColor(0, 0, 0, 0));
    p.save();
    p.translate(39, rFloorY);
    p.scale(1, 0.16);
    p.translate(-39, -rFloorY);
    p.setPen(Qt::NoPen);
    p.setBrush(gradFloor);
    p.drawEllipse(QPointF(39, rFloorY), 34, 34);
    p.restore();

    // Frame: a solid jamb and lintel with a light bevel on the inside.
    QPainterPath pathFrame;
    pathFrame.addRoundedRect(rcOuter.adjusted(0, 0, 0, 3), 3, 3);
    QPainterPath pathHole;
    pathHole.addRect(rcInner.adjusted(0, 0, 0, 6));
    pathFrame = pathFrame.subtracted(pathHole);
    QPainterPath pathClip;
    pathClip.addRect(QRectF(0, 0, 90, rFloorY));
    pathFrame = pathFrame.intersected(pathClip);
    QLinearGradient gradFrame(rcOuter.topLeft(), rcOuter.topRight());
    gradFrame.setColorAt(0, look.clrFrame.lighter(112));
    gradFrame.setColorAt(1, look.clrFrame.darker(112));
    p.setPen(RoundPen(look.clrFrame.darker(150), 1.2));
    p.setBrush(gradFrame);
    p.drawPath(pathFrame);

    if (look.bOpen) {
        // Light through the doorway, falling onto the floor in front of it.
        QLinearGradient gradLight(rcInner.topLeft(), rcInner.bottomLeft());
        gradLight.setColorAt(0, look.clrLight.darker(108));
        gradLight.setColorAt(1, look.clrLight.lighter(108));
        p.setPen(Qt::NoPen);
        p.setBrush(gradLight);
        p.drawRect(rcInner);
        QLinearGradient gradSpill(QPointF(0, rFloorY), QPointF(0, rFloorY + 6));
        QColor clrSpill = look.clrLight;
        clrSpill.setAlpha(150);
        gradSpill.setColorAt(0, clrSpill);
        clrSpill.setAlpha(0);
        gradSpill.setColorAt(1, clrSpill);
        p.setBrush(gradSpill);
        p.drawPolygon(QPolygonF(
            {QPointF(rcInner.left(), rFloorY), QPointF(rcInner.right(), rFloorY),
             QPointF(rcInner.right() + 8, rFloorY + 6), QPointF(rcInner.left() + 2, rFloorY + 6)}));

        // The leaf swung towards the viewer on its left hinges: narrow and taller than the frame.
        const QPointF ptHingeTop(rcInner.left(), rcInner.top());
        const QPointF ptHingeBottom(rcInner.left(), rFloorY);
        const QPointF ptFreeTop(rcInner.left() - 17, rcInner.top() - 8);
        const QPointF ptFreeBottom(rcInner.left() - 17, rFloorY + 6);
        const QPolygonF polyLeaf({ptHingeTop, ptFreeTop, ptFreeBottom, ptHingeBottom});
        QLinearGradient gradLeaf(ptFreeTop, ptHingeTop);
        gradLeaf.setColorAt(0, look.clrLeaf.lighter(118));
        gradLeaf.setColorAt(1, look.clrLeaf.darker(118));
        p.setPen(RoundPen(look.clrLeaf.darker(160), 1.2));
        p.setBrush(gradLeaf);
        p.drawPolygon(polyLeaf);
        // Leaf thickness along the free edge.
        p.setPen(Qt::NoPen);
        p.setBrush(look.clrLeaf.darker(145));
        p.drawPolygon(QPolygonF({ptFreeTop, ptFreeTop + QPointF(-3, 0.6),
                                 ptFreeBottom + QPointF(-3, -0.6), ptFreeBottom}));
        // Panels in perspective.
        auto lerp = [](const QPointF& a, const QPointF& b, qreal t) { return a + (b - a) * t; };
        auto onLeaf = [&](qreal u, qreal v) {
            return lerp(lerp(ptFreeTop, ptHingeTop, u), lerp(ptFreeBottom, ptHingeBottom, u), v);
        };
        p.setPen(RoundPen(look.clrLeaf.darker(135), 1.0));
        p.setBrush(Qt::NoBrush);
        p.drawPolygon(QPolygonF(
            {onLeaf(0.22, 0.08), onLeaf(0.8, 0.08), onLeaf(0.8, 0.4), onLeaf(0.22, 0.4)}));
        p.drawPolygon(QPolygonF(
            {onLeaf(0.22, 0.5), onLeaf(0.8, 0.5), onLeaf(0.8, 0.92), onLeaf(0.22, 0.92)}));
        p.setPen(RoundPen(QColor(0x1c, 0x20, 0x24, 150), 0.8));
        p.setBrush(QColor(0xf1, 0xf3, 0xf5));
        p.drawEllipse(onLeaf(0.12, 0.47), 1.7, 2.4);
    } else {
        QLinearGradient gradLeaf(rcInner.topLeft(), rcInner.bottomRight());
        gradLeaf.setColorAt(0, look.clrLeaf.lighter(118));
        gradLeaf.setColorAt(1, look.clrLeaf.darker(108));
        p.setPen(Qt::NoPen);
        p.setBrush(gradLeaf);
        p.drawRect(rcInner);
        // Recessed panels: dark upper-left edge, light lower-right edge.
        const QRectF listPanels[] = {QRectF(27, 17, 24, 24), QRectF(27, 47, 24, 30)};
        for (const QRectF& rc : listPanels) {
            p.setPen(RoundPen(look.clrLeaf.darker(140), 1.2));
            p.drawLine(rc.bottomLeft(), rc.topLeft());
            p.drawLine(rc.topLeft(), rc.topRight());
            p.setPen(RoundPen(look.clrLeaf.lighter(140), 1.2));
            p.drawLine(rc.topRight(), rc.bottomRight());
            p.drawLine(rc.bottomRight(), rc.bottomLeft());
        }
        DrawDoorHandle(p, QPointF(51, 45), 6);
    }

    DrawBadge(p, look.eMonitorBadge, QPointF(71, 19));
    DrawBadge(p, look.eStatusBadge, QPointF(68, 66));
}

QImage DoorPicture(const DoorLook_t& look)
{
    QImage img = NewCanvas(90, 90);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    DrawDoor(p, look);
    return img;
}

void WriteDoorPictures(const QString& strRoot)
{
    const QColor clrOpenLeaf(0x2f, 0xb0, 0x6a);
    const QColor clrOpenFrame(0x2a, 0x7f, 0x55);
    const QColor clrOpenLight(0xe6, 0xf8, 0xec);
    const QColor clrSteelLeaf(0x3d, 0x7f, 0xc9);
    const QColor clrSteelFrame(0x5c, 0x76, 0x93);
    const QColor clrGreyLeaf(0x8c, 0x92, 0x98);
    const QColor clrGreyFrame(0x6e, 0x74, 0x7a);
    const QColor clrAlarmLeaf(0xdc, 0x35, 0x35);
    const QColor clrAlarmFrame(0x9c, 0x2a, 0x2a);
    const QColor clrAlarmLight(0xfb, 0xc9, 0xc4);

    struct Entry_t
    {
        const char* pszFile;
        DoorLook_t look;
    };
    const Entry_t listDoors[] = {
        {"door_open.png",
         {clrOpenLeaf, clrOpenFrame, clrOpenLight, true, false, BADGE_NONE, BADGE_NONE}},
        {"door_monitor_open.png",
         {clrOpenLeaf, clrOpenFrame, clrOpenLight, true, false, BADGE_EYE, BADGE_NONE}},
        {"door_online.png",
         {clrSteelLeaf, clrSteelFrame, QColor(), false, false, BADGE_NONE, BADGE_NONE}},
        {"door_monitor.png",
         {clrSteelLeaf, clrSteelFrame, QColor(), false, false, BADGE_EYE, BADGE_NONE}},
        {"door_monitor_offline.png",
         {clrGreyLeaf, clrGreyFrame, QColor(), false, false, BADGE_EYE_GREY, BADGE_OFFLINE}},
        {"door_offline.png",
         {clrGreyLeaf, clrGreyFrame, QColor(), false, false, BADGE_NONE, BADGE_OFFLINE}},
        {"dooropen-alarm.png",
         {clrAlarmLeaf, clrAlarmFrame, clrAlarmLight, true, true, BADGE_NONE, BADGE_ALARM}},
        {"door_alarm.png",
         {clrAlarmLeaf, clrAlarmFrame, QColor(), false, true, BADGE_NONE, BADGE_ALARM}},
    };
    for (const Entry_t& entry : listDoors)
        SavePng(strRoot, QStringLiteral("theme1/ACS/") + QLatin1String(entry.pszFile),
                DoorPicture(entry.look));
}

// Tile buttons, 20 x 20

void DrawButtonDisc(QPainter& p, const SkinLook_t& skin, bool bHover)
{
    const QPointF c(10, 10);
    p.setPen(Qt::NoPen);
    p.setBrush(bHover ? skin.clrFaceHover : skin.clrFace);
    p.drawEllipse(c, 9.5, 9.5);
    if (bHover) {
        p.setPen(QPen(skin.clrAccent, 1.4));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(c, 8.9, 8.9);
    }
}

void DrawPadlock(QPainter& p, const QColor& clrBody, const QColor& clrShackle, bool bLocked)
{
    const QRectF rcBody(5.5, 9.0, 9.0, 6.8);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(clrShackle, 1.7, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
    QPainterPath shackle;
    if (bLocked) {
        shackle.moveTo(7.4, 9.2);
        shackle.lineTo(7.4, 7.2);
        shackle.arcTo(QRectF(7.4, 4.4, 5.2, 5.6), 180, -180);
        shackle.lineTo(12.6, 9.2);
    } else {
        // Swung open on its left leg and lifted.
        shackle.moveTo(7.4, 9.2);
        shackle.lineTo(7.4, 6.2);
        shackle.arcTo(QRectF(7.4, 3.4, 5.2, 5.6), 180, -180);
        shackle.lineTo(12.6, 7.2);
    }
    p.drawPath(shackle);
    p.setPen(Qt::NoPen);
    p.setBrush(clrBody);
    p.drawRoundedRect(rcBody, 1.4, 1.4);
    QColor clrHole = clrBody.darker(250);
    p.setBrush(clrHole);
    p.drawEllipse(QPointF(10, 11.8), 1.05, 1.05);
    p.drawRect(QRectF(9.55, 12.1, 0.9, 2.0));
}

QImage OpenButton(const SkinLook_t& skin, bool bHover)
{
    QImage img = NewCanvas(20, 20);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    DrawButtonDisc(p, skin, bHover);
    const QColor clrBody = bHover ? skin.clrOpenGlyph.lighter(118) : skin.clrOpenGlyph;
    DrawPadlock(p, clrBody, bHover ? skin.clrGlyphHover : skin.clrGlyph, false);
    return img;
}

QImage CloseButton(const SkinLook_t& skin, bool bHover)
{
    QImage img = NewCanvas(20, 20);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    DrawButtonDisc(p, skin, bHover);
    const QColor clrBody = bHover ? skin.clrCloseGlyph.lighter(118) : skin.clrCloseGlyph;
    DrawPadlock(p, clrBody, bHover ? skin.clrGlyphHover : skin.clrGlyph, true);
    return img;
}

QImage LiveButton(const SkinLook_t& skin)
{
    QImage img = NewCanvas(20, 20);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    DrawButtonDisc(p, skin, false);
    p.setPen(Qt::NoPen);
    p.setBrush(skin.clrGlyph);
    p.drawRoundedRect(QRectF(4.2, 6.8, 8.2, 6.4), 1.5, 1.5);
    p.drawPolygon(QPolygonF(
        {QPointF(12.0, 9.0), QPointF(15.8, 6.9), QPointF(15.8, 13.1), QPointF(12.0, 11.0)}));
    p.setBrush(QColor(0xe5, 0x3e, 0x3e));
    p.drawEllipse(QPointF(6.4, 8.9), 0.95, 0.95);
    return img;
}

// Module-menu icon, 48 x 48: a door watched by an eye

QImage MenuIcon(const SkinLook_t& skin)
{
    QImage img = NewCanvas(48, 48);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF rcFrame(8.5, 4.5, 24, 38);
    p.setPen(QPen(skin.clrIconLine, 2.4, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.setBrush(skin.clrIconLight);
    QPainterPath pathFrame;
    pathFrame.moveTo(rcFrame.bottomLeft());
    pathFrame.lineTo(rcFrame.topLeft());
    pathFrame.lineTo(rcFrame.topRight());
    pathFrame.lineTo(rcFrame.bottomRight());
    p.drawPath(pathFrame);
    p.setPen(RoundPen(skin.clrIconLine, 2.4));
    p.drawLine(QPointF(4, rcFrame.bottom()), QPointF(37, rcFrame.bottom()));
    // Leaf ajar on its left hinges.
    const QPolygonF polyLeaf({QPointF(rcFrame.left() + 1.2, rcFrame.top() + 1.2),
                              QPointF(rcFrame.left() + 13, rcFrame.top() + 4.5),
                              QPointF(rcFrame.left() + 13, rcFrame.bottom() - 3.5),
                              QPointF(rcFrame.left() + 1.2, rcFrame.bottom() - 1.2)});
    QLinearGradient gradLeaf(polyLeaf.at(0), polyLeaf.at(1));
    gradLeaf.setColorAt(0, skin.clrIconLeaf.darker(115));
    gradLeaf.setColorAt(1, skin.clrIconLeaf.lighter(110));
    p.setPen(Qt::NoPen);
    p.setBrush(gradLeaf);
    p.drawPolygon(polyLeaf);
    p.setBrush(skin.clrIconLight);
    p.drawEllipse(QPointF(rcFrame.left() + 10.5, 24.5), 1.4, 1.9);

    const QPointF c(34.5, 33.5);
    p.setBrush(skin.clrTile);
    p.drawEllipse(c, 12.5, 12.5);
    QRadialGradient grad(c - QPointF(3.5, 4.5), 16);
    grad.setColorAt(0, skin.clrAccent.lighter(120));
    grad.setColorAt(1, skin.clrAccent);
    p.setBrush(grad);
    p.drawEllipse(c, 10.5, 10.5);
    DrawEyeGlyph(p, c, 7.6, QColor(0xf6, 0xf9, 0xfc), QColor(0x1b, 0x2b, 0x3c),
                 QColor(0x1b, 0x2b, 0x3c));
    return img;
}

// Cancel button sprite: normal frame at x 0, hovered frame at x 70

QImage CancelSprite()
{
    QImage img = NewCanvas(140, 24);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    struct Frame_t
    {
        qreal rX;
        QColor clrTop, clrBottom, clrBorder;
    };
    // Dark faces: the button draws its text in rgb(238, 238, 238).
    const Frame_t listFrames[] = {
        {0, QColor(0x4a, 0x51, 0x5a), QColor(0x3a, 0x40, 0x47), QColor(0x1c, 0x1f, 0x22)},
        {70, QColor(0x5a, 0x8b, 0xbd), QColor(0x46, 0x72, 0x9e), QColor(0x2b, 0x4d, 0x70)},
    };
    for (const Frame_t& frame : listFrames) {
        const QRectF rc(frame.rX + 0.5, 0.5, 69, 23);
        QLinearGradient grad(rc.topLeft(), rc.bottomLeft());
        grad.setColorAt(0, frame.clrTop);
        grad.setColorAt(1, frame.clrBottom);
        p.setPen(QPen(frame.clrBorder, 1));
        p.setBrush(grad);
        p.drawRoundedRect(rc, 3, 3);
        p.setPen(QPen(QColor(255, 255, 255, 40), 1));
        p.drawLine(QPointF(rc.left() + 3, 1.5), QPointF(rc.right() - 3, 1.5));
    }
    return img;
}

// Check boxes of the page's trees and filters, 13 x 13: unchecked, checked, partly checked

QImage CheckPicture(const SkinLook_t& skin, Qt::CheckState eState)
{
    QImage img = NewCanvas(13, 13);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const bool bOn = eState != Qt::Unchecked;
    p.setPen(QPen(bOn ? skin.clrAccent : skin.clrGlyph, 1));
    p.setBrush(bOn ? skin.clrAccent : skin.clrField);
    p.drawRoundedRect(QRectF(0.5, 0.5, 12, 12), 2, 2);
    if (eState == Qt::Checked) {
        p.setPen(QPen(QColor(0xff, 0xff, 0xff), 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPolyline(QPolygonF({QPointF(3.2, 6.6), QPointF(5.5, 9.0), QPointF(9.9, 3.9)}));
    } else if (eState == Qt::PartiallyChecked) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xff, 0xff, 0xff));
        p.drawRoundedRect(QRectF(3, 5.5, 7, 2), 0.8, 0.8);
    }
    return img;
}

// Branch marks of the trees, 9 x 9: a triangle pointing right (closed) or down (open)

QImage BranchPicture(const SkinLook_t& skin, bool bOpen)
{
    QImage img = NewCanvas(9, 9);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(skin.clrGlyph);
    if (bOpen)
        p.drawPolygon(QPolygonF({QPointF(1, 2.5), QPointF(8, 2.5), QPointF(4.5, 6.5)}));
    else
        p.drawPolygon(QPolygonF({QPointF(2.5, 1), QPointF(6.5, 4.5), QPointF(2.5, 8)}));
    return img;
}

// Lock button of the event list: four 18 x 18 frames side by side (normal, hover, pressed,
// disabled) of an open padlock, or of a closed one while the list is locked

QImage PadlockStrip(const SkinLook_t& skin, bool bLocked)
{
    QImage img = NewCanvas(72, 18);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor clrGlyph = bLocked ? skin.clrOpenGlyph : skin.clrCloseGlyph;
    for (int i = 0; i < 4; ++i) {
        p.save();
        p.translate(i * 18, 0);
        p.scale(0.9, 0.9);
        const bool bHover = i == 1 || i == 2;
        DrawButtonDisc(p, skin, bHover);
        QColor clrBody = i == 2 ? clrGlyph.darker(115) : bHover ? clrGlyph.lighter(118) : clrGlyph;
        QColor clrShackle = bHover ? skin.clrGlyphHover : skin.clrGlyph;
        if (i == 3) {
            clrBody = skin.clrTextDim;
            clrShackle = skin.clrTextDim;
        }
        DrawPadlock(p, clrBody, clrShackle, bLocked);
        p.restore();
    }
    return img;
}

// Show button of a hidden event list: the hide button's tab with an upward chevron

QImage DetailShowStrip(const SkinLook_t& skin)
{
    QImage img = NewCanvas(94, 56);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < 4; ++i) {
        p.save();
        p.translate(0, i * 14);
        const QColor clrFace = i == 1 ? skin.clrFaceHover : i == 2 ? skin.clrSelect : skin.clrFace;
        p.setPen(QPen(skin.clrBorder, 1));
        p.setBrush(clrFace);
        QPainterPath path;
        path.moveTo(5.5, 0.5);
        path.lineTo(88.5, 0.5);
        path.lineTo(93.5, 13.5);
        path.lineTo(0.5, 13.5);
        path.closeSubpath();
        p.drawPath(path);
        p.setPen(QPen(i == 3   ? skin.clrTextDim
                      : i == 0 ? skin.clrGlyph
                               : skin.clrGlyphHover,
                      1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPolyline(QPolygonF({QPointF(42, 9), QPointF(47, 5), QPointF(52, 9)}));
        p.restore();
    }
    return img;
}

// Default pictures of the detail panel: a head and shoulders, and an access controller

QImage DefaultFacePicture()
{
    QImage img(110, 110, QImage::Format_ARGB32);
    img.fill(QColor(0x3a, 0x40, 0x47));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x80, 0x87, 0x8e));
    p.drawEllipse(QRectF(35, 18, 40, 44));
    QPainterPath path;
    path.moveTo(14, 110);
    path.cubicTo(QPointF(16, 78), QPointF(36, 68), QPointF(55, 68));
    path.cubicTo(QPointF(74, 68), QPointF(94, 78), QPointF(96, 110));
    path.closeSubpath();
    p.drawPath(path);
    return img;
}

QImage DefaultDevicePicture()
{
    QImage img(320, 320, QImage::Format_ARGB32);
    img.fill(QColor(0x2a, 0x2e, 0x33));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x80, 0x87, 0x8e), 6));
    p.setBrush(QColor(0x38, 0x3e, 0x45));
    p.drawRoundedRect(QRectF(100, 50, 120, 220), 14, 14);
    p.setBrush(QColor(0x5b, 0x95, 0xd0));
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(QRectF(120, 75, 80, 50), 6, 6);
    p.setBrush(QColor(0x80, 0x87, 0x8e));
    for (int iRow = 0; iRow < 3; ++iRow) {
        for (int iColumn = 0; iColumn < 3; ++iColumn)
            p.drawEllipse(QRectF(124 + iColumn * 26, 145 + iRow * 26, 16, 16));
    }
    p.setBrush(QColor(0x3c, 0xc0, 0x7a));
    p.drawEllipse(QRectF(152, 238, 16, 16));
    return img;
}

// Hide button above the event list: four 94 x 14 frames one below the other (normal, hover,
// pressed, disabled) of a tab with a downward chevron

QImage DetailHideStrip(const SkinLook_t& skin)
{
    QImage img = NewCanvas(94, 56);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < 4; ++i) {
        p.save();
        p.translate(0, i * 14);
        const QColor clrFace = i == 1 ? skin.clrFaceHover : i == 2 ? skin.clrSelect : skin.clrFace;
        p.setPen(QPen(skin.clrBorder, 1));
        p.setBrush(clrFace);
        QPainterPath path;
        path.moveTo(0.5, 0.5);
        path.lineTo(93.5, 0.5);
        path.lineTo(88.5, 13.5);
        path.lineTo(5.5, 13.5);
        path.closeSubpath();
        p.drawPath(path);
        p.setPen(QPen(i == 3   ? skin.clrTextDim
                      : i == 0 ? skin.clrGlyph
                               : skin.clrGlyphHover,
                      1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPolyline(QPolygonF({QPointF(42, 5), QPointF(47, 9), QPointF(52, 5)}));
        p.restore();
    }
    return img;
}

// Style sheets

QByteArray MonitorCtrlCss(const SkinLook_t& skin)
{
    QString strCss;
    QTextStream out(&strCss);
    out << "/* Generated by scripts/make-skin; edit the generator, not this file. */\n"
        << "Pelmora--CMonitorCtrl {\n"
        << "    background-color: " << skin.clrPage.name() << ";\n"
        << "}\n"
        << "\n"
        << "Pelmora--CMonitorCtrl > QStackedWidget#stackedWidget {\n"
        << "    background-color: " << skin.clrPage.name() << ";\n"
        << "    border: none;\n"
        << "}\n";
    out.flush();
    return strCss.toUtf8();
}

// The console page's own sheet. The form gives its texts fixed widths (80 pixel labels and check
// boxes, 100 pixel buttons for "Click Always Close"): a 12 pixel condensed face fits the labels,
// the buttons take 11 pixels.
QByteArray ConsoleCss(const SkinLook_t& skin)
{
    const QString strPictures = QStringLiteral("./Skin/%1/Pelmora/").arg(skin.strFolder);
    const auto url = [&](const char* pszFile) {
        return QStringLiteral("url(%1%2)").arg(strPictures, QLatin1String(pszFile));
    };
    QString strCss;
    QTextStream out(&strCss);
    out << "/* Generated by scripts/make-skin; edit the generator, not this file. */\n"
        << "QWidget {\n"
        << "    font-family: \"DejaVu Sans Condensed\";\n"
        << "    font-size: 12px;\n"
        << "}\n"
        << "\n"
        << "QLabel, QCheckBox, QRadioButton, QGroupBox {\n"
        << "    color: " << skin.clrText.name() << ";\n"
        << "}\n"
        << "\n"
        << "QCheckBox:disabled, QRadioButton:disabled {\n"
        << "    color: " << skin.clrTextDim.name() << ";\n"
        << "}\n"
        << "\n"
        // Dialogs, boxes and menus the page opens are its children and take these rules too:
        // they get the skin's own frame, whatever the application's palette, so that the texts
        // above read on them.
        << "QDialog {\n"
        << "    background-color: " << skin.clrPage.name() << ";\n"
        << "}\n"
        << "\n"
        << "#LumDialogTitleBar {\n"
        << "    background-color: " << skin.clrHeader.name() << ";\n"
        << "}\n"
        << "\n"
        << "#LumDialogTitle {\n"
        << "    font-weight: bold;\n"
        << "}\n"
        << "\n"
        << "QLineEdit {\n"
        << "    background-color: " << skin.clrField.name() << ";\n"
        << "    color: " << skin.clrText.name() << ";\n"
        << "    border: 1px solid " << skin.clrBorder.name() << ";\n"
        << "    selection-background-color: " << skin.clrSelect.name() << ";\n"
        << "    selection-color: " << skin.clrText.name() << ";\n"
        << "}\n"
        << "\n"
        << "QMenu {\n"
        << "    background-color: " << skin.clrTile.name() << ";\n"
        << "    color: " << skin.clrText.name() << ";\n"
        << "    border: 1px solid " << skin.clrBorder.name() << ";\n"
        << "}\n"
        << "\n"
        << "QMenu::item:selected {\n"
        << "    background-color: " << skin.clrSelect.name() << ";\n"
        << "    color: " << skin.clrText.name() << ";\n"
        << "}\n"
        << "\n"
        << "QMenu::item:disabled {\n"
        << "    color: " << skin.clrTextDim.name() << ";\n"
        << "}\n"
        << "\n"
        << "QMenu::separator {\n"
        << "    height: 1px;\n"
        << "    background-color: " << skin.clrBorder.name() << ";\n"
        << "    margin: 3px 6px;\n"
        << "}\n"
        << "\n"
        << "QCheckBox::indicator, QTreeView::indicator, QTableView::indicator {\n"
        << "    width: 13px;\n"
        << "    height: 13px;\n"
        << "}\n"
        << "\n"
        << "QCheckBox::indicator:unchecked, QTreeView::indicator:unchecked,\n"
           "QTableView::indicator:unchecked {\n"
        << "    image: " << url("check_n.png") << ";\n"
        << "}\n"
        << "\n"
        << "QCheckBox::indicator:checked, QTreeView::indicator:checked,\n"
           "QTableView::indicator:checked {\n"
        << "    image: " << url("check_c.png") << ";\n"
        << "}\n"
        << "\n"
        << "QCheckBox::indicator:indeterminate, QTreeView::indicator:indeterminate,\n"
           "QTableView::indicator:indeterminate {\n"
        << "    image: " << url("check_p.png") << ";\n"
        << "}\n"
        << "\n"
        << "QPushButton {\n"
        << "    background-color: " << skin.clrFace.name() << ";\n"
        << "    color: " << skin.clrText.name() << ";\n"
        << "    border: 1px solid " << skin.clrBorder.name() << ";\n"
        << "    border-radius: 2px;\n"
        << "    padding: 0px 2px;\n"
        << "    font-size: 11px;\n"
        << "}\n"
        << "\n"
        << "QPushButton:hover {\n"
        << "    background-color: " << skin.clrFaceHover.name() << ";\n"
        << "    border-color: " << skin.clrAccent.name() << ";\n"
        << "}\n"
        << "\n"
        << "QPushButton:pressed, QPushButton:checked {\n"
        << "    background-color: " << skin.clrSelect.name() << ";\n"
        << "    border-color: " << skin.clrAccent.name() << ";\n"
        << "}\n"
        << "\n"
        << "QPushButton:disabled {\n"
        << "    color: " << skin.clrTextDim.name() << ";\n"
        << "}\n"
        << "\n"
        << "QTreeView, QTableView {\n"
        << "    background-color: " << skin.clrField.name() << ";\n"
        << "    alternate-background-color: " << skin.clrFieldAlt.name() << ";\n"
        << "    color: " << skin.clrText.name() << ";\n"
        << "    border: 1px solid " << skin.clrBorder.name() << ";\n"
        << "    gridline-color: " << skin.clrBorder.name() << ";\n"
        << "    selection-background-color: " << skin.clrSelect.name() << ";\n"
        << "    selection-color: " << skin.clrText.name() << ";\n"
        << "    outline: none;\n"
        << "}\n"
        << "\n"
        << "QTreeView::item:hover {\n"
        << "    background-color: " << skin.clrFieldAlt.name() << ";\n"
        << "}\n"
        << "\n"
        << "QTreeView::item:selected {\n"
        << "    background-color: " << skin.clrSelect.name() << ";\n"
        << "    color: " << skin.clrText.name() << ";\n"
        << "}\n"
        << "\n"
        << "QTreeView::branch:has-children:closed {\n"
        << "    image: " << url("branch_closed.png") << ";\n"
        << "}\n"
        << "\n"
        << "QTreeView::branch:has-children:open {\n"
        << "    image: " << url("branch_open.png") << ";\n"
        << "}\n"
        << "\n"
        << "QHeaderView {\n"
        << "    background-color: " << skin.clrHeader.name() << ";\n"
        << "    border: none;\n"
        << "}\n"
        << "\n"
        << "QHeaderView::section {\n"
        << "    background-color: " << skin.clrHeader.name() << ";\n"
        << "    color: " << skin.clrText.name() << ";\n"
        << "    border: none;\n"
        << "    border-right: 1px solid " << skin.clrBorder.name() << ";\n"
        << "    border-bottom: 1px solid " << skin.clrBorder.name() << ";\n"
        << "    padding: 0px 4px;\n"
        << "}\n"
        << "\n"
        << "QTableCornerButton::section {\n"
        << "    background-color: " << skin.clrHeader.name() << ";\n"
        << "    border: none;\n"
        << "}\n"
        << "\n"
        << "QScrollBar {\n"
        << "    background-color: " << skin.clrField.name() << ";\n"
        << "}\n"
        << "\n"
        << "QScrollBar::handle {\n"
        << "    background-color: " << skin.clrFace.name() << ";\n"
        << "    border: 1px solid " << skin.clrBorder.name() << ";\n"
        << "    border-radius: 3px;\n"
        << "}\n"
        << "\n"
        << "QScrollBar::handle:hover {\n"
        << "    background-color: " << skin.clrFaceHover.name() << ";\n"
        << "}\n"
        << "\n"
        << "QScrollBar::add-line, QScrollBar::sub-line, QScrollBar::add-page, "
           "QScrollBar::sub-page {\n"
        << "    background: none;\n"
        << "    border: none;\n"
        << "}\n";
    out.flush();
    return strCss.toUtf8();
}

void WriteSkin(const QString& strRoot, const SkinLook_t& skin)
{
    const QString strDir = skin.strFolder + QStringLiteral("/Pelmora/");
    SavePng(strRoot, strDir + QStringLiteral("Monitor.png"), MenuIcon(skin));
    SaveFile(strRoot, strDir + QStringLiteral("MonitorCtrl.css"), MonitorCtrlCss(skin));
    SavePng(strRoot, strDir + QStringLiteral("door_open_n.png"), OpenButton(skin, false));
    SavePng(strRoot, strDir + QStringLiteral("door_open_h.png"), OpenButton(skin, true));
    SavePng(strRoot, strDir + QStringLiteral("door_close_n.png"), CloseButton(skin, false));
    SavePng(strRoot, strDir + QStringLiteral("door_close_h.png"), CloseButton(skin, true));
    SavePng(strRoot, strDir + QStringLiteral("door_live_n.png"), LiveButton(skin));
    SaveFile(strRoot, strDir + QStringLiteral("ACSMainControl.css"), ConsoleCss(skin));
    SavePng(strRoot, strDir + QStringLiteral("check_n.png"), CheckPicture(skin, Qt::Unchecked));
    SavePng(strRoot, strDir + QStringLiteral("check_c.png"), CheckPicture(skin, Qt::Checked));
    SavePng(strRoot, strDir + QStringLiteral("check_p.png"),
            CheckPicture(skin, Qt::PartiallyChecked));
    SavePng(strRoot, strDir + QStringLiteral("branch_closed.png"), BranchPicture(skin, false));
    SavePng(strRoot, strDir + QStringLiteral("branch_open.png"), BranchPicture(skin, true));
    SavePng(strRoot, strDir + QStringLiteral("unlock.png"), PadlockStrip(skin, false));
    SavePng(strRoot, strDir + QStringLiteral("DetailHide.png"), DetailHideStrip(skin));
    SavePng(strRoot, strDir + QStringLiteral("lock.png"), PadlockStrip(skin, true));
    SavePng(strRoot, strDir + QStringLiteral("DetailShow.png"), DetailShowStrip(skin));
}

QByteArray ReadmeText(QStringList listFiles)
{
    listFiles << QStringLiteral("README.md");
    listFiles.sort();
    QString strText = QStringLiteral(
        "# Skin\n\n"
        "Every picture and style sheet in this folder is drawn by "
        "`scripts/skin/make_skin.cpp`; run `scripts/make-skin` to remake them all. "
        "Do not edit these files by hand: change the generator and run it again. "
        "`theme1` is the dark colour set, `themeWhite` the light one; the door state "
        "pictures under `theme1/ACS/` and the button sprite under `theme1/common/` "
        "serve both.\n\n");
    for (const QString& strFile : listFiles)
        strText += QStringLiteral("- `%1`\n").arg(strFile);
    return strText.toUtf8();
}

} // namespace

// Video windows' menu icons (video_skin.cpp).
void WriteVideoSkin(const std::function<void(const QString&, const QImage&)>& fnSavePng);
// popup_skin.cpp
void WritePopupSkin(const std::function<void(const QString&, const QImage&)>& fnSavePng,
                    const std::function<void(const QString&, const QByteArray&)>& fnSaveFile);

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_skin <Skin folder>\n");
        return 2;
    }
    const QString strRoot = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();

    SkinLook_t dark;
    dark.strFolder = QStringLiteral("theme1");
    dark.clrTile = QColor(42, 46, 51);
    dark.clrPage = QColor(0x1f, 0x22, 0x26);
    dark.clrGlyph = QColor(0xc4, 0xc9, 0xce);
    dark.clrGlyphHover = QColor(0xff, 0xff, 0xff);
    dark.clrFace = QColor(0x38, 0x3e, 0x45);
    dark.clrFaceHover = QColor(0x4a, 0x53, 0x5d);
    dark.clrAccent = QColor(0x5b, 0x95, 0xd0);
    dark.clrIconLine = QColor(0xd6, 0xda, 0xde);
    dark.clrIconLeaf = QColor(0x5b, 0x95, 0xd0);
    dark.clrIconLight = QColor(0x3a, 0x40, 0x47);
    dark.clrOpenGlyph = QColor(0x3c, 0xc0, 0x7a);
    dark.clrCloseGlyph = QColor(0x5b, 0x9b, 0xe0);
    dark.clrText = QColor(0xee, 0xee, 0xee);
    dark.clrTextDim = QColor(0x80, 0x87, 0x8e);
    dark.clrBorder = QColor(0x3a, 0x3e, 0x43);
    dark.clrField = QColor(0x1d, 0x1f, 0x23);
    dark.clrFieldAlt = QColor(0x24, 0x27, 0x2c);
    dark.clrHeader = dark.clrTile;
    dark.clrSelect = QColor(0x2f, 0x4b, 0x69);

    SkinLook_t light;
    light.strFolder = QStringLiteral("themeWhite");
    light.clrTile = QColor(0xff, 0xff, 0xff);
    light.clrPage = QColor(0xf2, 0xf4, 0xf7);
    light.clrGlyph = QColor(0x5a, 0x61, 0x69);
    light.clrGlyphHover = QColor(0x23, 0x26, 0x29);
    light.clrFace = QColor(0xec, 0xef, 0xf2);
    light.clrFaceHover = QColor(0xdc, 0xea, 0xf7);
    light.clrAccent = QColor(0x35, 0x98, 0xdb);
    light.clrIconLine = QColor(0x3c, 0x43, 0x4a);
    light.clrIconLeaf = QColor(0x35, 0x98, 0xdb);
    light.clrIconLight = QColor(0xe8, 0xf2, 0xfb);
    light.clrOpenGlyph = QColor(0x21, 0x9a, 0x5a);
    light.clrCloseGlyph = QColor(0x2a, 0x7b, 0xc4);
    light.clrText = QColor(0x23, 0x26, 0x29);
    light.clrTextDim = QColor(0x9a, 0xa0, 0xa6);
    light.clrBorder = QColor(0xcc, 0xcc, 0xcc);
    light.clrField = QColor(0xff, 0xff, 0xff);
    light.clrFieldAlt = QColor(0xf6, 0xf7, 0xf9);
    light.clrHeader = QColor(0xec, 0xef, 0xf2);
    light.clrSelect = QColor(0xd6, 0xe8, 0xf8);

    WriteDoorPictures(strRoot);
    SavePng(strRoot, QStringLiteral("theme1/common/button_imp.png"), CancelSprite());
    SavePng(strRoot, QStringLiteral("theme1/ACS/photo_acs.png"), DefaultFacePicture());
    SavePng(strRoot, QStringLiteral("theme1/ACS/default_device320.png"), DefaultDevicePicture());
    WriteSkin(strRoot, dark);
    WriteSkin(strRoot, light);
    WriteVideoSkin([&strRoot](const QString& strRelative, const QImage& img) {
        SavePng(strRoot, strRelative, img);
    });
    WritePopupSkin([&](const QString& s, const QImage& i) { SavePng(strRoot, s, i); },
                   [&](const QString& s, const QByteArray& d) { SaveFile(strRoot, s, d); });
    SaveFile(strRoot, QStringLiteral("README.md"), ReadmeText(s_listWritten));

    if (s_bFailed)
        return 1;
    std::printf("make_skin: wrote %lld files under %s\n",
                static_cast<long long>(s_listWritten.size()), qPrintable(strRoot));
    return 0;
}

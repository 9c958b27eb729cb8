// The event pop-up's style sheet and default face picture.

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QString>
#include <functional>

namespace {

struct PopupLook_t
{
    const char* szFolder;
    QColor clrPage;
    QColor clrPanel;
    QColor clrText;
    QColor clrCaption;
    QColor clrButton;
    QColor clrButtonHover;
    QColor clrAccent;
    QColor clrBorder;
};

QString Hex(const QColor& clr)
{
    return clr.name(QColor::HexRgb);
}

QByteArray StyleSheet(const PopupLook_t& look)
{
    const QString strCss =
        QStringLiteral(
            "EventLinkVideo { background-color: %1; }\n"
            "#LumDialogTitleBar { background-color: %2; }\n"
            "#LumDialogTitle { color: %3; font-weight: bold; }\n"
            // Set in full: the page's button rules would otherwise reach the title bar.
            "#LumDialogCloseButton { color: %3; background-color: %2; border: none;"
            " border-radius: 2px; padding: 0px; font-size: 12px; }\n"
            "#LumDialogCloseButton:hover { background-color: %6; }\n"
            "#LumDialogCloseButton:pressed { background-color: %5; }\n"
            "EventPersonInfo { background-color: %2; }\n"
            "EventPersonInfo QLabel { color: %3; font-size: 12px; }\n"
            "EventPersonInfo QLabel[objectName^=\"lbl\"] { color: %4; }\n"
            "EventPersonInfo QLabel[objectName$=\"Text\"] { color: %3; }\n"
            "#picFaceIcon { border: 1px solid %8; }\n"
            "UICommonMdl--LumImpPushButton { color: %3; background-color: %5;"
            " border: 1px solid %8; border-radius: 2px; padding: 0px 2px; font-size: 12px; }\n"
            "UICommonMdl--LumImpPushButton:hover { background-color: %6; }\n"
            "UICommonMdl--LumImpPushButton:disabled { color: %4; }\n"
            "#m_btnOpen { background-color: %7; color: #ffffff; border-color: %7; padding: 0px;"
            " font-size: 11px; }\n")
            .arg(Hex(look.clrPage), Hex(look.clrPanel), Hex(look.clrText), Hex(look.clrCaption),
                 Hex(look.clrButton), Hex(look.clrButtonHover), Hex(look.clrAccent),
                 Hex(look.clrBorder));
    return strCss.toUtf8();
}

// A portrait silhouette on the card's 150 x 200 face frame.
QImage DefaultPortrait(const PopupLook_t& look)
{
    QImage img(150, 200, QImage::Format_ARGB32);
    img.fill(look.clrButton);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(look.clrCaption);
    p.drawEllipse(QRectF(45, 38, 60, 68));
    QPainterPath path;
    path.moveTo(18, 200);
    path.cubicTo(QPointF(20, 150), QPointF(48, 124), QPointF(75, 124));
    path.cubicTo(QPointF(102, 124), QPointF(130, 150), QPointF(132, 200));
    path.closeSubpath();
    p.drawPath(path);
    return img;
}

} // namespace

void WritePopupSkin(const std::function<void(const QString&, const QImage&)>& fnSavePng,
                    const std::function<void(const QString&, const QByteArray&)>& fnSaveFile)
{
    // The pop-up keeps its dark look in every skin: it reads only the dark folder.
    const PopupLook_t look = {"theme1",
                              QColor(0x1f, 0x22, 0x26),
                              QColor(0x2a, 0x2e, 0x33),
                              QColor(0xee, 0xee, 0xee),
                              QColor(0x9a, 0xa0, 0xa6),
                              QColor(0x38, 0x3e, 0x45),
                              QColor(0x4a, 0x53, 0x5d),
                              QColor(0x2d, 0x6c, 0xb0),
                              QColor(0x3a, 0x3e, 0x43)};
    const QString strFolder = QString::fromLatin1(look.szFolder) + QStringLiteral("/ACS/");
    fnSaveFile(strFolder + QStringLiteral("EventLinkVideo.css"), StyleSheet(look));
    fnSavePng(strFolder + QStringLiteral("photo_popwindow.png"), DefaultPortrait(look));
}

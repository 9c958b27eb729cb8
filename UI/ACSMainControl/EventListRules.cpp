/*
 * Decides what the event list shows and how: which levels pass the filter, the colours of a line
 * and of a selected row, the picture to load, and tool tips that show text literally. The
 * functions keep no state and take the skin as a flag, so highlight and text of one row need the
 * same flag. SelectedRowText measures its colour with ContrastRatio against SelectedRowHighlight,
 * so a new light highlight changes the text shades too.
 */
#include "ACSMainControl/EventListRules.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFontMetrics>
#include <QLabel>
#include <QObject>
#include <QTextDocument>
#include <cmath>

namespace EventListRules {

const char* const DEFAULT_FACE_PICTURE = "./Skin/theme1/ACS/photo_acs.png";
const char* const DEFAULT_EVENT_PICTURE = "./Skin/theme1/ACS/default_device320.png";

bool IsShown(int iLevel, const LevelFilter_t& stuFilter)
{
    switch (iLevel) {
    case EVENT_LEVEL_ALARM:
        return stuFilter.bAll || stuFilter.bAlarm;
    case EVENT_LEVEL_ABNORMAL:
        return stuFilter.bAll || stuFilter.bAbnormal;
    case EVENT_LEVEL_NORMAL:
        return stuFilter.bAll || stuFilter.bNormal;
    default:
        return false;
    }
}

namespace {

double Linear(double dChannel)
{
    // Undoes the sRGB gamma of one channel from 0 to 1; luminance is a weighted sum of linear
    // values only.
    return dChannel <= 0.04045 ? dChannel / 12.92 : std::pow((dChannel + 0.055) / 1.055, 2.4);
}

double Luminance(const QColor& color)
{
    return 0.2126 * Linear(color.redF()) + 0.7152 * Linear(color.greenF()) +
           0.0722 * Linear(color.blueF());
}

} // namespace

double ContrastRatio(const QColor& colorA, const QColor& colorB)
{
    const double dA = Luminance(colorA) + 0.05;
    const double dB = Luminance(colorB) + 0.05;
    // The lighter colour goes on top, so the argument order does not matter and the ratio is at
    // least 1; black on white gives 1.05 / 0.05 = 21.
    return dA > dB ? dA / dB : dB / dA;
}

QColor SelectedRowHighlight(bool bWhiteSkin)
{
    return bWhiteSkin ? QColor(0xD6, 0xE4, 0xF2) : QColor(35, 38, 42);
}

QColor SelectedRowText(const QColor& colorLevel, bool bWhiteSkin)
{
    if (!bWhiteSkin || !colorLevel.isValid())
        return colorLevel;
    const QColor colorHighlight = SelectedRowHighlight(true);
    QColor colorText = colorLevel;
    // Darker in small steps until readable; black always is on the light highlight.
    for (int iFactor = 100;
         iFactor > 0 && ContrastRatio(colorText, colorHighlight) < MIN_SELECTED_CONTRAST;
         iFactor -= 2) {
        // Scaled from the level colour, not from the last step, so rounding does not add up. The
        // first pass at 100 changes nothing; the next at 98 takes a red of 255 to 249.
        colorText = QColor(colorLevel.red() * iFactor / 100, colorLevel.green() * iFactor / 100,
                           colorLevel.blue() * iFactor / 100);
    }
    return colorText;
}

QColor LevelColour(int iLevel, int iEventType, bool bWhiteSkin)
{
    switch (iLevel) {
    case EVENT_LEVEL_ALARM:
        return iEventType == ACS_EVENT_DURESS ? QColor(255, 0, 255) : QColor(Qt::red);
    case EVENT_LEVEL_ABNORMAL:
        return QColor(214, 107, 0);
    case EVENT_LEVEL_NORMAL:
        return bWhiteSkin ? QColor(0x4A, 0x4A, 0x4A) : QColor(221, 221, 221);
    default:
        return QColor();
    }
}

bool IsStorageOnly(const EventListInfo_t& stuLine)
{
    // A mode command's line with device id 0 is not storage-only.
    return stuLine.iUniqueID != 0 && (stuLine.iEventType == ACS_EVENT_MANAGE_ALWAYS_CLOSE ||
                                      stuLine.iEventType == ACS_EVENT_MANAGE_ALWAYS_OPEN ||
                                      stuLine.iEventType == ACS_EVENT_MANAGE_RESET);
}

int FindRemoteVerification(const QVector<EventListInfo_t>& vecLines, const QString& strDoorName)
{
    // Stored descriptions are already translated, so the search text has to be translated the same
    // way to match.
    const QString strIgnore = QObject::tr("Ignore Remote Verification");
    for (int i = vecLines.size() - 1; i >= 0; --i) {
        const EventListInfo_t& stuLine = vecLines.at(i);
        if (stuLine.strDescription.contains(strIgnore, Qt::CaseSensitive) &&
            stuLine.strDoorName.trimmed() == strDoorName)
            return i;
    }
    return -1;
}

EventListInfo_t RemoteVerifyFailedLine(const EventListInfo_t& stuRequest)
{
    const QString strFormat = QStringLiteral("yyyy-MM-dd hh:mm:ss");
    EventListInfo_t stuLine = stuRequest;
    // Fifteen seconds after the request: 23:59:50 becomes 00:00:05 of the next day. A request time
    // in another format gives an empty text.
    stuLine.strDeviceTime =
        QDateTime::fromString(stuRequest.strDeviceTime, strFormat).addSecs(15).toString(strFormat);
    stuLine.bLinked = false;
    stuLine.bHasPicture = false;
    stuLine.bPersonEvent = false;
    stuLine.iLevel = EVENT_LEVEL_ABNORMAL;
    stuLine.iEventType = ACS_EVENT_REMOTE_VERIFY_FAILED;
    stuLine.strDescription = QCoreApplication::translate(
        "ACSMainControl", "Remote verification failed, console not authorized");
    stuLine.strPicturePath.clear();
    return stuLine;
}

QString FacePicturePath(const QString& strPicture, const QString& strUserDataDir)
{
    // KeepEmptyParts makes even an empty text yield one part, so first() has an element.
    // "a.jpg|b.jpg" gives "a.jpg"; "|b.jpg" gives an empty name and so the default picture.
    const QString strName = strPicture.split(QLatin1Char('|'), Qt::KeepEmptyParts).first();
    const bool bRefused = strName.isEmpty() || strName.contains(QLatin1String("..")) ||
                          strName.contains(QLatin1Char('/')) ||
                          strName.contains(QLatin1Char('\\')) ||
                          strName.contains(QLatin1Char(':')) || QDir::isAbsolutePath(strName);
    if (bRefused)
        return QString::fromLatin1(DEFAULT_FACE_PICTURE);
    // strUserDataDir must end with a separator, as none is added here.
    return strUserDataDir + QStringLiteral("Picture/PersonPic/") + strName;
}

QString PlainToolTip(const QString& strText)
{
    if (!Qt::mightBeRichText(strText))
        return strText;
    // Escaping alone would let the rich text layout run white space together; the pre style keeps
    // spaces and line breaks.
    return QStringLiteral("<p style='white-space:pre'>") + strText.toHtmlEscaped() +
           QStringLiteral("</p>");
}

void SetElidedText(QLabel* pLabel, const QString& strText, const QFontMetrics& metrics, int iWidth)
{
    if (!pLabel)
        return;
    pLabel->setToolTip(PlainToolTip(strText));
    pLabel->setText(metrics.elidedText(strText, Qt::ElideRight, iWidth));
}

} // namespace EventListRules

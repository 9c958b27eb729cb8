#include "ACSMainControl/EventListRules.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QObject>
#include <QTextDocument>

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
    return stuLine.iUniqueID != 0 && (stuLine.iEventType == ACS_EVENT_MANAGE_ALWAYS_CLOSE ||
                                      stuLine.iEventType == ACS_EVENT_MANAGE_ALWAYS_OPEN ||
                                      stuLine.iEventType == ACS_EVENT_MANAGE_RESET);
}

int FindRemoteVerification(const QVector<EventListInfo_t>& vecLines, const QString& strDoorName)
{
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
    const QString strName = strPicture.split(QLatin1Char('|'), Qt::KeepEmptyParts).first();
    const bool bRefused = strName.isEmpty() || strName.contains(QLatin1String("..")) ||
                          strName.contains(QLatin1Char('/')) ||
                          strName.contains(QLatin1Char('\\')) ||
                          strName.contains(QLatin1Char(':')) || QDir::isAbsolutePath(strName);
    if (bRefused)
        return QString::fromLatin1(DEFAULT_FACE_PICTURE);
    return strUserDataDir + QStringLiteral("Picture/PersonPic/") + strName;
}

QString PlainToolTip(const QString& strText)
{
    if (!Qt::mightBeRichText(strText))
        return strText;
    return QStringLiteral("<p style='white-space:pre'>") + strText.toHtmlEscaped() +
           QStringLiteral("</p>");
}

} // namespace EventListRules

#include "ACSMainControl/RecordFolder.h"

#include "ACSMainControl/doorboard/DoorBoardTypes.h"

#include <QRegularExpression>

namespace RecordFolder {

namespace {

// Room for "_yyyyMMdd@<id>" in a 255-byte folder name.
constexpr int kMaxNameBytes = 200;

bool IsUnsafe(QChar c)
{
    const ushort u = c.unicode();
    if (u < 0x20 || (u >= 0x7f && u <= 0x9f) || u == 0x2028 || u == 0x2029)
        return true;
    return QStringLiteral("/\\:*?\"<>|").contains(c);
}

// A root with nothing below a drive or a share: "", "/", "C:", "//server/share".
bool IsDriveTop(QString strRoot)
{
    strRoot = strRoot.trimmed();
    while (strRoot.endsWith(QLatin1Char('/')))
        strRoot.chop(1);
    static const QRegularExpression reTop(QStringLiteral("^([A-Za-z]:|//[^/]+(/[^/]+)?)?$"));
    return reTop.match(strRoot).hasMatch();
}

} // namespace

QString SafeDeviceName(const QString& strDeviceName)
{
    QString strName = strDeviceName;
    for (QChar& c : strName) {
        if (IsUnsafe(c))
            c = QLatin1Char('_');
    }
    // A folder that reads reversed in a file browser would not be the device's name.
    strName = CleanDoorName(strName);
    while (strName.toUtf8().size() > kMaxNameBytes) {
        strName.chop(1);
        if (!strName.isEmpty() && strName.at(strName.size() - 1).isHighSurrogate())
            strName.chop(1);
    }
    return strName;
}

QString MakeRecordFolder(const QString& strRoot, const QString& strDeviceName, const QDate& date,
                         int64_t iDeviceID)
{
    QString strBase = strRoot;
    strBase.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (strBase.endsWith(QLatin1Char('/')))
        strBase.chop(1);
    if (IsDriveTop(strBase))
        return QString();
    // Without separators and with its date suffix the name is never "." or "..": it is one
    // folder right below the root whatever it held.
    const QString strName =
        QStringLiteral("%1_%2@%3")
            .arg(SafeDeviceName(strDeviceName), date.toString(QStringLiteral("yyyyMMdd")),
                 QString::number(static_cast<qlonglong>(iDeviceID)));
    return strBase + QLatin1Char('/') + strName + QLatin1Char('/');
}

} // namespace RecordFolder

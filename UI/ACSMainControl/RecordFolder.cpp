#include "ACSMainControl/RecordFolder.h"

#include <QDir>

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

} // namespace

QString SafeDeviceName(const QString& strDeviceName)
{
    QString strName = strDeviceName;
    for (QChar& c : strName) {
        if (IsUnsafe(c))
            c = QLatin1Char('_');
    }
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
    if (strBase.trimmed().isEmpty() || strBase.count(QLatin1Char('/')) == strBase.size())
        return QString();
    // One pass of arg: a "%2" in the name stays text.
    const QString strFolder =
        QStringLiteral("%1/%2_%3@%4/")
            .arg(strBase, SafeDeviceName(strDeviceName), date.toString(QStringLiteral("yyyyMMdd")),
                 QString::number(static_cast<qlonglong>(iDeviceID)));
    // The name is one folder below the root whatever it held.
    const QString strClean = QDir::cleanPath(strFolder);
    const QString strCleanBase = QDir::cleanPath(strBase);
    if (!strClean.startsWith(strCleanBase + QLatin1Char('/')) ||
        strClean.mid(strCleanBase.size() + 1).contains(QLatin1Char('/')))
        return QString();
    return strFolder;
}

} // namespace RecordFolder

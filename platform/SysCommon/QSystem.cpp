#include "SysCommon/QSystem.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

QSystem* QSystem::GetInstance()
{
    static QSystem s_system;
    return &s_system;
}

QString QSystem::ConfigFile() const
{
    if (!m_strConfigFile.isEmpty())
        return m_strConfigFile;
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) +
           QStringLiteral("/ACSConfig.ini");
}

bool QSystem::WriteACSConfig()
{
    ++m_iWrites;
    const QString strFile = ConfigFile();
    QDir().mkpath(QFileInfo(strFile).absolutePath());
    QSettings settings(strFile, QSettings::IniFormat);
    settings.beginGroup(QStringLiteral("ACS"));
    settings.setValue(QStringLiteral("SnapPicFormat"), iSnapPicFormat);
    settings.setValue(QStringLiteral("AssistStreamSplitNum"), iAssistStreamSplitNum);
    settings.setValue(QStringLiteral("RecordPath"), strRecordPath);
    settings.setValue(QStringLiteral("LikeSplit1"), iLikeSplit1);
    settings.setValue(QStringLiteral("LikeSplit2"), iLikeSplit2);
    settings.setValue(QStringLiteral("LikeSplit3"), iLikeSplit3);
    settings.setValue(QStringLiteral("TreeOpenScale"), iTreeOpenScale);
    settings.setValue(QStringLiteral("AssistStreamOnReopen"), iAssistStreamOnReopen);
    settings.setValue(QStringLiteral("SelectedWndMainStream"), iSelectedWndMainStream);
    settings.endGroup();
    settings.sync();
    return settings.status() == QSettings::NoError;
}

namespace {

void ReadInt(const QSettings& settings, const char* szKey, int& iField)
{
    bool bOk = false;
    const int iValue = settings.value(QLatin1String(szKey)).toInt(&bOk);
    if (bOk)
        iField = iValue;
}

} // namespace

bool QSystem::ReadSavedLikeSplits(int (&aiCodes)[3]) const
{
    const QString strFile = ConfigFile();
    if (!QFileInfo::exists(strFile))
        return false;
    QSettings settings(strFile, QSettings::IniFormat);
    settings.beginGroup(QStringLiteral("ACS"));
    ReadInt(settings, "LikeSplit1", aiCodes[0]);
    ReadInt(settings, "LikeSplit2", aiCodes[1]);
    ReadInt(settings, "LikeSplit3", aiCodes[2]);
    return settings.status() == QSettings::NoError;
}

bool QSystem::ReadACSConfig()
{
    const QString strFile = ConfigFile();
    if (!QFileInfo::exists(strFile))
        return false;
    QSettings settings(strFile, QSettings::IniFormat);
    settings.beginGroup(QStringLiteral("ACS"));
    const auto readInt = [&settings](const char* szKey, int& iField) {
        ReadInt(settings, szKey, iField);
    };
    readInt("SnapPicFormat", iSnapPicFormat);
    readInt("AssistStreamSplitNum", iAssistStreamSplitNum);
    if (settings.contains(QStringLiteral("RecordPath")))
        strRecordPath = settings.value(QStringLiteral("RecordPath")).toString();
    readInt("LikeSplit1", iLikeSplit1);
    readInt("LikeSplit2", iLikeSplit2);
    readInt("LikeSplit3", iLikeSplit3);
    readInt("TreeOpenScale", iTreeOpenScale);
    readInt("AssistStreamOnReopen", iAssistStreamOnReopen);
    readInt("SelectedWndMainStream", iSelectedWndMainStream);
    return settings.status() == QSettings::NoError;
}

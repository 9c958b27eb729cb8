#pragma once

#include <QString>
#include <QStringList>

// The demo host's command line, read before any application object exists so that --help and a
// refused value need no display. Paths come back absolute, taken from where the caller stands.
namespace DemoOptions {

constexpr int kMaxEventsPerSecond = 100000;
constexpr int kMaxVerifySeconds = 3600;

struct DemoOptions_t
{
    QString strPlugin; // empty: the plug-in of this build
    QString strSite;   // empty: the built-in site
    QString strSkin = QStringLiteral("theme1");
    QString strSnapshot;
    int iEventsPerSecond = 2;
    int iVerifySeconds = 30;
    bool bVerifySet = false; // --verify-every was given
    bool bVideo = false;
    QString strRecordDir;
    QString strUserDb;
    QString strCollectDir;
    bool bCollectFaces = false;
};

enum class Outcome_e
{
    Run,
    Help,
    Refused
};

// argv as given (the program first). listSkins are the skin folders there are. Help: strText
// is the help text. Refused: strText is the one line that says why.
Outcome_e Parse(const QStringList& listArgs, const QString& strCallerDir,
                const QStringList& listSkins, DemoOptions_t& stuOptions, QString& strText);

// A whole number written in decimal digits (an optional sign) from iMin to iMax.
bool ParseWhole(const QString& strText, int iMin, int iMax, int& iValue);

// Makes the folder and those above it as needed; on failure *pError names the folder that
// could not be made (or used) and the system's reason.
bool MakeFolder(const QString& strPath, QString* pError);

// The first of the folders that holds a Skin folder with at least one skin; empty when none.
QString FindSkinRoot(const QStringList& listCandidates);
// The skin folders under strRoot/Skin, sorted.
QStringList SkinNames(const QString& strRoot);

} // namespace DemoOptions

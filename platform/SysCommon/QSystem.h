#pragma once

#include <QString>

namespace Vexa {
enum Pic_Format_e
{
    PIC_FORMAT_BMP = 0,
    PIC_FORMAT_JPG = 1,
};
} // namespace Vexa

// The host's settings.
class QSystem
{
public:
    static QSystem* GetInstance();

    int iSnapPicFormat = Vexa::PIC_FORMAT_JPG;
    // Layouts of at least this many windows open the assist stream.
    int iAssistStreamSplitNum = 9;
    QString strRecordPath = QStringLiteral("./Record");
    // Where the host keeps the pictures of its e-maps.
    QString strEmapPath = QStringLiteral("./Emap");
    // Layout codes of the three remembered splits (see CustomSplit::GetLikeSplitNum).
    int iLikeSplit1 = 1;
    int iLikeSplit2 = 2;
    int iLikeSplit3 = 5;
    // 0 the picture's own size, 1 full window, other values leave the scale alone.
    int iTreeOpenScale = 1;
    int iAssistStreamOnReopen = 0;
    int iSelectedWndMainStream = 1;

    // Saves the access-control settings (the fields above) to the settings file; false when
    // the file cannot be written.
    bool WriteACSConfig();
    // Reads them back; fields the file lacks keep their values. False when there is no file.
    bool ReadACSConfig();
    // The layout codes of the three remembered splits as the file holds them, each kept where
    // the file lacks it; false when there is no file.
    bool ReadSavedLikeSplits(int (&aiCodes)[3]) const;
    int WriteCount() const { return m_iWrites; }
    // The settings file; "<config location>/ACSConfig.ini" unless set.
    void SetConfigFile(const QString& strPath) { m_strConfigFile = strPath; }
    QString ConfigFile() const;

private:
    QSystem() = default;
    int m_iWrites = 0;
    QString m_strConfigFile;
};

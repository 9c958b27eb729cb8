#pragma once

#include "SysCommon/QSystem.h"

#include <QDateTime>
#include <QString>
#include <QWidget>
#include <string>

// What a snapshot is filed under.
struct CapPicDevInfo
{
    std::string strReserved1;
    std::string strReserved2;
    std::string strDeviceName;
    std::string strChannelID;
    std::string strChannelName;
};

// The host's picture service: takes pictures of what a play port shows, saves them and reports
// them itself. A widget, because the host shows its capture preview in it.
class QPicAccessCtrl : public QWidget
{
public:
    explicit QPicAccessCtrl(QWidget* parent = nullptr);
    ~QPicAccessCtrl() override;

    // 0 when the picture was saved.
    virtual int CaptureSingle(CapPicDevInfo& stuInfo, long iPlayPort, Vexa::Pic_Format_e eFormat,
                              int iStreamType, bool bPreview, const QDateTime& dtTime,
                              bool bSilent) = 0;
    // The picture that goes with a local record.
    virtual int CapturePicForRecord(int iPlayPort, QString strChannelID, int iStreamType,
                                    Vexa::Pic_Format_e eFormat, QString strPath,
                                    bool bForRecord) = 0;
};

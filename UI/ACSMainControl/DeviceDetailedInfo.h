#pragma once

#include "LumGUI/LumDialog.h"

#include <QString>

class Ui_DeviceDetailedInfo;

// What the details dialog shows of one device.
struct DeviceDetail_t
{
    QString strName;
    QString strIP;
    QString strType;
    QString strModel;
    QString strState;
    QString strSerialNo;
    QString strVersion;
    int iChannelCount = 0;
    int iRecordCount = 0;
    int iAlarmRecordCount = 0;
};

// The modal dialog with the facts the host knows about one access-control device. Device texts
// are shown as plain text.
class DeviceDetailedInfo : public LumGUI::LumDialog
{
    Q_OBJECT

public:
    explicit DeviceDetailedInfo(QWidget* parent);
    ~DeviceDetailedInfo() override;

    void SetDeviceInfo(const DeviceDetail_t& stuDetail);

private:
    Ui_DeviceDetailedInfo* ui = nullptr;
};

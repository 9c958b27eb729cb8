#include "ACSMainControl/DeviceDetailedInfo.h"

#include "ui_DeviceDetailedInfo.h"

DeviceDetailedInfo::DeviceDetailedInfo(QWidget* parent)
    : LumGUI::LumDialog(parent, 1), ui(new Ui_DeviceDetailedInfo)
{
    ui->setupUi(GetCentralWidget());
    SetTitle(tr("Device Detailed Infomation"));
    resize(450, 340);
    ui->label_9->hide();
    ui->labelRecordNum->hide();
    ui->label_10->hide();
    ui->labelAlarmRecordNum->hide();
}

DeviceDetailedInfo::~DeviceDetailedInfo()
{
    delete ui;
}

void DeviceDetailedInfo::SetDeviceInfo(const DeviceDetail_t& stuDetail)
{
    ui->labelTitle->setText(stuDetail.strName);
    ui->labelIP->setText(stuDetail.strIP);
    ui->labelType->setText(stuDetail.strType);
    ui->labelModel->setText(stuDetail.strModel);
    ui->labelChannel->setText(QString::number(stuDetail.iChannelCount));
    ui->labelState->setText(stuDetail.strState);
    ui->labelSerialNum->setText(stuDetail.strSerialNo);
    ui->labelVersionNum->setText(stuDetail.strVersion);
    ui->labelRecordNum->setText(QString::number(stuDetail.iRecordCount));
    ui->labelAlarmRecordNum->setText(QString::number(stuDetail.iAlarmRecordCount));
}

#pragma once

#include <QObject>
#include <cstdint>

namespace KorvModel {

// Access-control tree extension: devices whose doors hang on sub-controllers.
class ACSTreeModelExpand : public QObject
{
    Q_OBJECT
public:
    explicit ACSTreeModelExpand(QObject* parent = nullptr);
    ~ACSTreeModelExpand() override;

    virtual bool DeviceIsInExpandList(int64_t iUniqueID) = 0;
    virtual bool IsExitsDoor(int64_t iUniqueID, int iNo) = 0;
    virtual int GetSubControlNo(int64_t iUniqueID, int iNo) = 0;
    virtual bool GetSubControlStatus(int64_t iUniqueID, int iSubControlNo) = 0;

signals:
    void SignalRefreshDeviceStatusItem(int64_t iUniqueID);
};

} // namespace KorvModel

#pragma once

#include <QObject>
#include <cstdint>
#include <vector>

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
    // Whether the door's sub-controller has an entry and an exit reader.
    virtual bool SubControlIsBidirection(int64_t iUniqueID, int iNo) = 0;
    // Reader numbers of the door's sub-controller; false when the door is on none.
    virtual bool GetReadersOfSubControl(int64_t iUniqueID, int iNo,
                                        std::vector<int>& vecReaders) = 0;
    // Whether the device's doors have an entry and an exit reader.
    virtual bool IsBidirectionDevice(int64_t iUniqueID) = 0;

signals:
    void SignalRefreshDeviceStatusItem(int64_t iUniqueID);
};

} // namespace KorvModel

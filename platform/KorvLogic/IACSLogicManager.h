#pragma once

#include "KorvLogic/LogicNotifyMsg.h"

#include <cstdint>
#include <string>
#include <vector>

namespace KorvLogic {
class IKorvLogicObserver;
}

// One access record for the host's storage; its layout is shared with the host.
struct AcsEventDbRecord_t
{
    int64_t iChannelID = 0;
    int64_t iUniqueID = 0;
    int32_t iNo = 0;
    std::string strPersonID;
    std::string strCardNo;
    std::string strSourceID;
    int32_t iLinked = 0;
    int32_t iEventType = 0;
    std::string strDeviceTime;
    std::string strEventTime;
    std::string strPersonName;
    int32_t iCardType = -1;
    int32_t iDirection = -1;
    int32_t iPersonType = 0;
};

// The host's access-control logic service; it answers through observers.
class IACSLogicManager
{
public:
    virtual ~IACSLogicManager();

    virtual int AttachObserver(KorvLogic::IKorvLogicObserver* pObserver) = 0;
    virtual int DetachObserver(KorvLogic::IKorvLogicObserver* pObserver) = 0;
    virtual int OpenDoor(int64_t iUniqueID, int iNo) = 0;
    virtual int CloseDoor(int64_t iUniqueID, int iNo) = 0;
    virtual int SetDoorMode(int64_t iUniqueID, int iNo, DoorMode_e eMode) = 0;
    virtual int QueryDoorState(int64_t iUniqueID, int iNo) = 0;
    virtual int StopCollect(int64_t iHandle) = 0;
    virtual int CancelHandle(int64_t iHandle) = 0;
    virtual int ReleaseHandle(int64_t iHandle) = 0;
    virtual int SaveAccessRecords(std::vector<AcsEventDbRecord_t>& vecRecords) = 0;
    virtual int AddUnmonitoredDevice(int64_t iUniqueID) = 0;
    virtual int RemoveUnmonitoredDevice(int64_t iUniqueID) = 0;
    virtual int QueryEventPictures(int64_t iCameraID, int iType, std::string strTime,
                                   std::vector<int>& vecIndexes,
                                   std::vector<std::string>& vecPaths) = 0;
    // Row 0 holds the column names, column 1 the device id; the table stays valid until the
    // next query.
    virtual char** QueryUnmonitoredDevices(int* piRows, int* piColumns) = 0;
    virtual int SetSubControlName(int64_t iUniqueID, int iSubControl,
                                  const std::string& strName) = 0;
};

#include "ACSMainControl/ACSMainControl.h"

#include "KorvLogic/IDeviceManager.h"
#include "KorvModel/ACSTreeModelExpand.h"

void ACSMainControl::OnGetDoorStatus()
{
    if (!m_stuHost.m_pACSLogicManager)
        return;
    QVector<ChannelInfo_t> vecDoors;
    GetAllVisibleDoors(vecDoors);
    for (const ChannelInfo_t& stuChannel : vecDoors) {
        if (stuChannel.iType == UNIT_TYPE_DOOR)
            m_stuHost.m_pACSLogicManager->QueryDoorState(stuChannel.iUniqueID, stuChannel.iNo);
    }
}

int ACSMainControl::GetAllVisibleDoors(QVector<ChannelInfo_t>& vecDoors)
{
    KorvLogic::IDeviceManager* pDevices = m_stuHost.m_pDeviceManager;
    if (!pDevices)
        return 0;
    KorvModel::ACSTreeModelExpand* pExpand = m_stuHost.m_pACSTreeModelExpand;
    for (const int64_t iDevice : m_vecShownDevices) {
        DeviceInfo_t stuDevice;
        if (pDevices->GetDeviceType(iDevice) != DEVICE_TYPE_ACS ||
            pDevices->GetDeviceInfo(iDevice, stuDevice) != 0)
            continue;
        const bool bExpanded = pExpand && pExpand->DeviceIsInExpandList(iDevice);
        for (const int64_t iChannelID : stuDevice.setChannelID) {
            ChannelInfo_t stuChannel;
            if (pDevices->GetChannelInfo(iChannelID, stuChannel) != 0)
                continue;
            if (!bExpanded || pExpand->IsExitsDoor(iDevice, stuChannel.iNo))
                vecDoors.append(stuChannel);
        }
    }
    return 0;
}

int ACSMainControl::GetNameByUniqueID(int iNo, int64_t iUniqueID, int64_t& iChannelID,
                                      QString& strName, bool bAlarmInput)
{
    return EventRecords::NameByUniqueID(m_stuHost.m_pDeviceManager, iNo, iUniqueID, iChannelID,
                                        strName, bAlarmInput);
}

int ACSMainControl::GetEventInfoByType(int iEventType, QString& strText, int& iLevel,
                                       bool& bPersonEvent, int iCommandKind)
{
    return EventRecords::EventInfoByType(iEventType, iCommandKind, strText, iLevel, bPersonEvent);
}

bool ACSMainControl::IsDuressCard(QString strCardNo, const _PERSON& stuPerson)
{
    return EventRecords::IsDuressCard(strCardNo, stuPerson);
}

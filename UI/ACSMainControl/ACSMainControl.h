#pragma once

#include "ACSMainControl/ACSMainControlTreeTypes.h"
#include "MirrSdk/MirrSdkMsg.h"
#include "hostservices/HostManagerTable.h"

#include <QWidget>

class EntranceGuardWidget;

// The door monitoring console: the one page the module shows inside the host.
class ACSMainControl : public QWidget
{
    Q_OBJECT

public:
    explicit ACSMainControl(QWidget* parent = nullptr);
    ~ACSMainControl() override;

    // The one-time initialisation; a second call does nothing.
    void Init(ManagerList* pManagerList);
    bool IsInitialised() const { return m_bInit; }

    int DealWithSdkMessage(const MirrSdkMsg_t* pMsg);

    // The services this page registers with, as the table held them when the page was built.
    const HostManagerTable& HostServices() const { return m_stuHost; }
    EntranceGuardWidget* GetEntranceGuardWidget() const { return m_pEntranceGuardWidget; }

private:
    const HostManagerTable m_stuHost;
    EntranceGuardWidget* m_pEntranceGuardWidget = nullptr;
    bool m_bInit = false;

    // Device trees (ACSMainControlTrees.cpp). Set-up calls CreateDeviceTrees where the trees
    // are built, InitAcsDeviceList and HideDisabledDoors at their steps; the resize handling
    // calls LayoutDeviceTrees.
public:
    void InitAcsDeviceList();
    void HideDisabledDoors();

    // The form's tree title, tree area and tree-switch button; handed over by the set-up
    // before CreateDeviceTrees. Any of them may be null.
    void SetTreeWidgets(QLabel* pTitle, QWidget* pArea, QAbstractButton* pSwitch);

    // Node queries. GetChannelIdOfDoor and GetDoorReaders are also called on host threads.
    int GetAcsDevicesOfNode(const QModelIndex& index, std::vector<int64_t>& vecOut);
    int GetDevicesOfGroup(int64_t iGroupID, std::vector<int64_t>& vecOut);
    int GetMembersOfRegion(int64_t iRegionID, std::vector<int64_t>& vecOut);
    int GetSubControlDoors(const QModelIndex& index, QVector<int64_t>& vecOut);
    bool IsNodeOnline(int64_t iID, bool bDevice);
    int64_t GetChannelIdOfDoor(int iNo, int64_t iUniqueID);
    int GetDoorNoOfChannel(int64_t iChannelID);
    bool GetDoorReaders(int64_t iChannelID, KorvModel::_AcsReaderInfo& info);
    void SelectChannelInTrees(const char* szChannelID);

    KorvComponent::GroupTreeCtrl* GroupTreeCtrl() const { return m_pGroupTreeCtrl; }
    KorvComponent::RegionTreeCtrl* RegionTreeCtrl() const { return m_pRegionTreeCtrl; }
    const QVector<int64_t>& ShownDevices() const { return m_vecShownDevices; }
    bool IsRegionTreeShown() const { return m_bRegionTree; }

signals:
    void SignalSetDoorStateResult(int iNo, int64_t iUniqueID, bool bScroll, DoorType_e eType);

public slots:
    void OnChangeTreeModel();
    void OnGroupTreeClick(QModelIndex iIndex, int iMouseButton);
    void OnRegionTreeClick(QModelIndex iIndex, int iMouseButton);
    void OnGroupItemChecked(QModelIndex iIndex, bool checked);
    void OnReginItemChecked(QModelIndex iIndex, bool checked);

private:
    void CreateDeviceTrees();
    void LayoutDeviceTrees();
    void LocateDoorOfChannel(int64_t iChannelID);
    int CollectFolderMembers(bool bGroups, int64_t iID, std::vector<int64_t>& vecOut,
                             std::set<int64_t>& setVisited);
    bool GetDoorReadersOf(const ChannelInfo_t* pChannel, int64_t iChannelID,
                          KorvModel::_AcsReaderInfo& info);

    KorvComponent::GroupTreeCtrl* m_pGroupTreeCtrl = nullptr;
    KorvComponent::RegionTreeCtrl* m_pRegionTreeCtrl = nullptr;
    KorvModel::ACSGroupTreeModel* m_pGroupTreeModel = nullptr;
    KorvModel::ACSRegionTreeModel* m_pRegionTreeModel = nullptr;
    bool m_bRegionTree = false;
    QVector<int64_t> m_vecShownDevices;
    QString m_strMenuNodeName;
    QLabel* m_pTreeTitle = nullptr;
    QWidget* m_pTreeArea = nullptr;
    QAbstractButton* m_pTreeSwitch = nullptr;
    std::unique_ptr<DoorChannelCache> m_pDoorChannels;

    friend class TestConsoleTrees;
};

#pragma once

#include "KorvModel/ACSTreeModelExpand.h"
#include "KorvModel/DeviceTreeModel.h"

#include <QPointer>

namespace KorvModel {

// The group tree: groups holding sub-groups, devices and e-maps (a group's other ids); a device
// holds its door and video channels. Devices in no group sit at the top level after the groups.
class GroupTreeModel : public DeviceTreeModel
{
    Q_OBJECT

public:
    GroupTreeModel(KorvLogic::IDeviceManager* pDeviceManager, int iMode, QObject* parent = nullptr);

    using DeviceTreeModel::GetItem;

    // Asks the device manager for a group under iParentID (-1 top level); false when it refused
    // at once. The node and SignalCreactGroup follow from the manager's message.
    bool CreateGroup(int64_t iParentID, const QString& strName);

    int FolderKind() const override { return TREE_NODE_GROUP; }
    int DeviceKind() const override { return TREE_NODE_DEVICE; }
    int ChannelKind() const override { return TREE_NODE_CHANNEL; }
    int EmapKind() const override { return TREE_NODE_EMAP; }
    int SubControlKind() const override { return TREE_NODE_SUBCONTROL; }

signals:
    void SignalCreactGroup(bool bSuccess);

protected:
    void Build() override;
    void ApplyHostMessage(const LogicNotifyMsg_t& stuMsg) override;
    int RenameFolder(int64_t iID, const char* szName) override;
    // Appends the channel nodes of a device node.
    virtual void FillDevice(QStandardItem* pDevice, int64_t iUniqueID, int iDeviceType,
                            const DeviceInfo_t& stuInfo);
    QStandardItem* NewDeviceItem(int64_t iUniqueID);
};

// The group tree of an access-control client: the doors of a device wired through
// sub-controllers hang on sub-controller nodes (id of the device, number in TREE_ROLE_NUMBER);
// doors on none of them do not exist and get no node.
class ACSGroupTreeModel : public GroupTreeModel
{
    Q_OBJECT

public:
    ACSGroupTreeModel(KorvLogic::IDeviceManager* pDeviceManager, int iMode,
                      QObject* parent = nullptr);

    // Read anew when the tree has been built already.
    void SetExpandInterface(ACSTreeModelExpand* pExpand);
    ACSTreeModelExpand* ExpandInterface() const { return m_pExpand; }
    // True when the sub-controller is usable.
    bool GetSubControlStatus(int64_t iUniqueID, int iSubControlNo);

protected:
    void FillDevice(QStandardItem* pDevice, int64_t iUniqueID, int iDeviceType,
                    const DeviceInfo_t& stuInfo) override;

private:
    QPointer<ACSTreeModelExpand> m_pExpand;
};

} // namespace KorvModel

#pragma once

#include "KorvModel/ACSTreeModelExpand.h"
#include "KorvModel/DeviceTreeModel.h"

#include <QPointer>

namespace KorvModel {

// The region tree: regions holding sub-regions, channels (their members) and e-maps (their
// other ids). A channel node carries the device type of its device.
class RegionTreeModel : public DeviceTreeModel
{
    Q_OBJECT

public:
    RegionTreeModel(KorvLogic::IDeviceManager* pDeviceManager, int iMode,
                    QObject* parent = nullptr);

    using DeviceTreeModel::GetItem;

    // Asks the device manager for a region under iParentID (-1 top level); false when it refused
    // at once. The node and SignalCreactRegion follow from the manager's message.
    bool CreateRegion(int64_t iParentID, const QString& strName);

    int FolderKind() const override { return REGION_NODE_REGION; }
    int DeviceKind() const override { return -1; }
    int ChannelKind() const override { return REGION_NODE_CHANNEL; }
    int EmapKind() const override { return REGION_NODE_EMAP; }
    int SubControlKind() const override { return -1; }

signals:
    void SignalCreactRegion(bool bSuccess);

protected:
    void Build() override;
    void ApplyHostMessage(const LogicNotifyMsg_t& stuMsg) override;
    int RenameFolder(int64_t iID, const char* szName) override;
    // Whether a member channel gets a node.
    virtual bool KeepChannel(const QStandardItem* pChannel);
};

// The region tree of an access-control client: doors that do not exist on their device (not on
// any of its sub-controllers) get no node.
class ACSRegionTreeModel : public RegionTreeModel
{
    Q_OBJECT

public:
    ACSRegionTreeModel(KorvLogic::IDeviceManager* pDeviceManager, int iMode,
                       QObject* parent = nullptr);

    void SetExpandInterface(ACSTreeModelExpand* pExpand);
    ACSTreeModelExpand* ExpandInterface() const { return m_pExpand; }

protected:
    bool KeepChannel(const QStandardItem* pChannel) override;

private:
    QPointer<ACSTreeModelExpand> m_pExpand;
};

} // namespace KorvModel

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

    // What a dragged tree node carries, in this byte layout (little-endian): magic, version,
    // node id at byte 8, node type at byte 16, device type; both trees drag it.
    struct tagMimeData
    {
        uint32_t nMagic = k_nMimeMagic;
        int32_t iVersion = 1;
        int64_t iNodeID = 0;
        int32_t iNodeType = 0;
        int32_t iDeviceType = 0;
    };
    static constexpr uint32_t k_nMimeMagic = 0x444d544bu; // "KTMD"
    // The drag format of a tree kind: 1 group tree, 2 region tree.
    static QString MimeType(int iTreeKind);
    static QByteArray MakeMimeData(const tagMimeData& stuData);
    // Decodes drag data; false (and stuData untouched) for data too short, of another format or
    // version. Any program can drop, so nothing about the bytes is assumed.
    static bool ParserMimeData(QByteArray& baData, tagMimeData& stuData);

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

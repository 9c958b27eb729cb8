#pragma once

#include "KorvLogic/DeviceTypes.h"
#include "KorvLogic/IKorvLogicObserver.h"
#include "KorvModel/TreeItemRoles.h"

#include <QHash>
#include <QPair>
#include <QStandardItemModel>
#include <cstdint>
#include <memory>
#include <set>
#include <vector>

namespace KorvLogic {
class IDeviceManager;
}

namespace KorvModel {

// Common ground of the group and region models: nodes carry the item roles of TreeItemRoles.h
// and are found by (node type, id) through a hash. A model fills itself from the device manager
// the first time a tree shows it or an item is asked for (EnsureBuilt), so that settings handed
// over between construction and that moment cost no rebuild.
//
// Once built, the model follows the device manager's messages in place, without a rebuild:
// folders created, removed and renamed, and the names of devices, channels and e-maps. Folder,
// device, channel and e-map nodes are editable; an edit asks the device manager to rename and
// shows the new name only when it agrees.
class DeviceTreeModel : public QStandardItemModel
{
    Q_OBJECT

public:
    DeviceTreeModel(KorvLogic::IDeviceManager* pDeviceManager, int iMode, QObject* parent);
    ~DeviceTreeModel() override;

    KorvLogic::IDeviceManager* DeviceManager() const { return m_pDeviceManager; }
    int Mode() const { return m_iMode; }

    // The first node of that type and id in tree order, or null.
    QStandardItem* GetItem(int iNodeType, int64_t iID);

    void EnsureBuilt();
    bool IsBuilt() const { return m_bBuilt; }
    // Reads the device manager anew; check states and hidden rows of the views start afresh.
    void Refresh();

    // Sort type 1 orders folders, then devices (iTopDeviceType first), then channels by number;
    // 0 orders each kind by name.
    void SetSortOrder(int iSortType, int iTopDeviceType);
    int SortType() const { return m_iSortType; }
    int TopDeviceType() const { return m_iTopDeviceType; }

    // Gives every node a check box (unchecked) or takes them away.
    void SetCheckable(bool bCheckable);
    bool IsCheckable() const { return m_bCheckable; }

    // Node kinds of this model's tree; -1 when the tree has no such kind.
    virtual int FolderKind() const = 0;
    virtual int DeviceKind() const = 0;
    virtual int ChannelKind() const = 0;
    virtual int EmapKind() const = 0;
    virtual int SubControlKind() const = 0;

    // Dragged nodes carry GroupTreeModel::tagMimeData of the first index.
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QModelIndexList& listIndexes) const override;

    // The order of SetSortOrder; used by the nodes when the model sorts.
    bool LessThan(const QStandardItem& a, const QStandardItem& b) const;
    // Sorts by that order whatever is asked.
    void sort(int iColumn, Qt::SortOrder eOrder = Qt::AscendingOrder) override;

    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    // Device-manager messages (host threads); applied on the model's own thread.
    int ProcessMessage(const LogicNotifyMsg_t& stuMsg);

protected:
    // Appends the nodes to the invisible root; called with the hash empty.
    virtual void Build() = 0;
    // A node of this model, registered for GetItem.
    QStandardItem* NewItem(const QString& strText, int iNodeType, int64_t iID, int iDeviceType = 0);
    // Appends the e-map nodes of a folder's other ids.
    void AppendEmaps(QStandardItem* pParent, const std::set<int64_t>& setEmapIDs);
    // Deletes a node made by NewItem that was not appended to the tree.
    void Discard(QStandardItem* pItem);
    // A channel node; null when the channel cannot be read.
    QStandardItem* NewChannelItem(int64_t iChannelID, int iDeviceType);

    // A message of the device manager, on the model's thread, once the model is built.
    virtual void ApplyHostMessage(const LogicNotifyMsg_t& stuMsg);
    // Asks the device manager to rename the folder; 0 when it agrees.
    virtual int RenameFolder(int64_t iID, const char* szName) = 0;
    // Puts a new folder node under its parent's node (the top level for -1) at its place in
    // the order; null when the parent has no node or the folder has one already.
    QStandardItem* InsertFolder(int64_t iID, int64_t iParentID, const std::string& strName);
    // Takes every node of that type and id out of the tree.
    void RemoveNodes(int iNodeType, int64_t iID);
    // Gives the node its new name and puts it at its place in the order.
    void SetNodeText(int iNodeType, int64_t iID, const QString& strText);

private:
    // Takes the host's messages for the model: an object of its own, whose callbacks touch no
    // part of the model that is destroyed before the model detaches it.
    class HostListener : public KorvLogic::IKorvLogicObserver
    {
    public:
        explicit HostListener(DeviceTreeModel* pModel) : m_pModel(pModel) {}
        int ProcessMessage(const LogicNotifyMsg_t& stuMsg) override
        {
            return m_pModel->ProcessMessage(stuMsg);
        }
        int NotifyEvent(const LogicNotifyMsg_t& stuMsg) override
        {
            return m_pModel->ProcessMessage(stuMsg);
        }

    private:
        DeviceTreeModel* m_pModel;
    };
    std::unique_ptr<HostListener> m_pHostListener;

    friend class DeviceTreeItem;

    void InitItem(QStandardItem* pItem, int iNodeType, int64_t iID, int iDeviceType) const;
    void Fill();
    void Sort();
    void SortFresh();
    void SortChildrenOf(QStandardItem* pParent);
    // Deletes every node without recursing through the tree.
    void ReleaseItems();
    void ForgetSubtree(const QModelIndex& parent, int iFirst, int iLast);
    bool IsHostNamed(int iNodeType) const;
    void InsertSorted(QStandardItem* pParent, QStandardItem* pItem);
    void Resort(QStandardItem* pItem);
    int KindRank(int iNodeType) const;
    // What LessThan reads of a node, read once per node when a level is sorted.
    struct SortKey_t
    {
        int iKind = 0;
        int iRank = 0;
        int iType = 0; // device type, or unit type of a channel
        int iNo = 0;
        QString strText;
        qlonglong iID = 0;
    };
    SortKey_t KeyOf(const QStandardItem& item) const;
    bool KeyLess(const SortKey_t& a, const SortKey_t& b) const;
    // The rows of the parent's children in sorted order; true when that is their order now.
    bool SortedRows(QStandardItem* pParent, std::vector<SortKey_t>& vecKeys,
                    std::vector<int>& vecRows) const;

    KorvLogic::IDeviceManager* m_pDeviceManager;
    int m_iMode;
    bool m_bBuilt = false;
    bool m_bBuilding = false;
    bool m_bCheckable = false;
    bool m_bRankSorting = false;
    int m_iSortType = 0;
    int m_iTopDeviceType = 0;
    QHash<QPair<int, qint64>, QStandardItem*> m_hashItems;
    // Node of each (node type, device type) that a build copies; only while building.
    QHash<QPair<int, int>, QStandardItem*> m_hashPrototypes;
};

} // namespace KorvModel

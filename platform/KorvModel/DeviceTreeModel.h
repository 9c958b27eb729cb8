#pragma once

#include "KorvLogic/DeviceTypes.h"
#include "KorvModel/TreeItemRoles.h"

#include <QHash>
#include <QPair>
#include <QStandardItemModel>
#include <cstdint>
#include <set>

namespace KorvLogic {
class IDeviceManager;
}

namespace KorvModel {

// Common ground of the group and region models: nodes carry the item roles of TreeItemRoles.h
// and are found by (node type, id) through a hash. A model fills itself from the device manager
// the first time a tree shows it or an item is asked for (EnsureBuilt), so that settings handed
// over between construction and that moment cost no rebuild.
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

private:
    void Fill();
    void Sort();
    void SortChildrenOf(QStandardItem* pParent);
    // Deletes every node without recursing through the tree.
    void ReleaseItems();
    void ForgetSubtree(const QModelIndex& parent, int iFirst, int iLast);
    int KindRank(int iNodeType) const;

    KorvLogic::IDeviceManager* m_pDeviceManager;
    int m_iMode;
    bool m_bBuilt = false;
    bool m_bBuilding = false;
    bool m_bCheckable = false;
    int m_iSortType = 0;
    int m_iTopDeviceType = 0;
    QHash<QPair<int, qint64>, QStandardItem*> m_hashItems;
};

} // namespace KorvModel

#pragma once

#include <QPersistentModelIndex>
#include <QSet>
#include <QTreeView>
#include <cstdint>
#include <set>
#include <vector>

class QStandardItem;
class QStandardItemModel;

namespace KorvLogic {
class IDeviceManager;
}
namespace KorvModel {
class DeviceTreeModel;
}

namespace KorvComponent {

// Common ground of the group and region tree controls.
//
// Visible items: an item is visible when neither it nor any of its ancestors is hidden by the
// tree's filters (devices and channels of a device type outside a non-empty white list,
// channels handed to HideNodeChannel, e-maps while HideNodeEmap is on). Collapsed nodes and
// nodes scrolled out of sight still count as visible. GetVisibleItem and GetAllVisibleItem list
// visible items in display order, a node before its children.
//
// SignalClicked carries 1 for the left and 2 for the right mouse button and an invalid index
// for a click beside the nodes. SignalChecked comes only from the operator's check-box changes,
// not from UpdateSelectedState or other changes made through the control.
class DeviceTreeCtrl : public QTreeView
{
    Q_OBJECT

public:
    explicit DeviceTreeCtrl(QWidget* parent = nullptr);
    ~DeviceTreeCtrl() override;

    void SetDeviceManager(KorvLogic::IDeviceManager* pDeviceManager);
    KorvLogic::IDeviceManager* DeviceManager() const { return m_pDeviceManager; }
    // A device tree model fills itself here.
    void SetModel(QAbstractItemModel* pModel);
    // 0 none; 3 lets nodes be dragged out of the tree (drops on the tree are refused, so that
    // the host's folders cannot be rearranged in the view only).
    void SetDragDropMode(int iMode);
    void AddDeviceWhiteList(int iDeviceType);
    void SetSortType(int iSortType);
    int GetSortType() const { return m_iSortType; }
    void SetTopDevice(int iDeviceType);
    int GetTopDevice() const { return m_iTopDeviceType; }
    void EnableCheckBox(bool bEnable);

    // The node of a model index of this tree, or null.
    QStandardItem* GetItem(const QModelIndex& index) const;
    // The visible items of the subtree at index, the node itself first; empty for an invalid or
    // hidden index. vecItems is replaced.
    void GetVisibleItem(const QModelIndex& index, std::vector<QStandardItem*>& vecItems) const;
    void GetVisibleItem(const QStandardItem* pItem, std::vector<QStandardItem*>& vecItems) const;
    // Every visible item of the tree.
    void GetAllVisibleItem(std::vector<QStandardItem*>& vecItems) const;
    // Every checked item of the tree, hidden ones too, depth first. vecItems is replaced.
    void GetAllCheckedItem(std::vector<QStandardItem*>& vecItems) const;
    bool IsItemVisible(const QStandardItem* pItem) const;

    // Checks or unchecks the node and its subtree and settles the states of its ancestors.
    void UpdateSelectedState(QStandardItem* pItem, bool bChecked);
    // Hides exactly these channels; channels left out of the set are shown again.
    void HideNodeChannel(const std::set<int64_t>& setChannelIDs);
    // Makes the node current, opens its ancestors and scrolls to it; null does nothing. A node
    // tens of thousands of levels deep is revealed too.
    void SelectItem(const QStandardItem* pItem);
    // Every item SelectItem was handed, null included, oldest first: what callers pass is
    // seen even where the control ignores it.
    const std::vector<const QStandardItem*>& SelectItemCalls() const
    {
        return m_vecSelectItemCalls;
    }
    void ClearSelectItemCalls() { m_vecSelectItemCalls.clear(); }
    // Starts the in-place editor of an editable node.
    void EditItem(const QModelIndex& index);

    // Qt lays the rows of open nodes out by recursing once per level, which a chain of tens of
    // thousands of open folders overflows. Open nodes below this depth are closed for Qt's pass
    // and opened again one level at a time.
    static constexpr int k_iLayoutDepth = 512;
    void doItemsLayout() override;

signals:
    void SignalChecked(QModelIndex index, bool bChecked);
    void SignalClicked(QModelIndex index, int iMouseButton);
    void SignalDblClicked(QModelIndex index);
    void SignalOtherNodeEditFinished(QModelIndex index, QString strNewText, QString strOldText);

protected:
    using QTreeView::edit;
    void mousePressEvent(QMouseEvent* pEvent) override;
    void mouseDoubleClickEvent(QMouseEvent* pEvent) override;
    bool edit(const QModelIndex& index, EditTrigger eTrigger, QEvent* pEvent) override;
    void drawBranches(QPainter* pPainter, const QRect& rect,
                      const QModelIndex& index) const override;
    void closeEditor(QWidget* pEditor, QAbstractItemDelegate::EndEditHint eHint) override;

    // Whether the filters hide this node itself (not counting its ancestors).
    virtual bool IsFiltered(const QStandardItem* pItem) const;
    // Re-applies the filters to every row.
    void ApplyFilters();
    KorvModel::DeviceTreeModel* TreeModel() const { return m_pTreeModel; }
    bool m_bHideEmap = false;
    bool m_bOfflineChannelCheck = false;

private:
    void ApplyFiltersUnder(QStandardItem* pParent);
    void AppendVisible(QStandardItem* pItem, std::vector<QStandardItem*>& vecItems) const;
    void OnModelDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                            const QVector<int>& vecRoles);
    void SetSubtreeState(QStandardItem* pItem, Qt::CheckState eState);
    void SettleAncestors(QStandardItem* pItem);
    // The open nodes below k_iLayoutDepth reached from index (at iDepth) through open nodes,
    // each after its ancestors.
    std::vector<QPersistentModelIndex> DeepExpanded(const QModelIndex& index, int iDepth) const;
    void OnCollapsed(const QModelIndex& index);

    KorvLogic::IDeviceManager* m_pDeviceManager = nullptr;
    QStandardItemModel* m_pStdModel = nullptr;
    KorvModel::DeviceTreeModel* m_pTreeModel = nullptr;
    QSet<int> m_setWhiteList;
    std::set<int64_t> m_setHiddenChannels;
    int m_iSortType = 0;
    int m_iTopDeviceType = 0;
    bool m_bCheckBox = false;
    int m_iQuiet = 0;
    std::vector<const QStandardItem*> m_vecSelectItemCalls;
    bool m_bDeepLayout = false;
    QPersistentModelIndex m_editIndex;
    QString m_strEditOldText;
};

} // namespace KorvComponent

#include "KorvComponent/DeviceTreeCtrl.h"

#include "KorvLogic/IDeviceManager.h"
#include "KorvModel/DeviceTreeModel.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QStandardItemModel>
#include <QStyle>
#include <QStyleOption>

namespace KorvComponent {

namespace {

// Changes made through the control itself raise no SignalChecked.
class QuietScope
{
public:
    // A counter rather than a flag, because scopes nest: OnModelDataChanged holds 1, a slot on
    // SignalChecked may call UpdateSelectedState and make it 2, and when that returns the count is
    // 1 again and still quiet. Only the outermost scope brings it back to 0.
    explicit QuietScope(int& iQuiet) : m_iQuiet(iQuiet) { ++m_iQuiet; }
    ~QuietScope() { --m_iQuiet; }
    // A copy would decrement a second time for one increment.
    QuietScope(const QuietScope&) = delete;
    QuietScope& operator=(const QuietScope&) = delete;

private:
    int& m_iQuiet;
};

} // namespace

DeviceTreeCtrl::DeviceTreeCtrl(QWidget* parent) : QTreeView(parent)
{
    setHeaderHidden(true);
    setUniformRowHeights(true);
    setEditTriggers(QAbstractItemView::EditKeyPressed);
    setSelectionMode(QAbstractItemView::SingleSelection);
    connect(this, &QTreeView::collapsed, this, &DeviceTreeCtrl::OnCollapsed);
}

DeviceTreeCtrl::~DeviceTreeCtrl() = default;

void DeviceTreeCtrl::SetDeviceManager(KorvLogic::IDeviceManager* pDeviceManager)
{
    // The offline check in OnModelDataChanged needs this pointer; while it is null the check is
    // passed over.
    m_pDeviceManager = pDeviceManager;
}

void DeviceTreeCtrl::SetModel(QAbstractItemModel* pModel)
{
    if (m_pStdModel)
        disconnect(m_pStdModel, nullptr, this, nullptr);
    // A device tree model sets both pointers. A plain QStandardItemModel sets only m_pStdModel:
    // the item queries work, but IsFiltered hides nothing. With any other model both are null and
    // the queries return null or empty results.
    m_pStdModel = qobject_cast<QStandardItemModel*>(pModel);
    m_pTreeModel = qobject_cast<KorvModel::DeviceTreeModel*>(pModel);
    // Hands over settings that may have been made before there was a model, and builds the tree
    // before the view is attached to it.
    if (m_pTreeModel) {
        m_pTreeModel->SetSortOrder(m_iSortType, m_iTopDeviceType);
        m_pTreeModel->SetCheckable(m_bCheckBox);
        m_pTreeModel->EnsureBuilt();
    }
    setModel(pModel);
    if (!m_pStdModel)
        return;
    // Connected after setModel, so on a reset the view's own handler runs first and drops its
    // hidden rows; the filters then go onto the new content.
    connect(m_pStdModel, &QAbstractItemModel::modelReset, this, &DeviceTreeCtrl::ApplyFilters);
    connect(m_pStdModel, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex& parent, int iFirst, int iLast) {
                for (int i = iFirst; i <= iLast; ++i) {
                    QStandardItem* pItem =
                        m_pStdModel->itemFromIndex(m_pStdModel->index(i, 0, parent));
                    if (!pItem)
                        continue;
                    setRowHidden(i, parent, IsFiltered(pItem));
                    // An inserted row can bring a whole subtree with it, and ApplyFiltersUnder
                    // tests only what lies below the node it is given.
                    ApplyFiltersUnder(pItem);
                }
            });
    connect(m_pStdModel, &QAbstractItemModel::dataChanged, this,
            &DeviceTreeCtrl::OnModelDataChanged);
    ApplyFilters();
}

void DeviceTreeCtrl::SetDragDropMode(int iMode)
{
    // DragOnly (1) and DragDrop (3) both end as DragOnly; the other modes switch dragging off.
    const bool bDrag = iMode == QAbstractItemView::DragOnly || iMode == QAbstractItemView::DragDrop;
    setDragEnabled(bDrag);
    setAcceptDrops(false);
    setDragDropMode(bDrag ? QAbstractItemView::DragOnly : QAbstractItemView::NoDragDrop);
}

void DeviceTreeCtrl::AddDeviceWhiteList(int iDeviceType)
{
    if (m_setWhiteList.contains(iDeviceType))
        return;
    // The first type added turns the list on. With 5 as the only entry, devices and channels of
    // all other types disappear; adding 6 brings those of type 6 back.
    m_setWhiteList.insert(iDeviceType);
    ApplyFilters();
}

void DeviceTreeCtrl::SetSortType(int iSortType)
{
    // Sort type and top device go to the model as a pair, so each setter also sends the other's
    // stored value. Without a model the value waits for SetModel.
    m_iSortType = iSortType;
    if (m_pTreeModel)
        m_pTreeModel->SetSortOrder(m_iSortType, m_iTopDeviceType);
}

void DeviceTreeCtrl::SetTopDevice(int iDeviceType)
{
    m_iTopDeviceType = iDeviceType;
    if (m_pTreeModel)
        m_pTreeModel->SetSortOrder(m_iSortType, m_iTopDeviceType);
}

void DeviceTreeCtrl::EnableCheckBox(bool bEnable)
{
    m_bCheckBox = bEnable;
    if (m_pTreeModel) {
        // Check-state changes raised while the boxes are switched must not pass for the
        // operator's.
        const QuietScope quiet(m_iQuiet);
        m_pTreeModel->SetCheckable(bEnable);
    }
}

QStandardItem* DeviceTreeCtrl::GetItem(const QModelIndex& index) const
{
    if (!m_pStdModel || !index.isValid() || index.model() != m_pStdModel)
        return nullptr;
    // Items are looked up in column 0, so an index in another column of the row gives the same
    // node.
    return m_pStdModel->itemFromIndex(index.sibling(index.row(), 0));
}

bool DeviceTreeCtrl::IsItemVisible(const QStandardItem* pItem) const
{
    if (!pItem || !m_pStdModel || pItem->model() != m_pStdModel)
        return false;
    // Climbs to the top level, since a row's own flag says nothing about a hidden ancestor.
    for (QModelIndex index = pItem->index(); index.isValid(); index = index.parent()) {
        if (isRowHidden(index.row(), index.parent()))
            return false;
    }
    return true;
}

// pItem is added without a test, so callers make sure that it is visible first.
void DeviceTreeCtrl::AppendVisible(QStandardItem* pItem,
                                   std::vector<QStandardItem*>& vecItems) const
{
    // Iterative pre-order walk; hidden rows take their subtrees with them.
    std::vector<QStandardItem*> vecStack{pItem};
    while (!vecStack.empty()) {
        QStandardItem* pNode = vecStack.back();
        vecStack.pop_back();
        vecItems.push_back(pNode);
        const QModelIndex parent = pNode->index();
        // Pushed last to first, because the stack hands back the latest entry first: children A,
        // B, C go in as C, B, A and come out in display order, each followed by its own subtree.
        for (int i = pNode->rowCount() - 1; i >= 0; --i) {
            if (!isRowHidden(i, parent))
                vecStack.push_back(pNode->child(i));
        }
    }
}

void DeviceTreeCtrl::GetVisibleItem(const QModelIndex& index,
                                    std::vector<QStandardItem*>& vecItems) const
{
    // GetItem gives null for an invalid or foreign index, which the other overload turns into an
    // empty list.
    GetVisibleItem(GetItem(index), vecItems);
}

void DeviceTreeCtrl::GetVisibleItem(const QStandardItem* pItem,
                                    std::vector<QStandardItem*>& vecItems) const
{
    vecItems.clear();
    if (!IsItemVisible(pItem))
        return;
    AppendVisible(const_cast<QStandardItem*>(pItem), vecItems);
}

void DeviceTreeCtrl::GetAllVisibleItem(std::vector<QStandardItem*>& vecItems) const
{
    vecItems.clear();
    if (!m_pStdModel)
        return;
    QStandardItem* pRoot = m_pStdModel->invisibleRootItem();
    for (int i = 0; i < pRoot->rowCount(); ++i) {
        if (!isRowHidden(i, QModelIndex()))
            AppendVisible(pRoot->child(i), vecItems);
    }
}

void DeviceTreeCtrl::GetAllCheckedItem(std::vector<QStandardItem*>& vecItems) const
{
    vecItems.clear();
    if (!m_pStdModel)
        return;
    QStandardItem* pRoot = m_pStdModel->invisibleRootItem();
    std::vector<QStandardItem*> vecStack;
    for (int i = pRoot->rowCount() - 1; i >= 0; --i)
        vecStack.push_back(pRoot->child(i));
    while (!vecStack.empty()) {
        QStandardItem* pItem = vecStack.back();
        vecStack.pop_back();
        if (!pItem)
            continue;
        if (pItem->checkState() == Qt::Checked)
            vecItems.push_back(pItem);
        for (int i = pItem->rowCount() - 1; i >= 0; --i)
            vecStack.push_back(pItem->child(i));
    }
}

// Kinds are tested in order: e-maps depend on m_bHideEmap alone, nodes that are neither device nor
// channel are never hidden, a channel named in m_setHiddenChannels is hidden whatever its type,
// and the white list decides the rest. An empty white list lets every type through.
bool DeviceTreeCtrl::IsFiltered(const QStandardItem* pItem) const
{
    if (!m_pTreeModel)
        return false;
    const int iKind = pItem->data(TREE_ROLE_NODE_TYPE).toInt();
    if (iKind == m_pTreeModel->EmapKind())
        return m_bHideEmap;
    const bool bDevice = iKind == m_pTreeModel->DeviceKind();
    const bool bChannel = iKind == m_pTreeModel->ChannelKind();
    if (!bDevice && !bChannel)
        return false;
    if (bChannel && m_setHiddenChannels.count(pItem->data(TREE_ROLE_ID).toLongLong()))
        return true;
    return !m_setWhiteList.isEmpty() &&
           !m_setWhiteList.contains(pItem->data(TREE_ROLE_DEVICE_TYPE).toInt());
}

void DeviceTreeCtrl::ApplyFiltersUnder(QStandardItem* pParent)
{
    std::vector<QStandardItem*> vecStack{pParent};
    while (!vecStack.empty()) {
        QStandardItem* pNode = vecStack.back();
        vecStack.pop_back();
        const QModelIndex parent =
            pNode == m_pStdModel->invisibleRootItem() ? QModelIndex() : pNode->index();
        // Hidden children are walked too, so the flags beneath them are already right when a later
        // filter change shows them again.
        for (int i = 0; i < pNode->rowCount(); ++i) {
            QStandardItem* pChild = pNode->child(i);
            const bool bHide = IsFiltered(pChild);
            // Touches only rows whose state differs, sparing the view needless work when a filter
            // is applied again.
            if (bHide != isRowHidden(i, parent))
                setRowHidden(i, parent, bHide);
            if (pChild->hasChildren())
                vecStack.push_back(pChild);
        }
    }
}

void DeviceTreeCtrl::ApplyFilters()
{
    if (m_pStdModel)
        ApplyFiltersUnder(m_pStdModel->invisibleRootItem());
}

void DeviceTreeCtrl::HideNodeChannel(const std::set<int64_t>& setChannelIDs)
{
    // The same set hides the same rows: new rows are filtered as they come.
    if (setChannelIDs == m_setHiddenChannels)
        return;
    m_setHiddenChannels = setChannelIDs;
    ApplyFilters();
}

void DeviceTreeCtrl::SelectItem(const QStandardItem* pItem)
{
    m_vecSelectItemCalls.push_back(pItem);
    if (!pItem || !m_pStdModel || pItem->model() != m_pStdModel)
        return;
    const QModelIndex index = pItem->index();
    int iDepth = 0;
    for (QModelIndex parent = index.parent(); parent.isValid(); parent = parent.parent())
        ++iDepth;
    // Deep down, the ancestors are only marked open while a layout is pending; the one layout
    // that follows opens them level by level.
    const bool bDeep = iDepth > k_iLayoutDepth;
    if (bDeep)
        scheduleDelayedItemsLayout();
    for (QModelIndex parent = index.parent(); parent.isValid(); parent = parent.parent())
        expand(parent);
    if (bDeep)
        executeDelayedItemsLayout();
    if (selectionModel())
        selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    scrollTo(index);
}

std::vector<QPersistentModelIndex> DeviceTreeCtrl::DeepExpanded(const QModelIndex& index,
                                                                int iDepth) const
{
    std::vector<QPersistentModelIndex> vecDeep;
    QAbstractItemModel* pModel = model();
    if (!pModel)
        return vecDeep;
    // Pre-order, so that a node comes after its ancestors.
    std::vector<std::pair<QModelIndex, int>> vecStack{{index, iDepth}};
    while (!vecStack.empty()) {
        const std::pair<QModelIndex, int> node = vecStack.back();
        vecStack.pop_back();
        // Below a closed node nothing is laid out, nor opened again with it.
        if (node.first != index) {
            if (!isExpanded(node.first))
                continue;
            if (node.second > k_iLayoutDepth)
                vecDeep.emplace_back(node.first);
        }
        for (int i = pModel->rowCount(node.first) - 1; i >= 0; --i) {
            const QModelIndex child = pModel->index(i, 0, node.first);
            if (pModel->hasChildren(child))
                vecStack.emplace_back(child, node.second + 1);
        }
    }
    return vecDeep;
}

void DeviceTreeCtrl::doItemsLayout()
{
    if (m_bDeepLayout) {
        QTreeView::doItemsLayout();
        return;
    }
    const std::vector<QPersistentModelIndex> vecDeep = DeepExpanded(rootIndex(), 0);
    if (vecDeep.empty()) {
        QTreeView::doItemsLayout();
        return;
    }
    m_bDeepLayout = true;
    // With a layout pending, closing only forgets that a node was open; the rows stay as they
    // are until Qt's pass replaces them.
    scheduleDelayedItemsLayout();
    for (const QPersistentModelIndex& node : vecDeep)
        collapse(node);
    QTreeView::doItemsLayout();
    // Each opening lays out one level: the node's children are all closed now.
    for (const QPersistentModelIndex& node : vecDeep) {
        if (node.isValid())
            expand(node);
    }
    m_bDeepLayout = false;
}

void DeviceTreeCtrl::drawBranches(QPainter* pPainter, const QRect& rect,
                                  const QModelIndex& index) const
{
    int iDepth = 0;
    for (QModelIndex parent = index.parent(); parent.isValid() && iDepth <= k_iLayoutDepth;
         parent = parent.parent())
        ++iDepth;
    if (iDepth <= k_iLayoutDepth) {
        QTreeView::drawBranches(pPainter, rect, index);
        return;
    }
    // Qt draws the lines of every level above a row, however far left of the view they lie;
    // deep down only the row's own sign is drawn.
    QStyleOption option;
    option.initFrom(this);
    const int iIndent = indentation();
    option.rect = QRect(rect.right() - iIndent + 1, rect.top(), iIndent, rect.height());
    option.state |= QStyle::State_Item;
    if (model() && model()->hasChildren(index))
        option.state |= QStyle::State_Children;
    if (isExpanded(index))
        option.state |= QStyle::State_Open;
    style()->drawPrimitive(QStyle::PE_IndicatorBranch, &option, pPainter, this);
}

void DeviceTreeCtrl::OnCollapsed(const QModelIndex& index)
{
    if (m_bDeepLayout || !index.isValid())
        return;
    // Qt remembers what was open below a closed node and opens it all again, recursively, when
    // the node opens. Deep down, that is forgotten instead.
    int iDepth = 1;
    for (QModelIndex parent = index.parent(); parent.isValid(); parent = parent.parent())
        ++iDepth;
    const std::vector<QPersistentModelIndex> vecDeep = DeepExpanded(index, iDepth);
    if (vecDeep.empty())
        return;
    m_bDeepLayout = true;
    scheduleDelayedItemsLayout();
    for (const QPersistentModelIndex& node : vecDeep)
        collapse(node);
    m_bDeepLayout = false;
}

void DeviceTreeCtrl::EditItem(const QModelIndex& index)
{
    if (GetItem(index))
        edit(index);
}

void DeviceTreeCtrl::SetSubtreeState(QStandardItem* pItem, Qt::CheckState eState)
{
    std::vector<QStandardItem*> vecStack{pItem};
    while (!vecStack.empty()) {
        QStandardItem* pNode = vecStack.back();
        vecStack.pop_back();
        // Nodes without a check box are left alone, but their children are still visited.
        if (pNode->isCheckable())
            pNode->setCheckState(eState);
        for (int i = 0; i < pNode->rowCount(); ++i)
            vecStack.push_back(pNode->child(i));
    }
}

void DeviceTreeCtrl::SettleAncestors(QStandardItem* pItem)
{
    // Works from the bottom up, because each parent's state is computed from children that must
    // already be settled.
    for (QStandardItem* pParent = pItem->parent(); pParent; pParent = pParent->parent()) {
        int iChecked = 0;
        int iPartial = 0;
        for (int i = 0; i < pParent->rowCount(); ++i) {
            const Qt::CheckState eState = pParent->child(i)->checkState();
            iChecked += eState == Qt::Checked;
            iPartial += eState == Qt::PartiallyChecked;
        }
        // With three children, 3 checked gives Checked and none checked or partial gives
        // Unchecked; 1 checked, or just 1 partial, gives PartiallyChecked.
        const Qt::CheckState eState = iChecked == pParent->rowCount() ? Qt::Checked
                                      : iChecked + iPartial == 0      ? Qt::Unchecked
                                                                      : Qt::PartiallyChecked;
        if (pParent->isCheckable())
            pParent->setCheckState(eState);
    }
}

void DeviceTreeCtrl::UpdateSelectedState(QStandardItem* pItem, bool bChecked)
{
    if (!pItem || !m_pStdModel || pItem->model() != m_pStdModel)
        return;
    // The model raises dataChanged during these calls, so the scope has to span both of them.
    const QuietScope quiet(m_iQuiet);
    SetSubtreeState(pItem, bChecked ? Qt::Checked : Qt::Unchecked);
    SettleAncestors(pItem);
}

void DeviceTreeCtrl::OnModelDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                                        const QVector<int>& vecRoles)
{
    // An empty role list means that anything may have changed, so it is treated as a possible
    // check-state change.
    if (m_iQuiet > 0 || (!vecRoles.isEmpty() && !vecRoles.contains(Qt::CheckStateRole)))
        return;
    if (!topLeft.isValid() || topLeft.parent() != bottomRight.parent())
        return;
    // A change handled below may change other nodes; those raise nothing.
    const QuietScope quiet(m_iQuiet);
    for (int i = topLeft.row(); i <= bottomRight.row(); ++i) {
        const QPersistentModelIndex index = m_pStdModel->index(i, 0, topLeft.parent());
        QStandardItem* pItem = GetItem(index);
        if (!pItem || !pItem->isCheckable())
            continue;
        // PartiallyChecked counts as not checked and is reported as false.
        const bool bChecked = pItem->checkState() == Qt::Checked;
        if (bChecked && m_bOfflineChannelCheck && m_pDeviceManager && m_pTreeModel &&
            pItem->data(TREE_ROLE_NODE_TYPE).toInt() == m_pTreeModel->ChannelKind() &&
            !m_pDeviceManager->IsDeviceOnline(pItem->data(TREE_ROLE_DEVICE_ID).toLongLong())) {
            // A tick on a channel of an offline device is taken back without any SignalChecked;
            // the quiet scope swallows the change this raises.
            pItem->setCheckState(Qt::Unchecked);
            continue;
        }
        emit SignalChecked(index, bChecked);
    }
}

void DeviceTreeCtrl::mousePressEvent(QMouseEvent* pEvent)
{
    // The base class goes first, so slots on SignalClicked find the selection already updated.
    QTreeView::mousePressEvent(pEvent);
    const int iButton = pEvent->button() == Qt::LeftButton    ? 1
                        : pEvent->button() == Qt::RightButton ? 2
                                                              : 0;
    if (iButton != 0)
        emit SignalClicked(indexAt(pEvent->pos()), iButton);
}

void DeviceTreeCtrl::mouseDoubleClickEvent(QMouseEvent* pEvent)
{
    QTreeView::mouseDoubleClickEvent(pEvent);
    const QModelIndex index = indexAt(pEvent->pos());
    // Unlike SignalClicked, this is not raised for a double click beside the nodes.
    if (pEvent->button() == Qt::LeftButton && index.isValid())
        emit SignalDblClicked(index);
}

bool DeviceTreeCtrl::edit(const QModelIndex& index, EditTrigger eTrigger, QEvent* pEvent)
{
    const bool bStarted = QTreeView::edit(index, eTrigger, pEvent);
    if (bStarted) {
        m_editIndex = index;
        // Read while the model still holds the text from before the edit; closeEditor compares
        // against it.
        m_strEditOldText = index.data(Qt::DisplayRole).toString();
    }
    return bStarted;
}

void DeviceTreeCtrl::closeEditor(QWidget* pEditor, QAbstractItemDelegate::EndEditHint eHint)
{
    QTreeView::closeEditor(pEditor, eHint);
    const QPersistentModelIndex index = m_editIndex;
    // Cleared before the signal goes out, so another close without a new edit reports nothing.
    m_editIndex = QPersistentModelIndex();
    if (!index.isValid() || !m_pTreeModel)
        return;
    const QString strNew = index.data(Qt::DisplayRole).toString();
    // Renaming "A" to "B" emits "B" with old text "A"; a cancelled edit leaves the texts equal and
    // emits nothing. Folder renames are not reported here.
    if (strNew != m_strEditOldText &&
        index.data(TREE_ROLE_NODE_TYPE).toInt() != m_pTreeModel->FolderKind())
        emit SignalOtherNodeEditFinished(index, strNew, m_strEditOldText);
}

} // namespace KorvComponent

/*
 * Builds the item tree of a device tree from the device manager and keeps it sorted and up to
 * date. Refresh releases the old nodes, runs Build, makes the nodes checkable if asked and sorts
 * them with SortFresh, all inside one model reset. Later changes come in through ProcessMessage,
 * which queues them for ApplyHostMessage, while the operator's renames go out through setData.
 * m_hashItems finds a node by kind and id and must never hold a deleted node, so each way of
 * removing nodes also clears their entries. m_bBuilt and m_bBuilding decide whether a call builds,
 * updates or does nothing.
 */
#include "KorvModel/DeviceTreeModel.h"

#include "KorvLogic/IDeviceManager.h"

#include <QSet>
#include <algorithm>
#include <numeric>
#include <vector>

namespace KorvModel {

// Sorting asks the model for the order, so that both trees share one definition. A tree just
// built is sorted in one pass on places worked out beforehand (m_iRank).
class DeviceTreeItem : public QStandardItem
{
public:
    explicit DeviceTreeItem(const QString& strText) : QStandardItem(strText) {}
    // Copies the roles but not the children; m_iRank starts at 0 again.
    DeviceTreeItem(const DeviceTreeItem& other) : QStandardItem(other) {}
    QStandardItem* clone() const override { return new DeviceTreeItem(text()); }
    bool operator<(const QStandardItem& other) const override
    {
        // An item that sits in no DeviceTreeModel has no shared order to ask for and falls back to
        // Qt's comparison.
        const auto* pModel = qobject_cast<const DeviceTreeModel*>(model());
        if (!pModel)
            return QStandardItem::operator<(other);
        // The cast holds because SortFresh sets m_bRankSorting only after it has checked the class
        // of every item that has siblings.
        if (pModel->m_bRankSorting)
            return m_iRank < static_cast<const DeviceTreeItem&>(other).m_iRank;
        return pModel->LessThan(*this, other);
    }

    // Place among the siblings, written by SortFresh and read only while m_bRankSorting is set.
    // Later inserts and renames do not update it.
    int m_iRank = 0;
};

namespace {

// Carries a row's place in the order worked out beforehand, so that sortChildren, which
// recurses as deep as the tree, sorts one level only: it stops at items without this column.
class RankItem : public QStandardItem
{
public:
    explicit RankItem(int iRank) : m_iRank(iRank) {}
    // SortChildrenOf puts a RankItem into every row of its helper column, so the other item is one
    // too.
    bool operator<(const QStandardItem& other) const override
    {
        return m_iRank < static_cast<const RankItem&>(other).m_iRank;
    }

private:
    int m_iRank;
};

// Sets the state of every node below pRoot, not of pRoot itself, using a stack of its own for deep
// trees. vecParents receives just the parents that have rows, so that SetCheckable can announce
// rows 0 to rowCount() - 1 without a test for empty ones.
void SetCheckableTree(QStandardItem* pRoot, bool bCheckable, QVector<QStandardItem*>& vecParents)
{
    std::vector<QStandardItem*> vecStack{pRoot};
    while (!vecStack.empty()) {
        QStandardItem* pParent = vecStack.back();
        vecStack.pop_back();
        if (pParent->rowCount() > 0)
            vecParents.append(pParent);
        for (int i = 0; i < pParent->rowCount(); ++i) {
            QStandardItem* pItem = pParent->child(i);
            if (bCheckable && pItem->isCheckable() &&
                pItem->data(Qt::CheckStateRole) == QVariant(Qt::Unchecked)) {
                // Made so while the tree was built.
            } else {
                // Switching on resets a checked node to unchecked. Switching off must also empty
                // the role, because views draw a check box as long as the role holds a valid
                // state.
                pItem->setCheckable(bCheckable);
                if (bCheckable)
                    pItem->setData(Qt::Unchecked, Qt::CheckStateRole);
                else
                    pItem->setData(QVariant(), Qt::CheckStateRole);
            }
            if (pItem->hasChildren())
                vecStack.push_back(pItem);
        }
    }
}

} // namespace

DeviceTreeModel::DeviceTreeModel(KorvLogic::IDeviceManager* pDeviceManager, int iMode,
                                 QObject* parent)
    : QStandardItemModel(parent), m_pDeviceManager(pDeviceManager), m_iMode(iMode)
{
    // Rows removed by anyone must not leave dangling pointers in the hash.
    connect(this, &QAbstractItemModel::rowsAboutToBeRemoved, this, &DeviceTreeModel::ForgetSubtree);
    if (m_pDeviceManager) {
        // The manager holds this raw pointer until the destructor detaches it, so the manager must
        // outlive the model.
        m_pHostListener = std::make_unique<HostListener>(this);
        m_pDeviceManager->AttachObserver(m_pHostListener.get());
    }
}

DeviceTreeModel::~DeviceTreeModel()
{
    // Waits for a callback running now; what it posted goes with the object.
    if (m_pHostListener)
        m_pDeviceManager->DetachObserver(m_pHostListener.get());
    // Blocking signals also keeps ForgetSubtree from running for each removal; ReleaseItems
    // empties the hash by itself.
    const QSignalBlocker blocker(this);
    // Done here because the base class would delete the items recursively, as deep as the tree
    // goes.
    ReleaseItems();
}

namespace {

// Filters on the host's thread, so that messages such as LOGIC_MSG_DOOR_STATE do not each queue a
// call on the model.
bool IsTreeMessage(int iMsgType)
{
    switch (iMsgType) {
    case LOGIC_MSG_CHANNEL_MODIFIED:
    case LOGIC_MSG_EMAP_DELETED:
    case LOGIC_MSG_EMAP_MODIFIED:
    case LOGIC_MSG_DEVICE_UPDATED:
    case LOGIC_MSG_GROUP_INSERTED:
    case LOGIC_MSG_GROUP_DELETED:
    case LOGIC_MSG_GROUP_MODIFIED:
    case LOGIC_MSG_REGION_INSERTED:
    case LOGIC_MSG_REGION_DELETED:
    case LOGIC_MSG_REGION_MODIFIED:
        return true;
    default:
        return false;
    }
}

} // namespace

// The message is captured by value, since the caller's reference need not live until the queued
// call runs in the model's thread.
int DeviceTreeModel::ProcessMessage(const LogicNotifyMsg_t& stuMsg)
{
    // Host thread: touches nothing of the model but its event queue.
    if (IsTreeMessage(stuMsg.iMsgType))
        QMetaObject::invokeMethod(
            this, [this, stuMsg] { ApplyHostMessage(stuMsg); }, Qt::QueuedConnection);
    return 0;
}

void DeviceTreeModel::ApplyHostMessage(const LogicNotifyMsg_t& stuMsg)
{
    // A tree that is not built yet needs no update: its first build reads the manager's current
    // state.
    if (!m_bBuilt || m_bBuilding || !m_pDeviceManager)
        return;
    switch (stuMsg.iMsgType) {
    case LOGIC_MSG_CHANNEL_MODIFIED: {
        ChannelInfo_t stuChannel;
        // The message supplies only the id and the name is read afresh, so a late or repeated
        // message still ends with the current name. When the read fails, the node keeps its text.
        if (m_pDeviceManager->GetChannelInfo(stuMsg.iID, stuChannel) == 0)
            SetNodeText(ChannelKind(), stuMsg.iID, QString::fromStdString(stuChannel.strName));
        break;
    }
    case LOGIC_MSG_DEVICE_UPDATED: {
        DeviceInfo_t stuInfo;
        // A negative kind means that this tree has no such nodes.
        if (DeviceKind() >= 0 && m_pDeviceManager->GetDeviceInfo(stuMsg.iID, stuInfo) == 0)
            SetNodeText(DeviceKind(), stuMsg.iID, QString::fromStdString(stuInfo.strName));
        break;
    }
    case LOGIC_MSG_EMAP_DELETED:
        RemoveNodes(EmapKind(), stuMsg.iID);
        break;
    case LOGIC_MSG_EMAP_MODIFIED: {
        EmapInfo_t stuEmap;
        if (m_pDeviceManager->GetEmapInfo(stuMsg.iID, stuEmap) == 0)
            SetNodeText(EmapKind(), stuMsg.iID, QString::fromStdString(stuEmap.strName));
        break;
    }
    default:
        break;
    }
}

bool DeviceTreeModel::IsHostNamed(int iNodeType) const
{
    // The sign is tested first because a kind the tree lacks is negative: with DeviceKind() at -1,
    // a node type of -1 would otherwise match.
    return iNodeType >= 0 && (iNodeType == FolderKind() || iNodeType == DeviceKind() ||
                              iNodeType == ChannelKind() || iNodeType == EmapKind());
}

bool DeviceTreeModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    QStandardItem* pItem = itemFromIndex(index);
    // Check states, other roles, changes during a build and nodes the host does not name take Qt's
    // normal path.
    if ((role != Qt::EditRole && role != Qt::DisplayRole) || !pItem || m_bBuilding ||
        !IsHostNamed(pItem->data(TREE_ROLE_NODE_TYPE).toInt()))
        return QStandardItemModel::setData(index, value, role);
    // The host owns these names: the node shows a new one only once the host took it.
    const QString strName = value.toString();
    // trimmed() serves the blank test only: "  " is refused, while " Hall " goes to the host with
    // its spaces.
    if (strName.trimmed().isEmpty() || strName == pItem->text() || !m_pDeviceManager)
        return false;
    const int iKind = pItem->data(TREE_ROLE_NODE_TYPE).toInt();
    const int64_t iID = pItem->data(TREE_ROLE_ID).toLongLong();
    // Must stay a named variable, as constData() points into it during the calls below.
    const QByteArray utf8 = strName.toUtf8();
    int iResult = -1;
    if (iKind == FolderKind())
        iResult = RenameFolder(iID, utf8.constData());
    else if (iKind == DeviceKind())
        iResult = m_pDeviceManager->SetDeviceName(iID, utf8.constData());
    else if (iKind == ChannelKind())
        iResult = m_pDeviceManager->SetChannelName(iID, utf8.constData());
    else
        iResult = m_pDeviceManager->SetEmapName(iID, utf8.constData());
    if (iResult != 0)
        return false;
    // setText writes to the item and does not pass through this method again, so the host is asked
    // once.
    pItem->setText(strName);
    // May move the row, so the caller's index can name another node afterwards.
    Resort(pItem);
    return true;
}

void DeviceTreeModel::InsertSorted(QStandardItem* pParent, QStandardItem* pItem)
{
    // Siblings are kept in order, so the place is found by halving.
    int iLow = 0;
    int iHigh = pParent->rowCount();
    // Finds the first sibling that sorts after pItem. With B, D, F and a new E of the same kind,
    // sorted by text: D at 1 is not after E, so iLow becomes 2; F at 2 is, so iHigh becomes 2, and
    // E goes in at row 2.
    while (iLow < iHigh) {
        const int iMid = (iLow + iHigh) / 2;
        if (LessThan(*pItem, *pParent->child(iMid)))
            iHigh = iMid;
        else
            iLow = iMid + 1;
    }
    pParent->insertRow(iLow, pItem);
}

void DeviceTreeModel::Resort(QStandardItem* pItem)
{
    // Only the node's own level moves: its subtree keeps its order.
    SortChildrenOf(pItem->parent() ? pItem->parent() : invisibleRootItem());
}

// Returns null when the folder is already in the tree, as after a repeated message, or when its
// parent is not. A parent id of -1 stands for the top level.
QStandardItem* DeviceTreeModel::InsertFolder(int64_t iID, int64_t iParentID,
                                             const std::string& strName)
{
    if (m_hashItems.contains(qMakePair(FolderKind(), static_cast<qint64>(iID))))
        return nullptr;
    QStandardItem* pParent =
        iParentID == -1
            ? invisibleRootItem()
            : m_hashItems.value(qMakePair(FolderKind(), static_cast<qint64>(iParentID)), nullptr);
    if (!pParent)
        return nullptr;
    QStandardItem* pItem = NewItem(QString::fromStdString(strName), FolderKind(), iID);
    // InitItem makes nodes checkable only during a build, so a node added later gets its box here.
    // Doing it before the insertion spares views a separate change notice.
    if (m_bCheckable) {
        pItem->setCheckable(true);
        pItem->setData(Qt::Unchecked, Qt::CheckStateRole);
    }
    InsertSorted(pParent, pItem);
    return pItem;
}

void DeviceTreeModel::RemoveNodes(int iNodeType, int64_t iID)
{
    QStandardItem* pItem =
        m_hashItems.value(qMakePair(iNodeType, static_cast<qint64>(iID)), nullptr);
    if (!pItem)
        return;
    // parent() is null for a top-level item, whose row belongs to the invisible root. removeRow
    // deletes the whole subtree, and its signal makes ForgetSubtree drop the hash entries first.
    QStandardItem* pParent = pItem->parent() ? pItem->parent() : invisibleRootItem();
    pParent->removeRow(pItem->row());
}

void DeviceTreeModel::SetNodeText(int iNodeType, int64_t iID, const QString& strText)
{
    QStandardItem* pItem =
        m_hashItems.value(qMakePair(iNodeType, static_cast<qint64>(iID)), nullptr);
    // An update that leaves the name alone costs no sorting. This also ends the echo of a rename
    // made through setData, since the node already shows the new text.
    if (!pItem || pItem->text() == strText)
        return;
    pItem->setText(strText);
    Resort(pItem);
}

// Deletes every node. Callers block signals around it, so the hash is emptied here and not by
// ForgetSubtree.
void DeviceTreeModel::ReleaseItems()
{
    m_hashItems.clear();
    QStandardItem* pRoot = invisibleRootItem();
    if (pRoot->columnCount() == 0)
        return;
    // Every index kept goes with the items. Let go of them first: for each removal Qt walks
    // every kept index up to the top, and a view keeps one per open node of a deep chain.
    const QModelIndexList listKept = persistentIndexList();
    if (!listKept.isEmpty()) {
        QModelIndexList listNone;
        listNone.reserve(listKept.size());
        for (int i = 0; i < listKept.size(); ++i)
            listNone.append(QModelIndex());
        // Pairs each kept index with an invalid one, so holders see an invalid index and not one
        // into deleted items.
        changePersistentIndexList(listKept, listNone);
    }
    // An item deletes its children recursively, and each level walks the whole subtree below
    // it again: detach the tree in one step, then take it down from its leaves.
    const QList<QStandardItem*> listTop = pRoot->takeColumn(0);
    std::vector<QStandardItem*> vecItems;
    std::vector<QStandardItem*> vecStack(listTop.begin(), listTop.end());
    while (!vecStack.empty()) {
        QStandardItem* pItem = vecStack.back();
        vecStack.pop_back();
        if (!pItem || !pItem->hasChildren())
            continue;
        // Only items with children are listed, each before its descendants; leaves go when their
        // parent drops its rows.
        vecItems.push_back(pItem);
        for (int i = 0; i < pItem->rowCount(); ++i)
            vecStack.push_back(pItem->child(i));
    }
    // Backwards, so that the children an item drops have no children left and no delete recurses.
    // For a chain A > B > C the list is A, B: B drops C, then A drops B, and A itself goes below.
    for (auto it = vecItems.rbegin(); it != vecItems.rend(); ++it)
        (*it)->removeRows(0, (*it)->rowCount());
    // takeColumn handed the top items over to this method, so it has to delete them.
    qDeleteAll(listTop);
}

// The first lookup builds the tree. Null when no node has this kind and id; when several have, the
// one made first is returned.
QStandardItem* DeviceTreeModel::GetItem(int iNodeType, int64_t iID)
{
    EnsureBuilt();
    return m_hashItems.value(qMakePair(iNodeType, static_cast<qint64>(iID)), nullptr);
}

void DeviceTreeModel::EnsureBuilt()
{
    if (m_bBuilt || m_bBuilding)
        return;
    // Set before Fill, so that a lookup made while filling does not start a second fill.
    m_bBuilt = true;
    Fill();
}

// Every item pointer handed out earlier is invalid afterwards; callers have to look their nodes up
// again.
void DeviceTreeModel::Refresh()
{
    if (m_bBuilding)
        return;
    m_bBuilt = true;
    // Announced before signals are blocked, so that views learn of the reset but of none of the
    // steps within it.
    beginResetModel();
    {
        // clear() raises reset signals of its own, which must not reach views inside this reset.
        const QSignalBlocker blocker(this);
        ReleaseItems();
        clear();
    }
    // Switches NewItem to copying prototypes, InitItem to setting check boxes early, and setData
    // to Qt's plain path.
    m_bBuilding = true;
    {
        const QSignalBlocker blocker(this);
        if (m_pDeviceManager)
            Build();
        if (m_bCheckable) {
            // Filled but not used here: the reset already makes views read everything again.
            QVector<QStandardItem*> vecParents;
            SetCheckableTree(invisibleRootItem(), true, vecParents);
        }
        // Build may append in any order, as the places are settled once at the end.
        SortFresh();
    }
    // Prototypes never join the tree, so nothing else deletes them. Making them anew for each
    // build also lets them follow a changed m_bCheckable.
    qDeleteAll(m_hashPrototypes);
    m_hashPrototypes.clear();
    // Cleared before the reset ends, so that slots answering it find the model in its normal
    // state.
    m_bBuilding = false;
    endResetModel();
}

void DeviceTreeModel::Fill()
{
    Refresh();
}

void DeviceTreeModel::SetSortOrder(int iSortType, int iTopDeviceType)
{
    if (iSortType == m_iSortType && iTopDeviceType == m_iTopDeviceType)
        return;
    m_iSortType = iSortType;
    m_iTopDeviceType = iTopDeviceType;
    // An unbuilt tree only keeps the settings; its build sorts by them.
    if (m_bBuilt)
        Sort();
}

// Column and direction are ignored: a view that asks for sorting gets the model's own order.
void DeviceTreeModel::sort(int, Qt::SortOrder)
{
    Sort();
}

void DeviceTreeModel::Sort()
{
    // Level by level with a stack of its own, so that deep host trees cannot exhaust the stack.
    std::vector<QStandardItem*> vecStack{invisibleRootItem()};
    while (!vecStack.empty()) {
        QStandardItem* pParent = vecStack.back();
        vecStack.pop_back();
        // Moves the nodes with their subtrees intact, so the order in which levels are visited
        // does not matter.
        SortChildrenOf(pParent);
        for (int i = 0; i < pParent->rowCount(); ++i) {
            if (pParent->child(i)->hasChildren())
                vecStack.push_back(pParent->child(i));
        }
    }
}

void DeviceTreeModel::SortFresh()
{
    // Nothing refers to the new nodes yet: each node learns its place among its siblings, then
    // one sortChildren moves every level, instead of a pass with a column of its own per level.
    // That call recurses as deep as the tree, so deep trees take the level-by-level way.
    constexpr int k_iMaxDepth = 64;
    // Stays false when every level is already in order, and then the final sort is skipped.
    bool bMoves = false;
    std::vector<std::pair<QStandardItem*, int>> vecStack{{invisibleRootItem(), 0}};
    std::vector<SortKey_t> vecKeys;
    std::vector<int> vecRows;
    while (!vecStack.empty()) {
        QStandardItem* pParent = vecStack.back().first;
        const int iDepth = vecStack.back().second;
        vecStack.pop_back();
        const int iRows = pParent->rowCount();
        for (int i = 0; i < iRows; ++i) {
            if (pParent->child(i)->hasChildren()) {
                // The invisible root has depth 0 and top-level nodes depth 1, so a node at depth
                // 64 that has children hands the whole tree to Sort. Ranks written so far do no
                // harm, as m_bRankSorting is still off.
                if (iDepth + 1 >= k_iMaxDepth) {
                    Sort();
                    return;
                }
                vecStack.emplace_back(pParent->child(i), iDepth + 1);
            }
        }
        if (iRows < 2)
            continue;
        if (!SortedRows(pParent, vecKeys, vecRows))
            bMoves = true;
        // Ranks are needed even on a level already in order, because sortChildren below compares
        // every level. For rows C, A, B vecRows is {1, 2, 0}, which gives A rank 0, B rank 1 and C
        // rank 2.
        for (int i = 0; i < iRows; ++i) {
            auto* pItem =
                dynamic_cast<DeviceTreeItem*>(pParent->child(vecRows[static_cast<size_t>(i)]));
            // An item of another class has no m_iRank; Sort copes with it, since its helper column
            // works beside items of any class.
            if (!pItem) {
                Sort();
                return;
            }
            pItem->m_iRank = i;
        }
    }
    if (!bMoves)
        return;
    // Set for this one call only, because the ranks go stale with the next insert or rename.
    m_bRankSorting = true;
    invisibleRootItem()->sortChildren(0);
    m_bRankSorting = false;
}

// Fills vecRows with the present row for each place in the sorted order and returns true when
// nothing has to move. Keys are read once per row, not at each comparison. The vectors come from
// the caller so that SortFresh can reuse their memory from level to level.
bool DeviceTreeModel::SortedRows(QStandardItem* pParent, std::vector<SortKey_t>& vecKeys,
                                 std::vector<int>& vecRows) const
{
    const int iRows = pParent->rowCount();
    vecKeys.clear();
    vecKeys.reserve(static_cast<size_t>(iRows));
    for (int i = 0; i < iRows; ++i)
        vecKeys.push_back(KeyOf(*pParent->child(i)));
    vecRows.resize(static_cast<size_t>(iRows));
    std::iota(vecRows.begin(), vecRows.end(), 0);
    // Stable, so that rows with equal keys keep their order and do not count as a move.
    std::stable_sort(vecRows.begin(), vecRows.end(), [&](int a, int b) {
        return KeyLess(vecKeys[static_cast<size_t>(a)], vecKeys[static_cast<size_t>(b)]);
    });
    for (int i = 0; i < iRows; ++i) {
        if (vecRows[static_cast<size_t>(i)] != i)
            return false;
    }
    return true;
}

void DeviceTreeModel::SortChildrenOf(QStandardItem* pParent)
{
    const int iRows = pParent->rowCount();
    if (iRows < 2)
        return;
    std::vector<SortKey_t> vecKeys;
    std::vector<int> vecRows;
    if (SortedRows(pParent, vecKeys, vecRows))
        return;
    // Turns "which row belongs at place i" into "which place does row i take": for C, A, B, {1, 2,
    // 0} becomes {2, 0, 1}, so row 0 with C moves to place 2.
    std::vector<int> vecRank(static_cast<size_t>(iRows));
    for (int i = 0; i < iRows; ++i)
        vecRank[static_cast<size_t>(vecRows[static_cast<size_t>(i)])] = i;
    QList<QStandardItem*> listRanks;
    listRanks.reserve(iRows);
    for (int iRank : vecRank)
        listRanks.append(new RankItem(iRank));
    // Moves the rows the way the model's own sort does, persistent indexes included.
    const int iColumn = pParent->columnCount();
    // Goes behind the last column, so that the real columns keep their numbers. The parent takes
    // over the RankItems here, and removeColumn deletes them.
    pParent->insertColumn(iColumn, listRanks);
    pParent->sortChildren(iColumn);
    pParent->removeColumn(iColumn);
}

void DeviceTreeModel::SetCheckable(bool bCheckable)
{
    if (bCheckable == m_bCheckable)
        return;
    m_bCheckable = bCheckable;
    // Before the first build the flag alone is enough, as Refresh applies it.
    if (!m_bBuilt)
        return;
    QVector<QStandardItem*> vecParents;
    {
        // One change notice per parent instead of one per node.
        const QSignalBlocker blocker(this);
        SetCheckableTree(invisibleRootItem(), bCheckable, vecParents);
    }
    // The item changes were made with signals blocked, so without these notices views would keep
    // showing the old boxes.
    for (QStandardItem* pParent : vecParents) {
        const QModelIndex parent =
            pParent == invisibleRootItem() ? QModelIndex() : pParent->index();
        emit dataChanged(index(0, 0, parent), index(pParent->rowCount() - 1, 0, parent),
                         {Qt::CheckStateRole});
    }
}

// Order of the kinds among siblings under every sort type: folders, sub-controllers, devices,
// channels, then the rest, e-maps among them.
int DeviceTreeModel::KindRank(int iNodeType) const
{
    if (iNodeType == FolderKind())
        return 0;
    if (iNodeType == SubControlKind())
        return 1;
    if (iNodeType == DeviceKind())
        return 2;
    if (iNodeType == ChannelKind())
        return 3;
    return 4;
}

// Type and number are read under sort type 1 only, just where KeyLess compares them. A key is
// therefore good only for the sort type it was made under.
DeviceTreeModel::SortKey_t DeviceTreeModel::KeyOf(const QStandardItem& item) const
{
    SortKey_t stuKey;
    stuKey.iKind = item.data(TREE_ROLE_NODE_TYPE).toInt();
    stuKey.iRank = KindRank(stuKey.iKind);
    if (m_iSortType == 1) {
        if (stuKey.iKind == DeviceKind()) {
            stuKey.iType = item.data(TREE_ROLE_DEVICE_TYPE).toInt();
        } else if (stuKey.iKind == ChannelKind()) {
            stuKey.iType = item.data(TREE_ROLE_UNIT_TYPE).toInt();
            stuKey.iNo = item.data(TREE_ROLE_NUMBER).toInt();
        } else if (stuKey.iKind == SubControlKind()) {
            stuKey.iNo = item.data(TREE_ROLE_NUMBER).toInt();
        }
    }
    stuKey.strText = item.text();
    stuKey.iID = item.data(TREE_ROLE_ID).toLongLong();
    return stuKey;
}

// Compares kind first, then type and number under sort type 1, then text and id. Only nodes of the
// same text and id can tie at the end, so the order does not depend on how the nodes came in.
bool DeviceTreeModel::KeyLess(const SortKey_t& a, const SortKey_t& b) const
{
    if (a.iRank != b.iRank)
        return a.iRank < b.iRank;
    if (m_iSortType == 1) {
        // Looking at a alone is enough: with equal ranks, b is a device too. The same holds for
        // the branches below.
        if (a.iKind == DeviceKind()) {
            // Devices of the top type lead and the others follow by type: with top type 7, the
            // types 3, 7, 5 come out as 7, 3, 5.
            const bool bTopA = a.iType == m_iTopDeviceType;
            const bool bTopB = b.iType == m_iTopDeviceType;
            if (bTopA != bTopB)
                return bTopA;
            if (a.iType != b.iType)
                return a.iType < b.iType;
        } else if (a.iKind == ChannelKind()) {
            // Doors before cameras and inputs.
            if (a.iType != b.iType)
                return (a.iType == 6 ? 0 : a.iType) < (b.iType == 6 ? 0 : b.iType);
            // Numeric, so channel 2 comes before channel 10, which a text comparison would turn
            // round.
            if (a.iNo != b.iNo)
                return a.iNo < b.iNo;
        } else if (a.iKind == SubControlKind()) {
            if (a.iNo != b.iNo)
                return a.iNo < b.iNo;
        }
    }
    // Ignoring case first keeps "alpha" before "Beta". The exact comparison then separates "Cam"
    // from "cam", and the id separates nodes of the same name.
    const int iCmp = a.strText.compare(b.strText, Qt::CaseInsensitive);
    if (iCmp != 0)
        return iCmp < 0;
    const int iExact = a.strText.compare(b.strText, Qt::CaseSensitive);
    if (iExact != 0)
        return iExact < 0;
    return a.iID < b.iID;
}

bool DeviceTreeModel::LessThan(const QStandardItem& a, const QStandardItem& b) const
{
    // Makes two keys per call, which suits the few comparisons of InsertSorted; whole levels go
    // through SortedRows.
    return KeyLess(KeyOf(a), KeyOf(b));
}

// The new node belongs to the caller until it is put into the tree; one that is not used has to go
// through Discard, because the hash already points to it.
QStandardItem* DeviceTreeModel::NewItem(const QString& strText, int iNodeType, int64_t iID,
                                        int iDeviceType)
{
    DeviceTreeItem* pItem = nullptr;
    if (m_bBuilding) {
        // A build makes thousands of nodes that differ only in text and id: each starts as a
        // copy of one made for its kind, which costs one copy of the roles instead of a
        // setData per role.
        QStandardItem*& pPrototype = m_hashPrototypes[qMakePair(iNodeType, iDeviceType)];
        // The hash key includes the device type because InitItem stores that in the prototype.
        if (!pPrototype) {
            pPrototype = new DeviceTreeItem(QString());
            InitItem(pPrototype, iNodeType, iID, iDeviceType);
        }
        pItem = new DeviceTreeItem(*static_cast<DeviceTreeItem*>(pPrototype));
        // The copy still carries the empty text and the id of the node its prototype was made for,
        // so both are set again.
        pItem->setText(strText);
        pItem->setData(static_cast<qlonglong>(iID), TREE_ROLE_ID);
    } else {
        pItem = new DeviceTreeItem(strText);
        InitItem(pItem, iNodeType, iID, iDeviceType);
    }
    const auto key = qMakePair(iNodeType, static_cast<qint64>(iID));
    // The first node of a kind and id keeps the entry; a second one joins the tree without being
    // found by lookups.
    if (!m_hashItems.contains(key))
        m_hashItems.insert(key, pItem);
    return pItem;
}

void DeviceTreeModel::InitItem(QStandardItem* pItem, int iNodeType, int64_t iID,
                               int iDeviceType) const
{
    // Only names that setData can pass on to the host may be edited in place.
    pItem->setEditable(IsHostNamed(iNodeType));
    pItem->setData(static_cast<qlonglong>(iID), TREE_ROLE_ID);
    pItem->setData(iNodeType, TREE_ROLE_NODE_TYPE);
    pItem->setData(iDeviceType, TREE_ROLE_DEVICE_TYPE);
    // Cheaper before the node joins the tree than in a pass over it afterwards.
    if (m_bBuilding && m_bCheckable)
        pItem->setCheckable(true);
}

// Needs a device manager, which Refresh checks before it calls Build. Nodes are appended by
// ascending id, and SortFresh puts them in order at the end of a build.
void DeviceTreeModel::AppendEmaps(QStandardItem* pParent, const std::set<int64_t>& setEmapIDs)
{
    if (EmapKind() < 0)
        return;
    for (int64_t iEmapID : setEmapIDs) {
        EmapInfo_t stuEmap;
        // An e-map the manager cannot describe is left out; the others still appear.
        if (m_pDeviceManager->GetEmapInfo(iEmapID, stuEmap) != 0)
            continue;
        pParent->appendRow(NewItem(QString::fromStdString(stuEmap.strName), EmapKind(), iEmapID));
    }
}

// For a node that never joined the tree: no row signal announces its end, so ForgetSubtree would
// not clear its entry. Only the node's own entry is dropped, so it must have no hashed children.
void DeviceTreeModel::Discard(QStandardItem* pItem)
{
    const auto key = qMakePair(pItem->data(TREE_ROLE_NODE_TYPE).toInt(),
                               static_cast<qint64>(pItem->data(TREE_ROLE_ID).toLongLong()));
    // The entry may belong to an earlier node of the same kind and id, which has to stay findable.
    if (m_hashItems.value(key) == pItem)
        m_hashItems.remove(key);
    delete pItem;
}

// Null when the manager has no record of the channel, so callers must test the result before
// adding it to a parent.
QStandardItem* DeviceTreeModel::NewChannelItem(int64_t iChannelID, int iDeviceType)
{
    ChannelInfo_t stuChannel;
    if (m_pDeviceManager->GetChannelInfo(iChannelID, stuChannel) != 0)
        return nullptr;
    QStandardItem* pItem =
        NewItem(QString::fromStdString(stuChannel.strName), ChannelKind(), iChannelID, iDeviceType);
    // Number and unit type take part in sort type 1, so they must be set before InsertSorted
    // compares the node.
    pItem->setData(stuChannel.iNo, TREE_ROLE_NUMBER);
    pItem->setData(stuChannel.iType, TREE_ROLE_UNIT_TYPE);
    pItem->setData(static_cast<qlonglong>(stuChannel.iUniqueID), TREE_ROLE_DEVICE_ID);
    return pItem;
}

// Runs before the rows go, while the subtree can still be walked; a stack of its own keeps deep
// trees from recursing.
void DeviceTreeModel::ForgetSubtree(const QModelIndex& parent, int iFirst, int iLast)
{
    if (m_bBuilding)
        return;
    QVector<QStandardItem*> vecStack;
    for (int i = iFirst; i <= iLast; ++i) {
        if (QStandardItem* pItem = itemFromIndex(index(i, 0, parent)))
            vecStack.append(pItem);
    }
    QSet<QStandardItem*> setGone;
    while (!vecStack.isEmpty()) {
        QStandardItem* pItem = vecStack.takeLast();
        setGone.insert(pItem);
        for (int i = 0; i < pItem->rowCount(); ++i)
            vecStack.append(pItem->child(i));
    }
    // Compares pointers rather than removing by kind and id, since a key of a removed node may
    // lead to another node that stays.
    for (auto it = m_hashItems.begin(); it != m_hashItems.end();) {
        if (setGone.contains(it.value()))
            it = m_hashItems.erase(it);
        else
            ++it;
    }
}

} // namespace KorvModel

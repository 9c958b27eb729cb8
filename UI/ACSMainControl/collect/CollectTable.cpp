#include "ACSMainControl/collect/CollectTable.h"

#include "LumGUI/LumGUI.h"
#include "LumGUI/LumTableView.h"

#include <QHeaderView>
#include <QStandardItemModel>

namespace CollectTable {

QBrush RowBrush(bool bMarked)
{
    if (LumGUI::GetSkinVersion().contains(QLatin1String("White"), Qt::CaseInsensitive))
        return QBrush(bMarked ? QColor(0xc0, 0x00, 0x00) : QColor(Qt::black));
    return QBrush(bMarked ? QColor(0xff, 0x70, 0x70) : QColor(0xee, 0xee, 0xee));
}

QStandardItem* MakeItem(const QVariant& value, const QBrush& brush)
{
    auto* pItem = new QStandardItem;
    pItem->setData(value, Qt::DisplayRole);
    pItem->setEditable(false);
    pItem->setTextAlignment(Qt::AlignCenter);
    pItem->setForeground(brush);
    return pItem;
}

void SetUp(LumGUI::LumTableView* pTable, QStandardItemModel* pModel, const QStringList& listHeaders,
           const int* pWidths, bool bStyleEverySection)
{
    pTable->setModel(pModel);
    pTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    pTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    pTable->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    pTable->setAlternatingRowColors(true);
    for (int i = 0; i < listHeaders.size(); ++i)
        pTable->setColumnWidth(i, pWidths[i]);
    // A header wider than its column ends in "…" and shows whole in its tool tip, never
    // clipped at both ends.
    pTable->header()->setTextElideMode(Qt::ElideRight);
    for (int i = 0; i < listHeaders.size(); ++i) {
        pModel->setHeaderData(i, Qt::Horizontal, listHeaders.at(i), Qt::EditRole);
        pModel->setHeaderData(i, Qt::Horizontal, listHeaders.at(i), Qt::ToolTipRole);
        if (bStyleEverySection || i == 0)
            pModel->setHeaderData(i, Qt::Horizontal, true,
                                  LumGUI::struTreeViewData::HeaderStyleRole);
    }
    pModel->setHeaderData(0, Qt::Horizontal, 0, Qt::CheckStateRole);
    pTable->setSortingEnabled(true);
}

void SortOnClick(LumGUI::LumTableView* pTable, int iColumn, int iSortable1, int iSortable2,
                 int& iSortColumn, Qt::SortOrder& eSortOrder)
{
    QHeaderView* pHeader = pTable->header();
    if (iColumn == iSortable1 || iColumn == iSortable2) {
        const Qt::SortOrder eOrder = pHeader->sortIndicatorOrder();
        pTable->sortByColumn(iColumn, eOrder);
        pHeader->setSortIndicator(iColumn, eOrder);
        pHeader->setSortIndicatorShown(true);
        iSortColumn = iColumn;
        eSortOrder = eOrder;
    } else {
        pHeader->setSortIndicator(iSortColumn, eSortOrder);
        pHeader->setSortIndicatorShown(true);
    }
    RefreshRowNumbers(qobject_cast<QStandardItemModel*>(pTable->model()));
}

void RefreshRowNumbers(QStandardItemModel* pModel)
{
    for (int iRow = 0; pModel && iRow < pModel->rowCount(); ++iRow)
        pModel->item(iRow, 0)->setData(QString::number(iRow + 1), Qt::EditRole);
}

void SetAllChecked(QStandardItemModel* pModel, bool bChecked)
{
    for (int iRow = 0; iRow < pModel->rowCount(); ++iRow)
        pModel->item(iRow, 0)->setCheckState(bChecked ? Qt::Checked : Qt::Unchecked);
}

} // namespace CollectTable

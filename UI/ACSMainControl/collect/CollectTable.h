#pragma once

#include <QBrush>
#include <QStringList>
#include <QVariant>

class QStandardItem;
class QStandardItemModel;

namespace LumGUI {
class LumTableView;
}

// What the card and face dialogs' tables share: checkable rows numbered in column 0, sorting
// on two columns only.
namespace CollectTable {

// The rows' solid text brush, a red one for marked rows, in shades that read on the skin's
// table: black and a deep red on the light skin's white, the skin's text colour and a light red
// on the dark skin's near-black (black would not read there, nor pure red on either).
QBrush RowBrush(bool bMarked);

// A cell: read-only, centred, drawn with a solid brush.
QStandardItem* MakeItem(const QVariant& value, const QBrush& brush = RowBrush(false));

// The view's settings, the column widths and header texts, each also its tool tip and elided at
// the right; the host's header style on every section or on section 0 only; section 0
// unchecked; sorting on.
void SetUp(LumGUI::LumTableView* pTable, QStandardItemModel* pModel, const QStringList& listHeaders,
           const int* pWidths, bool bStyleEverySection);

// A click on iColumn: one of the two sortable columns sorts in the order the header shows now
// and is remembered; any other puts the remembered indicator back. The rows are renumbered.
void SortOnClick(LumGUI::LumTableView* pTable, int iColumn, int iSortable1, int iSortable2,
                 int& iSortColumn, Qt::SortOrder& eSortOrder);
// Column 0 numbers the rows from 1 in the order they show.
void RefreshRowNumbers(QStandardItemModel* pModel);
void SetAllChecked(QStandardItemModel* pModel, bool bChecked);

} // namespace CollectTable

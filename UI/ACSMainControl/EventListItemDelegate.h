#pragma once

#include "LumGUI/LumTableView.h"

// Paints the event list's rows on one line each, without a focus frame; a selected row keeps
// its level colour on a dark highlight, in the light skin a readable shade of it on a light one.
class EventListItemDelegate : public LumGUI::LumTableViewItemDelegate
{
    Q_OBJECT

public:
    explicit EventListItemDelegate(QObject* parent = nullptr);

    void paint(QPainter* pPainter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
};

#include "ACSMainControl/EventListItemDelegate.h"

#include <QColor>

EventListItemDelegate::EventListItemDelegate(QObject* parent)
    : LumGUI::LumTableViewItemDelegate(parent)
{
}

void EventListItemDelegate::paint(QPainter* pPainter, const QStyleOptionViewItem& option,
                                  const QModelIndex& index) const
{
    QStyleOptionViewItem opt(option);
    opt.state &= ~QStyle::State_HasFocus;
    const QVariant varForeground = index.data(Qt::ForegroundRole);
    const QColor colorText =
        varForeground.canConvert<QColor>() ? varForeground.value<QColor>() : QColor();
    opt.palette.setBrush(QPalette::All, QPalette::Highlight, QColor(35, 38, 42));
    opt.palette.setBrush(QPalette::All, QPalette::HighlightedText, colorText);
    LumGUI::LumTableViewItemDelegate::paint(pPainter, opt, index);
}

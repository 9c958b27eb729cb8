#include "ACSMainControl/EventListItemDelegate.h"

#include "ACSMainControl/EventListRules.h"
#include "LumGUI/LumGUI.h"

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
    // Rows are one line high: a long line is elided on one line rather than wrapped onto two
    // and cut at top and bottom. Its tool tip keeps it whole.
    opt.features &= ~QStyleOptionViewItem::WrapText;
    const QVariant varForeground = index.data(Qt::ForegroundRole);
    const QColor colorText =
        varForeground.canConvert<QColor>() ? varForeground.value<QColor>() : QColor();
    // The skin of the lines' colours, which are taken when a line arrives.
    const bool bWhiteSkin =
        LumGUI::GetSkinVersion().contains(QLatin1String("White"), Qt::CaseInsensitive);
    opt.palette.setBrush(QPalette::All, QPalette::Highlight,
                         EventListRules::SelectedRowHighlight(bWhiteSkin));
    opt.palette.setBrush(QPalette::All, QPalette::HighlightedText,
                         EventListRules::SelectedRowText(colorText, bWhiteSkin));
    LumGUI::LumTableViewItemDelegate::paint(pPainter, opt, index);
}

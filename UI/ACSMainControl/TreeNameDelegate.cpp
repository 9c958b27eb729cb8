#include "ACSMainControl/TreeNameDelegate.h"

#include "ACSMainControl/doorboard/DoorBoardTypes.h"

TreeNameDelegate::TreeNameDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

QString TreeNameDelegate::displayText(const QVariant& value, const QLocale& locale) const
{
    // Cleaned before the base class turns line breaks into line separators.
    if (value.userType() == QMetaType::QString)
        return QStyledItemDelegate::displayText(CleanDoorName(value.toString()), locale);
    return QStyledItemDelegate::displayText(value, locale);
}

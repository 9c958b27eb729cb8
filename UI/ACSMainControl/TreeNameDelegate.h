#pragma once

#include <QStyledItemDelegate>

// Shows the device, door, group and region names of the host's tree models through the page's
// one cleaning rule, so that a name cannot reverse or break the rows of the tree. The models
// keep the names as the host gives them.
class TreeNameDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit TreeNameDelegate(QObject* parent = nullptr);

    QString displayText(const QVariant& value, const QLocale& locale) const override;
};

#pragma once

#include <QHash>
#include <QHeaderView>

// The event table's row-number header. Qt measures every shown section's label again whenever
// rows come or go, and the table asks for that size at each layout; a list that takes a row
// per event would spend much of its time measuring "1" to "100". Sizes are kept per number of
// rows and measured again only when the labels, the font or the style change.
class EventRowHeader : public QHeaderView
{
    Q_OBJECT

public:
    explicit EventRowHeader(QWidget* parent = nullptr);

    QSize sizeHint() const override;
    void setModel(QAbstractItemModel* pModel) override;

protected:
    bool event(QEvent* pEvent) override;

private:
    mutable QHash<int, QSize> m_hashSizes;
    QMetaObject::Connection m_connLabels;
};

#include "ACSMainControl/EventRowHeader.h"

#include <QEvent>

EventRowHeader::EventRowHeader(QWidget* parent) : QHeaderView(Qt::Vertical, parent) {}

void EventRowHeader::setModel(QAbstractItemModel* pModel)
{
    disconnect(m_connLabels);
    QHeaderView::setModel(pModel);
    m_hashSizes.clear();
    if (pModel)
        m_connLabels = connect(pModel, &QAbstractItemModel::headerDataChanged, this,
                               [this] { m_hashSizes.clear(); });
}

QSize EventRowHeader::sizeHint() const
{
    const int iCount = count();
    auto it = m_hashSizes.constFind(iCount);
    if (it == m_hashSizes.constEnd())
        it = m_hashSizes.insert(iCount, QHeaderView::sizeHint());
    return it.value();
}

bool EventRowHeader::event(QEvent* pEvent)
{
    switch (pEvent->type()) {
    case QEvent::FontChange:
    case QEvent::StyleChange:
    case QEvent::Polish:
        m_hashSizes.clear();
        break;
    default:
        break;
    }
    return QHeaderView::event(pEvent);
}

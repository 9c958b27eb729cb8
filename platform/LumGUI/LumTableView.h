#pragma once

#include <QHeaderView>
#include <QStyledItemDelegate>
#include <QTableView>

namespace LumGUI {

struct struTreeViewData
{
    // Item data roles under which a cell carries clickable pictures.
    enum LumItemDataRole
    {
        PixmapRole1 = Qt::UserRole + 101,
        PixmapRole2,
        PixmapRole3,
    };
    // Header data role read per section: true draws the section in the host's header style
    // (the host's own look; the stand-in draws every section alike).
    static constexpr int HeaderStyleRole = 367;
};

// The host's table view: a cell with a picture under one of the picture roles reports a click
// on it with SignalPixmapClicked.
class LumTableView : public QTableView
{
    Q_OBJECT

public:
    explicit LumTableView(QWidget* parent = nullptr);

    // The column header, under the name the host's view gives it.
    QHeaderView* header() const { return horizontalHeader(); }

signals:
    void SignalPixmapClicked(const QModelIndex& index,
                             LumGUI::struTreeViewData::LumItemDataRole eRole);

protected:
    void mouseReleaseEvent(QMouseEvent* pEvent) override;
};

// Base of the host's table delegates.
class LumTableViewItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit LumTableViewItemDelegate(QObject* parent = nullptr) : QStyledItemDelegate(parent) {}
};

} // namespace LumGUI

#pragma once
#include <QList>
#include <QStringList>
#include <QIdentityProxyModel>

class QTableView;

namespace quillet {

// One column of a read-only grid: its caption, the field it shows, the field's display format
// (see report::formatValue; empty shows the value as stored) and its designed width in twips.
struct GridColumn {
    const char *caption;
    const char *field;
    const char *format;
    int twips;
};

// A read-only grid: whole rows selected, no editing, rows of one height, so a list of the whole
// plant scrolls without measuring its rows.
void setupGrid(QTableView *grid, const QString &name);

// What a grid shows of a model of query rows: the fields of its columns with their captions and
// in their display formats; numbers stand right.
class GridModel : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    // `fields`: the source's field names in its column order.
    void setColumns(const QStringList &fields, const QList<GridColumn> &columns);

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QList<QString> m_formats;  // by source column
    QList<QString> m_captions; // by source column; empty: the field's name
};

// Shows `model`'s source in `grid` by `columns`: the model takes the captions and formats, the
// grid shows those fields in their order and hides every other one, each column as wide as its
// design asks, and at least as wide as its caption and the values in view.
void showColumns(QTableView *grid, GridModel *model, const QStringList &fields, const QList<GridColumn> &columns);

} // namespace quillet

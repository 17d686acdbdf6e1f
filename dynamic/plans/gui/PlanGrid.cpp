/*
 * Builds the read-only grids of the month windows. PlanRowsModel turns each PlanGridRow's cells
 * into display text, using a column list, and the free functions build a QTableView over a model,
 * give it the shared row-grid look and colour it by whether its month may change. Rows go in
 * either all at once (setRows) or as keys with a reader (setKeys). Both calls reset the model, so
 * attached views read everything again.
 */
#include "plans/gui/PlanGrid.h"

#include "gui/GridColumns.h"
#include "core/DateMath.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTableView>

namespace tarvel {

// The columns are held only as a span, so the array behind them must outlive the model. The store
// keys each row by its mainId.
PlanRowsModel::PlanRowsModel(std::span<const GridColumn> columns, QObject *parent)
    : QAbstractTableModel(parent), m_columns(columns), m_rows([](const PlanGridRow &r) { return qint64(r.mainId); })
{
}

void PlanRowsModel::setRows(PlanGridRows rows)
{
    beginResetModel();
    m_rows.setRows(std::move(rows));
    endResetModel();
}

void PlanRowsModel::setKeys(QList<qint64> keys, qorva::KeyedRows<PlanGridRow>::ReadRows read)
{
    beginResetModel();
    m_rows.setKeys(std::move(keys), std::move(read));
    endResetModel();
}

int PlanRowsModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : m_rows.size(); }

int PlanRowsModel::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(m_columns.size()); }

QVariant PlanRowsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || role != Qt::DisplayRole)
        return {};
    // When there is no row, or the column lies beyond the row's cells, the value is a null variant
    // and the cell shows an empty string.
    const PlanGridRow *row = m_rows.row(index.row());
    const QVariant v = row ? row->cells.value(index.column()) : QVariant();
    if (v.isNull())
        return QString();
    // In date columns a value that parses is shown as an ISO date, and one that does not parse is
    // shown unchanged rather than blanked.
    if (m_columns[index.column()].date) {
        const QDate d = qorva::parseDate(v.toString());
        return d.isValid() ? qorva::toIsoDate(d) : v.toString();
    }
    return v.toString();
}

QVariant PlanRowsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    // Row headers count from one, so section 0 shows 1.
    if (orientation == Qt::Vertical)
        return section + 1;
    // A section past the column list gets an empty caption rather than an out-of-range read.
    return section < int(m_columns.size()) ? m_columns[section].caption.toString() : QString();
}

QTableView *makeRowsGrid(QWidget *parent, QAbstractItemModel *model)
{
    auto *grid = new QTableView(parent);
    grid->setObjectName(QStringLiteral("DataGrid1"));
    grid->setModel(model);
    setUpRowGrid(grid);
    return grid;
}

void setUpRowGrid(QTableView *grid)
{
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->verticalHeader()->setDefaultSectionSize(22);
    grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid->horizontalHeader()->setStretchLastSection(true);
    grid->horizontalHeader()->setHighlightSections(false);
    grid->setWordWrap(false);
}

QTableView *makePlanGrid(QWidget *parent, PlanRowsModel *model)
{
    QTableView *grid = makeRowsGrid(parent, model);
    qorva::gui::fitColumnsToContents(grid);
    return grid;
}

void setGridChangeable(QTableView *grid, bool changeable)
{
    QPalette p = grid->palette();
    // The colour comes from the top-level window's palette, not the grid's own, so repeated calls
    // switch cleanly between the window's base colour and its button face.
    p.setColor(QPalette::Base, grid->window()->palette().color(changeable ? QPalette::Base : QPalette::Button));
    grid->setPalette(p);
}

void enableMonthCommands(std::initializer_list<QPushButton *> buttons, QTableView *grid, bool on)
{
    for (QPushButton *b : buttons)
        b->setEnabled(on);
    setGridChangeable(grid, on);
}

} // namespace tarvel

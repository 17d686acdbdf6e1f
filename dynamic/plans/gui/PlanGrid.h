#pragma once
#include "core/KeyedRows.h"
#include "shared/GridRows.h"
#include "plans/core/PlanRows.h"

#include <QAbstractTableModel>
#include <QList>

#include <initializer_list>
#include <span>

class QPushButton;
class QTableView;

namespace tarvel {

// The rows of a plan, execution or forecast grid (DataGrid1), one column per GridColumn, dates as
// "yyyy-MM-dd": one machine's rows read completely, or a whole month read by key a page at a
// time. For viewing only.
class PlanRowsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit PlanRowsModel(std::span<const GridColumn> columns, QObject *parent = nullptr);

    void setRows(PlanGridRows rows);
    void setKeys(QList<qint64> keys, qorva::KeyedRows<PlanGridRow>::ReadRows read);
    const qorva::KeyedRows<PlanGridRow> &rows() const { return m_rows; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    std::span<const GridColumn> m_columns;
    qorva::KeyedRows<PlanGridRow> m_rows;
};

// DataGrid1 over `model`: whole rows selected one at a time, nothing edited.
QTableView *makeRowsGrid(QWidget *parent, QAbstractItemModel *model);
// The same over a month's rows, its columns fitted to their contents at each reading.
QTableView *makePlanGrid(QWidget *parent, PlanRowsModel *model);
// The look every read-only row grid of the month windows shares: whole rows chosen one at a time,
// nothing edited in place, fixed row heights, the last column stretched, no word wrap.
void setUpRowGrid(QTableView *grid);
// The grid of the newest month on the window colour, that of an older one on the button face.
void setGridChangeable(QTableView *grid, bool changeable);
// The commands that change a month, `buttons`, on or off, and its grid's colour with them.
void enableMonthCommands(std::initializer_list<QPushButton *> buttons, QTableView *grid, bool on);

} // namespace tarvel

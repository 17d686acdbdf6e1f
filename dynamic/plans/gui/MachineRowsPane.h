#pragma once
#include "plans/core/PlanRows.h"

#include <QString>

#include <span>

class QLabel;
class QTableView;
class QWidget;

namespace tarvel {

class PlanRowsModel;

// What the plan, execution and forecast windows show beside their machine list: the model,
// pattern and department of the current machine and the grid of its rows (DataGrid1), read
// from one kind's rows. One machine's rows are read completely; a whole month is read by key, a
// page at a time as it is shown. A failed read is shown in a box on the window.
class MachineRowsPane {
public:
    MachineRowsPane(QWidget *window, const RowSource &source, std::span<const GridColumn> columns);

    QTableView *grid() const { return m_grid; }
    int rowCount() const;
    qint32 machine() const { return m_machine; } // the machine shown; -1 for none
    // The labels of the machine (a window with tabs gives those of the current tab).
    void setLabels(QLabel *model, QLabel *pattern, QLabel *department);

    // The machines with rows in `plan` (in `status` when given), read under the busy pointer.
    MachineRows readMachines(qint32 plan, const QString &status = {}) const;
    // Shows machine `machine` of `plan` (-1: none): its labels and its rows (in `status` when
    // given), the first row current.
    void show(qint32 plan, qint32 machine, const QString &status = {});
    // Shows every row of `plan` (in `status` when given) whatever its machine, in the source's
    // order, the first row current; the labels stay as they are. A window without a machine list.
    void showAll(qint32 plan, const QString &status = {});
    // Reads the rows shown again; the current row stays where it was, or goes to the row of
    // `mainId` when that is given and still shown. Returns the number of rows.
    int requery(qint32 mainId = -1);

    // The grid's current row: its key, point number and status; -1 / empty when none.
    qint32 currentKey() const;
    QString currentPoint() const;
    QString currentStatus() const;
    // The point number of row `row`; empty for none.
    QString pointAt(int row) const;
    // The text of the current row's cell under the column `expr` (GridColumn::expr, e.g.
    // "BASEDATA.EQUIPMENTNO": the machine's number as the grid shows it); empty for none.
    QString currentCell(QStringView expr) const;
    // The first row with point number `point`; -1 for none.
    int rowOfPoint(const QString &point) const;

private:
    QWidget *m_window;
    RowSource m_source;
    std::span<const GridColumn> m_columns;
    PlanRowsModel *m_model;
    QTableView *m_grid;
    QLabel *m_labels[3] = {};
    qint32 m_plan = -1;
    qint32 m_machine = -1;
    bool m_all = false; // the whole plan, not one machine
    QString m_status;
};

} // namespace tarvel

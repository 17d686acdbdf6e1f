/*
 * Shows one plan's rows in the grid, either one machine's or the whole plan's, according to the
 * state set by show or showAll. Those two calls record the plan, the machine, the whole-plan flag
 * and the status, then call requery. requery reads the rows according to that state, whatever has
 * changed since. Read errors appear as a warning box on m_window.
 */
#include "plans/gui/MachineRowsPane.h"

#include "gui/BusyCursor.h"
#include "gui/MessageBox.h"
#include "plans/gui/PlanGrid.h"
#include "shell/Submain.h"

#include <QLabel>
#include <QTableView>

using namespace qorva;

namespace tarvel {

MachineRowsPane::MachineRowsPane(QWidget *window, const RowSource &source, std::span<const GridColumn> columns)
    : m_window(window), m_source(source), m_columns(columns), m_model(new PlanRowsModel(columns, window)),
      m_grid(makePlanGrid(window, m_model))
{
}

int MachineRowsPane::rowCount() const { return m_model->rows().size(); }

void MachineRowsPane::setLabels(QLabel *model, QLabel *pattern, QLabel *department)
{
    m_labels[0] = model;
    m_labels[1] = pattern;
    m_labels[2] = department;
}

MachineRows MachineRowsPane::readMachines(qint32 plan, const QString &status) const
{
    DbError err;
    MachineRows machines;
    {
        BusyCursor busy;
        // The status column is passed only when a status is given; an empty status reads rows in
        // any status.
        machines = readPlanMachines(shared_connection(), m_source.rows, plan, status.isEmpty() ? QStringView() : m_source.status,
                                    status, &err);
    }
    if (err)
        msg::warning(m_window, err.text);
    return machines;
}

void MachineRowsPane::show(qint32 plan, qint32 machine, const QString &status)
{
    m_plan = plan;
    m_machine = machine;
    m_all = false;
    m_status = status;
    DbError err;
    const MachineLabels labels = readMachineLabels(shared_connection(), m_source.rows, machine, &err);
    // The labels are set even when the read fails. On failure the method returns before requery,
    // so the grid keeps its old rows.
    const QString texts[] = {labels.model, labels.pattern, labels.department};
    // A label that was never given (null) is skipped.
    for (int i = 0; i < 3; ++i) {
        if (m_labels[i])
            m_labels[i]->setText(texts[i]);
    }
    if (err) {
        msg::warning(m_window, err.text);
        return;
    }
    requery();
    setCurrentGridRow(m_grid, 0);
}

void MachineRowsPane::showAll(qint32 plan, const QString &status)
{
    m_plan = plan;
    m_machine = -1;
    m_all = true;
    m_status = status;
    requery();
    setCurrentGridRow(m_grid, 0);
}

int MachineRowsPane::requery(qint32 mainId)
{
    // The current row is taken before the read, so the same position can be kept afterwards.
    const int row = currentGridRow(m_grid);
    DbError err;
    if (m_all) {
        // A whole plan can hold every machine of the plant: its keys now, its rows as shown.
        QList<qint64> keys = readMonthKeys(shared_connection(), m_source, m_plan, m_status, &err);
        // Only the keys are read now. The lambda holds copies of the source and columns and later
        // reads each page's rows by key over the shared connection.
        m_model->setKeys(std::move(keys), [source = m_source, columns = m_columns](const QList<qint64> &page, DbError *e) {
            return readMonthRowsByKey(shared_connection(), source, columns, page, e);
        });
    } else {
        m_model->setRows(readPlanRows(shared_connection(), m_source, m_columns, m_plan, m_machine, m_status, &err));
    }
    if (err)
        msg::warning(m_window, err.text);
    const int found = mainId >= 0 ? m_model->rows().rowOf(mainId) : -1;
    // Without a found mainId, the old row is clamped into range. For example, row 5 with 3 rows
    // gives 2, row -1 gives 0, and an empty grid gives min(0, -1) = -1.
    setCurrentGridRow(m_grid, found >= 0 ? found : std::min(std::max(row, 0), rowCount() - 1));
    return rowCount();
}

qint32 MachineRowsPane::currentKey() const
{
    const int row = currentGridRow(m_grid);
    return row >= 0 ? qint32(m_model->rows().keyAt(row)) : -1;
}

QString MachineRowsPane::pointAt(int row) const
{
    const PlanGridRow *r = m_model->rows().row(row);
    return r ? r->point : QString();
}

QString MachineRowsPane::currentCell(QStringView expr) const
{
    const PlanGridRow *r = m_model->rows().row(currentGridRow(m_grid));
    if (!r)
        return {};
    // The first column whose expr matches gives the cell; a row with fewer cells yields an empty
    // text.
    for (int c = 0; c < int(m_columns.size()); ++c) {
        if (m_columns[c].expr == expr)
            return r->cells.value(c).toString();
    }
    return {};
}

int MachineRowsPane::rowOfPoint(const QString &point) const
{
    // One machine's rows are all in the model, so they are searched directly. A whole-plan grid is
    // paged, so the database is asked for the point's key and the model gives that key's row.
    if (!m_all) {
        for (int i = 0; i < rowCount(); ++i) {
            if (pointAt(i) == point)
                return i;
        }
        return -1;
    }
    DbError err;
    const qint32 key = readMonthKeyOfPoint(shared_connection(), m_source, m_plan, m_status, point, &err);
    if (err)
        msg::warning(m_window, err.text);
    return key < 0 ? -1 : m_model->rows().rowOf(key);
}

QString MachineRowsPane::currentPoint() const { return pointAt(currentGridRow(m_grid)); }

QString MachineRowsPane::currentStatus() const
{
    const PlanGridRow *r = m_model->rows().row(currentGridRow(m_grid));
    return r ? r->status : QString();
}

} // namespace tarvel

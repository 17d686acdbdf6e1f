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

const PlanRows &MachineRowsPane::rows() const { return m_model->rows(); }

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
    const QString texts[] = {labels.model, labels.pattern, labels.department};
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
    const int row = currentGridRow(m_grid);
    DbError err;
    if (m_all) {
        BusyCursor busy; // a whole plan can hold every machine of the plant
        m_model->setRows(readMonthRows(shared_connection(), m_source, m_columns, m_plan, m_status, &err));
    } else {
        m_model->setRows(readPlanRows(shared_connection(), m_source, m_columns, m_plan, m_machine, m_status, &err));
    }
    if (err)
        msg::warning(m_window, err.text);
    const int found = mainId >= 0 ? rows().rowOfKey(mainId) : -1;
    setCurrentGridRow(m_grid, found >= 0 ? found : std::min(std::max(row, 0), rows().size() - 1));
    return rows().size();
}

qint32 MachineRowsPane::currentKey() const
{
    const int row = currentGridRow(m_grid);
    return row >= 0 ? rows().mainIds.at(row) : -1;
}

QString MachineRowsPane::currentPoint() const
{
    const int row = currentGridRow(m_grid);
    return row >= 0 ? rows().points.at(row) : QString();
}

QString MachineRowsPane::currentStatus() const
{
    const int row = currentGridRow(m_grid);
    return row >= 0 ? rows().statuses.at(row) : QString();
}

} // namespace tarvel

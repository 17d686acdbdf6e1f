#pragma once
#include "openers/PlanWindows.h"
#include "plans/gui/PlanViews.h"
#include "report/Report.h"

#include <QDialog>

#include <memory>

class QComboBox;
class QLabel;
class QPushButton;
class QTableView;

namespace tarvel {

class PlainMachineList;
class MachineRowsPane;

// The forecast window of a kind with points (Form_djjh_yc, Form_ztjcjh_yc): the kind's forecasts,
// newest first, in Combo1; the machines of the chosen forecast in List1 with their count; the
// rows of the current machine in DataGrid1. New forecasts come from the forecast generator; any
// forecast can be deleted whole and printed as a banded report with its period and the day it
// was made.
class ForecastForm : public QDialog, public PlanNumberHolder, public PlanListWindow {
    Q_OBJECT
public:
    ForecastForm(const ForecastView &view, QWidget *owner);
    ~ForecastForm() override;

    const ForecastKind &kind() const { return *m_kind; }

    qint32 il_sbnm = -1;
    bool ib_listselect = true;

    QComboBox *monthList() override { return Combo1; }
    void Combo1_Click() override;
    void List1_Click();
    void retrieve_jhsb();
    void retrieve_sbmx(qint32 machine);

    void Command_add_Click();
    void Command_del_Click();
    void Command_printset_Click();
    void Command_print_Click();
    // The report "打  印" shows: the chosen forecast's header and rows read through the data command.
    qorva::report::Report printReport(qorva::DbError *err) const;

private:
    void build();
    void enableForecastCommands(bool on);
    // No forecast chosen: the list, the grid and the count empty.
    void showNoForecast();

    const ForecastView &m_view;
    const ForecastKind *m_kind;
    QComboBox *Combo1 = nullptr;
    QPushButton *Command_add = nullptr;
    QPushButton *Command_del = nullptr;
    QLabel *Label_count = nullptr;
    PlainMachineList *List1 = nullptr;
    QLabel *Label_sbxh = nullptr;
    QLabel *Label_sbgg = nullptr;
    QLabel *Label_sybm = nullptr;
    std::unique_ptr<MachineRowsPane> m_pane; // the labels and DataGrid1
    QTableView *DataGrid1 = nullptr;
    QPushButton *Command_printset = nullptr;
    QPushButton *Command_print = nullptr;
    QPushButton *Command1 = nullptr;
};

} // namespace tarvel

#pragma once
#include "lubrication/core/OilUse.h"
#include "openers/PlanWindows.h"

#include "report/Report.h"

#include <QDialog>
#include <QStringView>

class QComboBox;
class QLabel;
class QPushButton;
class QTableView;

namespace tarvel {

class FormattedRowsModel;

// What an oil-use view shows: the planned use of a monthly plan (Form_rhjh_yy), its actual use
// (Form_rhjh_yysj) or the use an oil-use forecast foresees (Form_rhjh_yyyc).
struct OilUseView {
    OilUseSource source;
    QStringView formName;
    QStringView caption;
    QStringView chooserLabel;    // "润滑计划：" before Combo1; the forecasts have their frame instead
    QStringView quantityCaption; // the grid's quantity and cost columns
    QStringView costCaption;
    QStringView detailCaption;   // Command_mx
    QStringView countBefore;     // "本次计划共使用" [count] "种润滑油"
    QStringView detailTag;       // the caller tag of the detail window
    // The print through dr_rhjh_jhyy; an empty title: no print.
    QStringView printTitle;
    QStringView printQuantity, printPrice, printCost;
};

const OilUseView &oilUseView(OilUseSource source);

// An oil-use view: the plans (or the oil-use forecasts, which this window also makes and
// deletes) in Combo1, newest first; for the chosen one a line per lubricant and price with the
// summed quantity and its cost, the number of lubricants and the total cost. "具体..." opens the
// rows behind the current line (Form_rhjh_yymx); the plan views print the lines.
class OilUseForm : public QDialog, public PlanNumberHolder, public PlanListWindow {
    Q_OBJECT
public:
    OilUseForm(const OilUseView &view, QWidget *owner);

    const OilUseView &view() const { return m_view; }
    QComboBox *monthList() override { return Combo1; }
    void Combo1_Click() override;
    // The grid's current line; null when the grid shows none.
    const OilUseLine *currentLine() const;
    const QList<OilUseLine> &lines() const { return m_lines; }

    void Command_add_Click(); // a new oil-use forecast
    void Command_del_Click(); // delete the chosen forecast
    void Command_mx_Click();  // the rows behind the current line
    void Command_print_Click();
    // The print of the lines shown (dr_rhjh_jhyy), its rows read through the data command.
    qorva::report::Report printReport(qorva::DbError *err) const;

private:
    void build();
    void refresh();

    const OilUseView &m_view;
    QList<OilUseLine> m_lines;
    QComboBox *Combo1 = nullptr;
    QPushButton *Command_add = nullptr;
    QPushButton *Command_del = nullptr;
    QPushButton *Command_print = nullptr;
    QPushButton *Command_mx = nullptr;
    QPushButton *Command_exit = nullptr;
    FormattedRowsModel *m_model = nullptr;
    QTableView *DataGrid1 = nullptr;
    QLabel *Label_count = nullptr;
    QLabel *Label_total = nullptr;
};

} // namespace tarvel

/*
 * Builds the forecast window and keeps its state in il_id (the chosen forecast), il_dates (that
 * entry's dates) and il_sbnm (the current machine). Picking an entry in Combo1 sets il_id and
 * il_dates, then retrieve_jhsb fills List1 or, for a view without a machine list, shows every row
 * of the forecast; a change of List1's current row sets il_sbnm and asks the rows pane for that
 * machine's rows. Delete and both print commands are enabled only while a forecast is chosen, and
 * showNoForecast resets all three members together. Printing reads the forecast's header dates and
 * its rows into a report built by forecastReport.
 */
#include "plans/gui/ForecastForm.h"

#include "core/Database.h"
#include "core/DateMath.h"
#include "gui/BusyCursor.h"
#include "gui/MessageBox.h"
#include "gui/Printing.h"
#include "plans/core/MonthList.h"
#include "plans/core/PointPlan.h"
#include "plans/gui/ForecastReport.h"
#include "plans/gui/MachineEntries.h"
#include "plans/gui/MachineRowsPane.h"
#include "plans/gui/PlanDialogs.h"
#include "plans/gui/PlanGrid.h"
#include "plans/gui/PlanLists.h"
#include "plans/gui/WindowParts.h"
#include "report/PrintJob.h"
#include "report/Render.h"
#include "reports/DataEnvironment1.h"
#include "reports/ReportPrinter.h"
#include "shell/Submain.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableView>
#include <QVBoxLayout>

using namespace qorva;

namespace tarvel {

ForecastForm::ForecastForm(const ForecastView &view, QWidget *owner)
    : QDialog(owner, kWindowFlags), PlanNumberHolder(0), m_view(view), m_kind(forecastKindOfTag(view.tag))
{
    Q_ASSERT(m_kind);
    setObjectName(view.formName.toString());
    setWindowTitle(view.caption.toString());
    build();

    // No forecast is chosen until an entry of Combo1 is picked, so il_id starts at 0.
    il_id = 0;

    il_dates.clear();
    ib_listselect = true;
    // The delete and print commands stay off until Combo1_Click; Command_add is never disabled.
    enableForecastCommands(false);
    DbError err;
    // A failed read is reported, but whatever list came back is still shown.
    const QList<PlanListEntry> forecasts = readForecastList(shared_connection(), kind(), &err);
    if (err)
        msg::warning(this, err.text);
    showNewest(this, forecasts);
}

ForecastForm::~ForecastForm() = default;

void ForecastForm::build()
{
    QGroupBox *frame = namedFrame(this, "Frame_yc", QStringLiteral("预测性计划"));
    auto *grid = new QGridLayout(frame);
    const char *heads[] = {"起始时间", "结束时间", "预测生成时间"};
    for (int i = 0; i < 3; ++i)
        grid->addWidget(new QLabel(QString::fromUtf8(heads[i]), frame), 0, i);
    Combo1 = new QComboBox(frame);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setMinimumWidth(420);
    Command_add = namedButton(frame, "Command_add", "添  加");
    Command_del = namedButton(frame, "Command_del", "删  除");
    grid->addWidget(Combo1, 1, 0, 1, 3);
    grid->addWidget(Command_add, 1, 3);
    grid->addWidget(Command_del, 1, 4);

    Label_count = namedLabel(this, "Label_count");
    List1 = new PlainMachineList(this);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setMinimumWidth(300);
    QGroupBox *machines = namedFrame(this, "Frame_sb", QStringLiteral("设备列表"));
    (new QVBoxLayout(machines))->addWidget(List1);

    Label_sbxh = namedLabel(this, "Label_sbxh");
    Label_sbgg = namedLabel(this, "Label_sbgg");
    Label_sybm = namedLabel(this, "Label_sybm");
    // The pane reads the kind's row table for the view's point, with the view's join and order,
    // and shows the view's columns in DataGrid1.
    m_pane = std::make_unique<MachineRowsPane>(this, RowSource{kind().rows, m_view.point, {}, m_view.join, m_view.order},
                                               m_view.columns);
    m_pane->setLabels(Label_sbxh, Label_sbgg, Label_sybm);
    DataGrid1 = m_pane->grid();
    Command_printset = namedButton(this, "Command_printset", "打印设置");
    Command_print = namedButton(this, "Command_print", "打  印");
    Command1 = namedButton(this, "Command1", "关  闭");

    QHBoxLayout *count = countLine(this, QStringLiteral("本次预测计划中共有"), Label_count, QStringLiteral("台设备"));
    auto *right = new QVBoxLayout;
    auto *body = new QHBoxLayout;
    if (m_view.noMachineList) {
        // The rows of the whole forecast under their count; the list and the labels stay unused.
        for (QWidget *unused : {static_cast<QWidget *>(machines), static_cast<QWidget *>(Label_sbxh),
                                static_cast<QWidget *>(Label_sbgg), static_cast<QWidget *>(Label_sybm)})
            unused->hide();
        right->addLayout(count);
    } else {
        auto *left = new QVBoxLayout;
        left->addLayout(count);
        left->addWidget(machines, 1);
        body->addLayout(left);
        right->addLayout(machineLabelsRow(this, Label_sbxh, Label_sbgg, Label_sybm));
    }
    // The grid, the print buttons and "关  闭" are placed the same way in both layouts.
    right->addWidget(DataGrid1, 1);
    right->addLayout(buttonRow({Command_printset, Command_print, Command1}));
    body->addLayout(right, 1);
    auto *layout = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    top->addWidget(frame);
    top->addStretch();
    layout->addLayout(top);
    layout->addLayout(body, 1);
    resize(1000, 620);

    // activated fires only on a user's choice, so filling Combo1 from code does not read a
    // forecast by itself.
    connect(Combo1, &QComboBox::activated, this, &ForecastForm::Combo1_Click);
    connect(List1, &PlainMachineList::currentRowChanged, this, &ForecastForm::List1_Click);
    connect(Command_add, &QPushButton::clicked, this, &ForecastForm::Command_add_Click);
    connect(Command_del, &QPushButton::clicked, this, &ForecastForm::Command_del_Click);
    connect(Command_printset, &QPushButton::clicked, this, &ForecastForm::Command_printset_Click);
    connect(Command_print, &QPushButton::clicked, this, &ForecastForm::Command_print_Click);
    connect(Command1, &QPushButton::clicked, this, &QDialog::accept);
}

void ForecastForm::enableForecastCommands(bool on)
{
    for (QPushButton *b : {Command_del, Command_print, Command_printset})
        b->setEnabled(on);
}

void ForecastForm::Combo1_Click()
{
    // An empty text means no entry is chosen; il_id and the grid are left as they were.
    if (Combo1->currentText().isEmpty())
        return;
    // The item data is the forecast number; printReport binds it as jhbh.
    il_id = Combo1->currentData().toInt();
    il_dates = chosenHeaderDates(Combo1);
    retrieve_jhsb();
    enableForecastCommands(true);
}

void ForecastForm::retrieve_jhsb()
{
    // Without a machine list the count shows the pane's row count, not a number of machines.
    if (m_view.noMachineList) {
        m_pane->showAll(il_id);
        Label_count->setText(QString::number(m_pane->rowCount()));
        return;
    }
    const MachineRows machines = m_pane->readMachines(il_id);
    refillMachines(List1, machines);
    Label_count->setText(QString::number(machines.size()));
    // No machines: the grid is cleared by asking for machine -1, so stale rows of the previous
    // forecast do not stay.
    if (machines.isEmpty()) {
        il_sbnm = -1;
        retrieve_sbmx(-1);
        return;
    }
    // Picks the current or first machine and shows its rows.
    List1_Click();
}

void ForecastForm::List1_Click()
{
    // While ib_listselect is false, row changes in List1 read nothing.
    if (!ib_listselect)
        return;
    il_sbnm = currentOrFirstKey(List1);
    retrieve_sbmx(il_sbnm);
}

void ForecastForm::retrieve_sbmx(qint32 machine) { m_pane->show(il_id, machine); }

void ForecastForm::Command_add_Click()
{
    // The generator reads the caller tag to find the forecast kind and this window as its opener,
    // so it must be set before the dialog opens.
    caller_tag() = m_view.tag.toString();
    showForecastGenerator(this);
}

void ForecastForm::Command_del_Click()
{
    // The question defaults to No, so pressing Enter deletes nothing.
    if (!msg::askYesNo(this, m_view.askDelete.toString(), msg::kTitleInfo, QMessageBox::No))
        return;
    // The delete is given the dates Combo1 shows for the entry along with the forecast number.
    if (const DbError err = deleteForecast(shared_connection(), kind(), il_id, chosenHeaderDates(Combo1))) {
        msg::warning(this, err.text);
        if (err.isRowGone()) {
            // Deleted, or made again under its number, by another program: the list shows what
            // the file holds.
            DbError readError;
            const QList<PlanListEntry> forecasts = readForecastList(shared_connection(), kind(), &readError);
            if (readError)
                msg::warning(this, readError.text);
            showNewest(this, forecasts);
            // With no entry left, the window goes back to showing no forecast.
            if (Combo1->count() == 0)
                showNoForecast();
        }
        return;
    }
    // After a successful delete no other entry is chosen; the window shows no forecast until one
    // is picked.
    removeChosenEntry(Combo1);
    showNoForecast();
}

void ForecastForm::showNoForecast()
{
    il_id = 0;
    il_dates.clear();
    il_sbnm = -1;
    refillMachines(List1, {});
    retrieve_sbmx(-1);
    Label_count->clear();
    enableForecastCommands(false);
}

void ForecastForm::Command_printset_Click() { printing::printerSetup(reportPrinter(), this, QStringLiteral("打印机设置")); }

qorva::report::Report ForecastForm::printReport(DbError *err) const
{
    const QSqlDatabase db = shared_connection();
    // A missing header row leaves all three dates null, and the report prints with empty dates.
    QSqlQuery header = sql::run(db, QStringLiteral("SELECT jhsj,qssj,jssj FROM %1 WHERE jhbh=?").arg(kind().header),
                                {il_id}, err);
    QDate made, start, end;
    if (header.next()) {
        made = parseDate(header.value(0).toString());
        start = parseDate(header.value(1).toString());
        end = parseDate(header.value(2).toString());
    }
    // Finishing the header query releases it before the data environment runs its own statement on
    // the same connection.
    header.finish();
    qorva::report::Report doc = forecastReport(m_view, made, start, end);
    // A header error returns the report without rows and skips the row query.
    if (err && *err)
        return doc;
    // The recordset of the command, opened with the statement on the kind's rows and closed
    // once its rows are in the report.
    DataEnvironment1 env(db);
    const QString command = m_view.command.toString();
    // The view's statement gets the kind's row table in place of %1 and the forecast number bound
    // to its parameter.
    const DbError e = env.open(command, m_view.statement.arg(kind().rows), {il_id});
    // The result of the row query replaces the header result, which was already known to be free
    // of errors here.
    if (err)
        *err = e;
    doc.rows = env.recordset(command);
    env.close(command);
    return doc;
}

void ForecastForm::Command_print_Click()
{
    DbError err;
    qorva::report::Report doc;
    {
        // The busy cursor and the progress indicator are scoped to the reading, so they are gone
        // before a warning or the preview appears.
        BusyCursor busy;
        const qorva::report::ReadingProgress reading(this);
        doc = printReport(&err);
    }
    if (err) {
        msg::warning(this, err.text);
        return;
    }
    // The preview uses the report printer, so settings made through "打印设置" apply to it.
    qorva::report::preview(doc, this, doc.name, &reportPrinter());
}

} // namespace tarvel

/*
 * Implements the oil-use window shared by the planned, actual and forecast views, each one a row
 * of kViews picked by its source. The constructor builds the widgets and then loads Combo1 with
 * either the lubrication month plans or the oil-use forecasts. Choosing an entry fills the oil-use
 * data for that plan; refresh then reads the lines and the total back into the grid and the
 * footer. currentLine lets the detail window read the selected line, and printing reads the same
 * lines again through a data command. The forecast view adds generate and delete buttons and has
 * no print button.
 */
#include "lubrication/gui/OilUseForm.h"

#include "gui/Modal.h"
#include "lubrication/gui/Form_rhjh_yymx.h"
#include "lubrication/gui/OilUseReport.h"
#include "lubrication/gui/RowsGrid.h"
#include "plans/core/MonthList.h"
#include "plans/gui/PlanDialogs.h"
#include "plans/gui/PlanLists.h"
#include "plans/gui/WindowParts.h"
#include "reports/DataEnvironment1.h"
#include "reports/ReportPrinter.h"
#include "shared/GridRows.h"
#include "shell/Submain.h"

#include "gui/BusyCursor.h"
#include "gui/MessageBox.h"
#include "report/Format.h"
#include "report/Render.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace qorva;

namespace tarvel {

namespace {

// oilUseView indexes this array by int(source), so the row order must match the numeric values of
// OilUseSource. The forecast row leaves the chooser label and all print fields empty.
constexpr OilUseView kViews[] = {
    {OilUseSource::Planned, u"Form_rhjh_yy", u"设备润滑用油计划", u"润滑计划：", u"计划用量", u"计划总价", u"具体计划情况",
     u"本次计划共使用", u"form_rhjh_yy", u"润滑用油计划", u"计划用量", u"计划单价", u"计划总价"},
    {OilUseSource::Actual, u"Form_rhjh_yysj", u"设备润滑实际用油", u"润滑实施：", u"用油量", u"总价", u"具体使用情况",
     u"本次实施共使用", u"form_rhjh_yysj", u"润滑实际用油", u"实际用量", u"单  价", u"总  价"},
    {OilUseSource::Foreseen, u"Form_rhjh_yyyc", u"预测性用油计划", u"", u"计划用量", u"计划总价", u"具体用油情况",
     u"本次计划共使用", u"form_rhjh_yyyc", u"", u"", u"", u""},
};

// This one tag serves three purposes: it selects the forecast kind for the list, it is the caller
// tag of the generator, and it is the forecast view's detail tag.
constexpr QStringView kForecastTag = u"form_rhjh_yyyc";
// A money format in number-format syntax: a yen sign in quotes, thousands separators and two
// decimals. It is shared by the grid and the total label.
const QString kMoney = QStringLiteral("\"￥\"#,##0.00");

bool isForecast(const OilUseView &view) { return view.source == OilUseSource::Foreseen; }

} // namespace

const OilUseView &oilUseView(OilUseSource source) { return kViews[int(source)]; }

OilUseForm::OilUseForm(const OilUseView &view, QWidget *owner)
    : QDialog(owner, kWindowFlags), PlanNumberHolder(0), m_view(view)
{
    setObjectName(view.formName.toString());
    setWindowTitle(view.caption.toString());
    build();

    // No plan is chosen yet: the id is 0 and there are no dates until Combo1_Click sets them.
    il_id = 0;

    il_dates.clear();
    DbError err;
    const QList<PlanListEntry> entries = isForecast(view)
        ? readForecastList(shared_connection(), *forecastKindOfTag(kForecastTag), &err)
        : readMonthList(shared_connection(), careKind(Care::Rhjh), &err);
    if (err)
        msg::warning(this, err.text);
    // The forecast check also guards Command_print, which build creates only for plan views.
    // Forecast views keep their detail button even when the list is empty.
    if (!isForecast(view) && entries.isEmpty()) {
        Command_print->setEnabled(false);
        Command_mx->setEnabled(false);
    }
    showNewest(this, entries);
}

void OilUseForm::build()
{
    Combo1 = new QComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    auto *top = new QHBoxLayout;
    // In the forecast view, the chooser is framed under three column headings, with add and delete
    // beside it. Delete starts disabled and is enabled by the first choice.
    if (isForecast(m_view)) {
        QGroupBox *frame = namedFrame(this, "Frame_yc", QStringLiteral("预测性计划"));
        auto *grid = new QGridLayout(frame);
        const char *heads[] = {"起始时间", "结束时间", "预测生成时间"};
        for (int i = 0; i < 3; ++i)
            grid->addWidget(new QLabel(QString::fromUtf8(heads[i]), frame), 0, i);
        Combo1->setMinimumWidth(420);
        Command_add = namedButton(frame, "Command_add", "添  加");
        Command_del = namedButton(frame, "Command_del", "删  除");
        Command_del->setEnabled(false);
        grid->addWidget(Combo1, 1, 0, 1, 3);
        grid->addWidget(Command_add, 1, 3);
        grid->addWidget(Command_del, 1, 4);
        top->addWidget(frame);
        connect(Command_add, &QPushButton::clicked, this, &OilUseForm::Command_add_Click);
        connect(Command_del, &QPushButton::clicked, this, &OilUseForm::Command_del_Click);
    } else {
        Combo1->setMinimumWidth(160);
        top->addWidget(new QLabel(m_view.chooserLabel.toString(), this));
        top->addWidget(Combo1);
    }
    top->addStretch();

    // The grid has seven columns, and the quantity, price and cost columns get formats below,
    // which also right-align them in the model.
    m_model = new FormattedRowsModel({QStringLiteral("编号"), QStringLiteral("名称"), QStringLiteral("牌号"),
                                      QStringLiteral("计量单位"), m_view.quantityCaption.toString(),
                                      QStringLiteral("计划单价"), m_view.costCaption.toString()},
                                     this);
    m_model->setFormat(4, QStringLiteral("0.00"));
    m_model->setFormat(5, kMoney);
    m_model->setFormat(6, kMoney);
    DataGrid1 = makeRowsGrid(this, m_model);
    DataGrid1->setColumnWidth(1, 160);
    DataGrid1->setColumnWidth(2, 120);

    Label_count = namedLabel(this, "Label_count");
    Label_total = namedLabel(this, "Label_total");
    auto *footer = new QHBoxLayout;
    footer->addWidget(new QLabel(m_view.countBefore.toString(), this));
    footer->addWidget(Label_count);
    footer->addWidget(new QLabel(QStringLiteral("种润滑油"), this));
    footer->addSpacing(40);
    footer->addWidget(new QLabel(QStringLiteral("总计费用："), this));
    footer->addWidget(Label_total);
    footer->addStretch();

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    // Only the plan views get a print button, so Command_print stays null in the forecast view.
    if (!isForecast(m_view)) {
        Command_print = namedButton(this, "Command_print", "打  印");
        buttons->addWidget(Command_print);
        connect(Command_print, &QPushButton::clicked, this, &OilUseForm::Command_print_Click);
    }
    Command_mx = new QPushButton(m_view.detailCaption.toString(), this);
    Command_mx->setObjectName(QStringLiteral("Command_mx"));
    Command_exit = namedButton(this, "Command_exit", "关  闭");
    buttons->addWidget(Command_mx);
    buttons->addWidget(Command_exit);
    connect(Command_mx, &QPushButton::clicked, this, &OilUseForm::Command_mx_Click);
    connect(Command_exit, &QPushButton::clicked, this, &QDialog::accept);
    // QComboBox::activated fires only when the user picks an entry, so filling the list in code
    // does not load any data.
    connect(Combo1, &QComboBox::activated, this, &OilUseForm::Combo1_Click);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(DataGrid1, 1);
    layout->addLayout(footer);
    layout->addLayout(buttons);
    resize(820, 520);
}

void OilUseForm::Combo1_Click()
{
    // An empty combo text means there is nothing to load.
    if (Combo1->currentText().isEmpty())
        return;
    // The id and the header dates are kept so that Command_del_Click can identify the forecast to
    // delete.
    il_id = Combo1->currentData().toInt();
    il_dates = chosenHeaderDates(Combo1);
    DbError err;
    {
        BusyCursor busy;
        // fillOilUse prepares the lines for this source and plan before refresh reads them back.
        // The busy cursor covers only the fill.
        err = fillOilUse(shared_connection(), m_view.source, il_id);
    }
    if (err) {
        msg::warning(this, err.text); // the view keeps what it showed
        return;
    }
    refresh();
    if (Command_del)
        Command_del->setEnabled(true);
}

void OilUseForm::refresh()
{
    DbError err;
    m_lines = readOilUseLines(shared_connection(), &err);
    // The total is read only if the lines were read without error, so a single failure gives a
    // single warning.
    const QVariant total = err ? QVariant() : readOilUseTotal(shared_connection(), &err);
    if (err)
        msg::warning(this, err.text);
    QList<QVariantList> rows;
    for (const OilUseLine &l : m_lines)
        rows << QVariantList{l.clbh, l.clmc, l.clph, l.dw, l.quantity, l.price, l.cost};
    m_model->setRows(rows);
    // The first line becomes current so the detail button has a line to show; -1 leaves no current
    // row when the list is empty.
    setCurrentGridRow(DataGrid1, m_lines.isEmpty() ? -1 : 0);
    Label_count->setText(QString::number(m_lines.size()));
    // Nothing priced: a total of nothing.
    Label_total->setText(report::formatValue(total.isNull() ? QVariant(0.0) : total, kMoney));
}

const OilUseLine *OilUseForm::currentLine() const
{
    const int row = currentGridRow(DataGrid1);
    // The returned pointer points into m_lines and stays valid only until the next refresh
    // replaces that list.
    return row >= 0 && row < m_lines.size() ? &m_lines.at(row) : nullptr;
}

void OilUseForm::Command_add_Click()
{
    // The tag is set just before the generator opens, so the generator sees the oil-use forecast
    // kind.
    caller_tag() = kForecastTag.toString();
    showForecastGenerator(this);
}

void OilUseForm::Command_del_Click()
{
    // The question defaults to No, so pressing Enter keeps the forecast.
    if (!msg::askYesNo(this, QStringLiteral("是否删除当前预测性润滑用油计划？"), msg::kTitleInfo, QMessageBox::No))
        return;
    // The forecast to delete is named by the text shown in the combo, its id and its header dates.
    if (const DbError err = deleteOilUseForecast(shared_connection(), {Combo1->currentText(), il_id, il_dates})) {
        msg::warning(this, err.text);
        // Only a row-gone error reloads the list. Any other error leaves the combo and the grid as
        // they were.
        if (err.isRowGone()) {
            // deleted meanwhile: the forecasts as the file holds them
            DbError e;
            const QList<PlanListEntry> entries = readForecastList(shared_connection(), *forecastKindOfTag(kForecastTag), &e);
            if (e)
                msg::warning(this, e.text);
            showNewest(this, entries);
            // If the reload leaves no forecasts, the choice is reset and the display refreshed,
            // and delete is disabled until a new pick.
            if (Combo1->count() == 0) {
                il_id = 0;
                il_dates.clear();
                refresh();
                Command_del->setEnabled(false);
            }
        }
        return;
    }
    // On success, the entry leaves the combo and the view drops back to no choice, so delete stays
    // disabled until the next pick.
    removeChosenEntry(Combo1);
    il_id = 0;
    il_dates.clear();
    refresh();
    Command_del->setEnabled(false);
}

void OilUseForm::Command_mx_Click()
{
    // Without lines there is no current line, and the detail window would have nothing to show.
    if (m_lines.isEmpty())
        return;
    // The detail window reads this tag in its constructor, both for its caption and to find this
    // window, so it must be set before the construction.
    caller_tag() = m_view.detailTag.toString();
    qorva::gui::Modal detail(new Form_rhjh_yymx(this));
    detail->exec();
}

report::Report OilUseForm::printReport(DbError *err) const
{
    report::Report doc = oilUseReport(m_view, Combo1->currentText());
    // The recordset of the command, opened with the lines' statement and closed once its rows
    // are in the report.
    DataEnvironment1 env(shared_connection());
    // An open error is handed to the caller, but the recordset is still read and the command
    // closed either way, so a report always comes back.
    const DbError e = env.open(doc.command, oilUseLinesSql(), {});
    if (err)
        *err = e;
    doc.rows = env.recordset(doc.command);
    env.close(doc.command);
    return doc;
}

void OilUseForm::Command_print_Click()
{
    DbError err;
    report::Report doc;
    {
        BusyCursor busy;
        doc = printReport(&err);
    }
    if (err) {
        msg::warning(this, err.text);
        return;
    }
    // The report title is also used as the name of the preview window.
    report::preview(doc, this, doc.name, &reportPrinter());
}

} // namespace tarvel

/*
 * Runs the yearly ledger print dialog. The constructor fills List1 with the ledger names, and each
 * change of ledger or year recounts the ledger's machines into Label_ts and resets the number
 * range to the smallest and largest number found. Printing checks the range through rangeRefusal,
 * asks for a department for the shop ledger through Form_whtz_print_bm, counts the rows, fills the
 * report table with progress, and only then builds and previews the report. m_valid and
 * m_rangeChanged carry what counting learned into printing, and is_bm and rs_bm are how the
 * department dialog talks back.
 */
#include "intactness/gui/Form_whtz_print.h"

#include "gui/Modal.h"
#include "intactness/core/LedgerStore.h"
#include "intactness/gui/Form_whtz_print_bm.h"
#include "intactness/gui/LedgerReport.h"
#include "intactness/gui/WorkProgress.h"
#include "plans/gui/WindowParts.h"
#include "reports/DataEnvironment1.h"
#include "reports/ReportPrinter.h"
#include "reports/core/NoticeQueries.h"

#include "core/Clock.h"
#include "gui/BusyCursor.h"
#include "gui/MessageBox.h"
#include "report/Render.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

using namespace qorva;

namespace tarvel {

namespace {

// Refusals and empty results use an information box with the operation title; database errors use
// msg::warning instead.
void notice(QWidget *parent, const QString &text) { msg::information(parent, text, msg::kTitleOperation); }

} // namespace

Form_whtz_print::Form_whtz_print(const QSqlDatabase &db, QWidget *owner) : QDialog(owner), m_db(db)
{
    setObjectName(QStringLiteral("Form_whtz_print"));
    setWindowTitle(QStringLiteral("完好台帐打印"));
    build();
    DbError err;
    const QStringList ledgers = ledgerNames(m_db, true, &err);
    // The warning does not stop the dialog: whatever ledgerNames returned is listed.
    if (err)
        msg::warning(this, err.text, msg::kTitleOperation);
    List1->addItems(ledgers);
    // Selecting the first row fires the currentRowChanged connection made in build, so the count
    // and range are filled as the dialog opens.
    if (List1->count() > 0)
        List1->setCurrentRow(0);
}

void Form_whtz_print::build()
{
    List1 = new QListWidget(this);
    List1->setObjectName(QStringLiteral("List1"));
    // Names run top to bottom and wrap into a new column when the height is used up; Adjust lays
    // them out again on resize.
    List1->setFlow(QListView::TopToBottom);
    List1->setWrapping(true);
    List1->setResizeMode(QListView::Adjust);
    List1->setMinimumHeight(120);

    const QDate today = Clock::today();
    Text_year = upDownBox(this, "Text_year", 1980, 2050, today.year());
    Text_month = upDownBox(this, "Text_month", 1, 12, today.month());
    // The month is shown but cannot be changed, and nothing here reads it: the ledger is counted
    // and printed by year only.
    Text_month->setEnabled(false);
    auto *when = new QHBoxLayout;
    when->addWidget(Text_year);
    when->addWidget(new QLabel(QStringLiteral("年"), this));
    when->addWidget(Text_month);
    when->addWidget(new QLabel(QStringLiteral("月"), this));
    when->addStretch();

    QGroupBox *choice = namedFrame(this, "Frame1", QStringLiteral("台帐选择"));
    auto *options = new QHBoxLayout(choice);
    auto *one = new QRadioButton(QStringLiteral("台帐(一)"), choice);
    one->setObjectName(QStringLiteral("Option1"));
    one->setChecked(true);
    auto *two = new QRadioButton(QStringLiteral("台帐(二)"), choice);
    two->setObjectName(QStringLiteral("Option2"));
    // Only 台帐(一) can be chosen, which matches report(), whose ledgerReport title always ends in
    // "(一)".
    two->setEnabled(false);
    options->addWidget(one);
    options->addWidget(two);

    auto *range = new QHBoxLayout;
    range->addWidget(new QLabel(QStringLiteral("设备编号："), this));
    for (int i = 0; i < 2; ++i) {
        m_range[i] = new QLineEdit(this);
        m_range[i]->setObjectName(QStringLiteral("Text1(%1)").arg(i));
        // textEdited fires only on the user's typing, not on setText, so the range that
        // countMachines fills does not count as changed.
        connect(m_range[i], &QLineEdit::textEdited, this, [this] { m_rangeChanged = true; });
        range->addWidget(m_range[i], 1);
        if (i == 0)
            range->addWidget(new QLabel(QStringLiteral("至"), this));
    }
    Label_ts = namedLabel(this, "Label_ts");
    Label_ts->setMinimumWidth(50);
    Label_ts->setAlignment(Qt::AlignCenter);
    QHBoxLayout *count = countLine(this, QStringLiteral("满足该台帐的设备共有"), Label_ts, QStringLiteral("台！"));

    m_progress = new WorkProgress(this, "Label_js", "Label_sb");
    QPushButton *print = namedButton(this, "Command1", "打  印");
    QPushButton *close = namedButton(this, "Command2", "关  闭");

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("台帐："), this));
    layout->addWidget(List1, 1);
    layout->addLayout(when);
    layout->addWidget(choice);
    layout->addLayout(range);
    layout->addLayout(count);
    layout->addWidget(m_progress);
    layout->addLayout(buttonRow({print, close}));
    resize(560, 420);

    // The ledger and the year both trigger a recount; the disabled month is not connected.
    connect(List1, &QListWidget::currentRowChanged, this, &Form_whtz_print::countMachines);
    connect(Text_year, &QSpinBox::valueChanged, this, &Form_whtz_print::countMachines);
    connect(print, &QPushButton::clicked, this, &Form_whtz_print::Command1_Click);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
}

// An empty name means no row is current; countMachines and Command1_Click then do nothing.
QString Form_whtz_print::chosenLedger() const { return List1->currentItem() ? List1->currentItem()->text() : QString(); }

void Form_whtz_print::countMachines()
{
    const QString ledger = chosenLedger();
    // With no ledger chosen, the previous count and range stay shown.
    if (ledger.isEmpty())
        return;
    DbError err;
    // After an error the warning is shown, but the label and boxes are still filled from whatever
    // countLedger returned.
    m_valid = countLedger(m_db, ledger, Text_year->value(), &err);
    if (err)
        msg::warning(this, err.text, msg::kTitleOperation);
    Label_ts->setText(QString::number(m_valid.count));
    m_range[0]->setText(m_valid.smallest);
    m_range[1]->setText(m_valid.largest);
    // A recount makes the range the counted one again, even if the user had edited it before.
    m_rangeChanged = false;
}

void Form_whtz_print::Command1_Click()
{
    const QString ledger = chosenLedger();
    if (ledger.isEmpty())
        return;
    const QString from = m_range[0]->text();
    const QString to = m_range[1]->text();
    // A non-empty refusal text is shown and stops the print; the check uses the counted range and
    // whether the user changed it.
    if (const QString refusal = rangeRefusal(from, to, m_valid, m_rangeChanged); !refusal.isEmpty())
        return notice(this, refusal);
    // One message serves every case in which the ledger turns out to have no machine to print.
    const QString none = QStringLiteral("“%1”中设备数量为0！").arg(ledger);
    // The department stays empty unless the shop ledger is chosen below.
    LedgerRequest request{ledger, Text_year->value(), from, to, {}};
    DbError err;
    if (ledger == kShopLedger) {
        // is_bm is cleared first because the department dialog sets it only on 确  定; closing that
        // dialog any other way therefore leaves it empty.
        is_bm.clear();
        // rs_bm must be filled before the department dialog is built, because its constructor
        // reads it.
        rs_bm = ledgerDepartments(m_db, request, &err);
        if (err)
            return msg::warning(this, err.text, msg::kTitleOperation);
        if (rs_bm.isEmpty())
            return notice(this, none);
        qorva::gui::Modal departments(new Form_whtz_print_bm(this));
        departments->exec();
        // When the check on the dialog holder is false after exec, nothing more is done.
        if (!departments)
            return;
        rs_bm.clear();
        if (is_bm.isEmpty())
            return notice(this, none); // closed without a choice: no department, no machine
        request.department = is_bm;
    }
    // The row count uses the request with the department already set, so a single-department
    // choice counts only that department.
    const int rows = ledgerRowCount(m_db, request, &err);
    if (err)
        return msg::warning(this, err.text, msg::kTitleOperation);
    if (rows == 0)
        return notice(this, none);

    {
        // The scope ends the busy cursor before any warning or preview appears.
        const BusyCursor busy;
        m_progress->start(QStringLiteral("正在计算："), rows);
        fillLedger(m_db, request, [this](int line, const QString &no) { m_progress->step(line, no); }, &err);
        m_progress->finish();
    }
    if (err)
        return msg::warning(this, err.text, msg::kTitleOperation); // nothing is printed over an old table
    // The report is built only after the fill succeeds, because it reads the table the fill wrote.
    const report::Report doc = report();
    report::preview(doc, this, doc.name, &reportPrinter());
}

// Builds the ledger layout for the chosen ledger and year, then attaches the rows of its data
// command.
report::Report Form_whtz_print::report() const
{
    report::Report doc = ledgerReport(chosenLedger(), Text_year->value(), Clock::today());
    DataEnvironment1 env(m_db);
    // Rows are copied from the command's recordset only when run returns false; the command is
    // closed in either case.
    if (!env.run(doc.command))
        doc.rows = env.recordset(doc.command);
    env.close(doc.command);
    return doc;
}

} // namespace tarvel

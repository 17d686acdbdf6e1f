/*
 * Runs the monthly report dialog. Both commands first call countMonth, which looks up the month
 * for the chosen year and month and fills the report table with progress; they go on only if it
 * succeeds. Printing builds the banded report from that table and sets the group and plant rate
 * labels from readMonthReport. Saving asks for a workbook path, remembers its folder in the static
 * saveFolder, and writes the lines read from the table.
 */
#include "intactness/gui/Form_whyb_print.h"

#include "intactness/core/MonthReport.h"
#include "intactness/core/MonthWorkbook.h"
#include "intactness/gui/LedgerReport.h"
#include "intactness/gui/WorkProgress.h"
#include "plans/gui/WindowParts.h"
#include "reports/DataEnvironment1.h"
#include "reports/ReportPrinter.h"

#include "core/Clock.h"
#include "gui/BusyCursor.h"
#include "gui/FileDialogs.h"
#include "gui/MessageBox.h"
#include "report/Render.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

using namespace qorva;

namespace tarvel {

Form_whyb_print::Form_whyb_print(const QSqlDatabase &db, QWidget *owner) : QDialog(owner), m_db(db)
{
    setObjectName(QStringLiteral("Form_whyb_print"));
    setWindowTitle(QStringLiteral("设备完好状况月报表"));
    const QDate today = Clock::today();
    Text_year = upDownBox(this, "Text_year", 1980, 2050, today.year());
    Text_month = upDownBox(this, "Text_month", 1, 12, today.month());
    auto *when = new QHBoxLayout;
    when->addStretch();
    when->addWidget(Text_year);
    when->addWidget(new QLabel(QStringLiteral("年"), this));
    when->addWidget(Text_month);
    when->addWidget(new QLabel(QStringLiteral("月"), this));
    when->addStretch();

    m_progress = new WorkProgress(this, "Label_js", "Label_bm");
    QPushButton *print = namedButton(this, "Command_print", "打  印");
    QPushButton *save = namedButton(this, "Command_save", "另  存");
    QPushButton *close = namedButton(this, "Command_close", "关  闭");
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(when);
    layout->addWidget(m_progress);
    layout->addLayout(buttonRow({print, save, close}));
    setMinimumWidth(420);

    connect(print, &QPushButton::clicked, this, &Form_whyb_print::Command_print_Click);
    connect(save, &QPushButton::clicked, this, &Form_whyb_print::Command_save_Click);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
}

// A function-local static starts at the home folder on first use and is shared by every instance
// for the life of the program; returning a reference lets Command_save_Click replace it.
QString &Form_whyb_print::saveFolder()
{
    static QString folder = QDir::homePath();
    return folder;
}

bool Form_whyb_print::countMonth()
{
    DbError err;
    // An empty optional means the month has no record; an error is reported separately through
    // err.
    const std::optional<qint32> jhbh = reportMonth(m_db, Text_year->value(), Text_month->value(), &err);
    if (err) {
        msg::warning(this, err.text, msg::kTitleOperation);
        return false;
    }
    if (!jhbh) {
        msg::information(this, QStringLiteral("尚无此月份的完好状况！"), msg::kTitleOperation);
        return false;
    }
    {
        const BusyCursor busy;
        // The total is not known yet, so progress starts at 0 and is restarted once the fill
        // reports it.
        m_progress->start(QStringLiteral("正在计算："), 0);
        fillMonthReport(m_db, *jhbh, [this](int line, int lines, const QString &department) {
            // The first callback carries the line count: with 12 departments, (1, 12, name)
            // restarts the progress at 12 and then steps to 1.
            if (line == 1)
                m_progress->start(QStringLiteral("正在计算："), lines);
            m_progress->step(line, department);
        }, &err);
        m_progress->finish();
    }
    if (err) {
        msg::warning(this, err.text, msg::kTitleOperation);
        return false;
    }
    return true;
}

// Builds the month layout, attaches the rows of its data command, and then fills the rate labels
// of the report footer.
report::Report Form_whyb_print::report() const
{
    report::Report doc = monthReport(Text_year->value(), Text_month->value(), Clock::today());
    DataEnvironment1 env(m_db);
    // Rows are taken only when run returns false; the command is closed in either case.
    if (!env.run(doc.command))
        doc.rows = env.recordset(doc.command);
    env.close(doc.command);
    DbError err;
    // The 13 rates map to labels by index: 0 to 9 to label_whl_0 through label_whl_9, 11 to
    // label_whl_jm, 12 to label_whl_dx, and 10, the plant's rate, to both label_whl and
    // label_whl1.
    const std::array<float, 13> rates = plantRates(readMonthReport(m_db, &err));
    for (int k = 0; k < 10; ++k)
        doc.setLabel(QStringLiteral("label_whl_%1").arg(k), percentText(rates[std::size_t(k)]));
    doc.setLabel(QStringLiteral("label_whl_jm"), percentText(rates[11]));
    doc.setLabel(QStringLiteral("label_whl_dx"), percentText(rates[12]));
    doc.setLabel(QStringLiteral("label_whl"), percentText(rates[10]));
    doc.setLabel(QStringLiteral("label_whl1"), hundredText(rates[10]));
    return doc;
}

void Form_whyb_print::Command_print_Click()
{
    if (!countMonth())
        return;
    const report::Report doc = report();
    report::preview(doc, this, doc.name, &reportPrinter());
}

void Form_whyb_print::Command_save_Click()
{
    if (!countMonth())
        return;
    // The proposed file name comes from today's date, not from the chosen month.
    const QString proposal = QDir(saveFolder()).filePath(monthWorkbookName(Clock::today()));
    const QString path = filedlg::saveFileName(this, QStringLiteral("另存为"), proposal,
                                               QStringLiteral("Microsoft Excel文档 (*.xlsx)"));
    if (path.isEmpty())
        return; // cancelled: nothing is written
    // The folder is remembered only once a path is chosen, so a cancelled dialog keeps the
    // previous one.
    saveFolder() = QFileInfo(path).absolutePath();
    DbError err;
    // These lines come from the table that countMonth has just filled.
    const QList<ReportLine> lines = readMonthReport(m_db, &err);
    if (err)
        return msg::warning(this, err.text, msg::kTitleOperation);
    QString failure;
    {
        const BusyCursor busy;
        m_progress->start(QStringLiteral("正在保存："), int(lines.size()));
        // An empty return text means the workbook was written; the callback ignores the line total
        // because start already has it.
        failure = writeMonthWorkbook(path, lines, Text_year->value(), Text_month->value(), m_db.databaseName(),
                                     [this](int row, int, const QString &department) { m_progress->step(row, department); });
        m_progress->finish();
    }
    if (!failure.isEmpty())
        msg::warning(this, failure, msg::kTitleOperation);
}

} // namespace tarvel

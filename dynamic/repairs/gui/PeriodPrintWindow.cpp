/*
 * Builds the period print dialog for one PeriodPrintKind and prints the report that kind
 * configures. The constructor lays out a single period or a from-to range, an optional machine
 * list filled by printMachines, and the setup, print and close buttons, and presets every date to
 * the program's day. Picking a machine shows its facts from readMachines. printReport() builds a
 * fresh report from the layout function, fills it through preparePeriodReport from choice(),
 * checks it against the printer's paper and shows the preview; each of its three paths closes the
 * kind's command in the data environment.
 */
#include "repairs/gui/PeriodPrintWindow.h"

#include "core/Clock.h"
#include "core/DateMath.h"
#include "gui/BusyCursor.h"
#include "gui/DatePickerBox.h"
#include "gui/MessageBox.h"
#include "gui/Printing.h"
#include "repairs/core/MachineFacts.h"
#include "repairs/core/Messages.h"
#include "repairs/gui/Placement.h"
#include "repairs/gui/ReportFrame.h"
#include "report/PageSettings.h"
#include "report/PrintJob.h"
#include "report/Render.h"
#include "reports/DataEnvironment1.h"
#include "reports/ReportPrinter.h"
#include "shell/Submain.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace qorva;

namespace tarvel {

// m_kind is a reference to `kind`, so the caller's PeriodPrintKind must outlive the window.
PeriodPrintWindow::PeriodPrintWindow(const PeriodPrintKind &kind, Layout layout, QWidget *owner)
    : QDialog(owner), m_kind(kind), m_layout(std::move(layout))
{
    setObjectName(kind.form);
    setWindowTitle(kind.caption);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    centreOnScreenWhenShown(this);
    // The lists are wider than a sheet of A4: they start on the paper their width needs.
    report::applyPage(m_layout(), printer());

    auto *dates = new QGroupBox(kind.frameTitle, this);
    auto *dg = new QGridLayout(dates);
    m_one = new QRadioButton(kind.oneCaption, dates);
    m_one->setObjectName(QStringLiteral("Option1"));
    m_one->setChecked(true);
    m_range = new QRadioButton(kind.rangeCaption, dates);
    m_range->setObjectName(QStringLiteral("Option2"));
    // Box 0 is the single period and boxes 1 and 2 the range's from and to. The calendar popup is
    // offered only when the kind's format has days ("dd").
    for (int i = 0; i < 3; ++i) {
        m_dates[i] = new DatePickerBox(QStringLiteral("Text1(%1)").arg(i), QStringLiteral("DTPicker%1").arg(i + 1), dates,
                                       kind.format);
        m_dates[i]->picker()->setCalendarPopup(kind.format.contains(QStringLiteral("dd")));
        m_dates[i]->setOpen(true);
    }
    dg->addWidget(m_one, 0, 0);
    dg->addWidget(m_dates[0], 1, 0, Qt::AlignTop);
    dg->addWidget(m_range, 0, 1);
    dg->addWidget(m_dates[1], 1, 1); // from, above
    dg->addWidget(new QLabel(QStringLiteral("-"), dates), 2, 1, Qt::AlignHCenter);
    dg->addWidget(m_dates[2], 3, 1); // to, below

    m_oneMachine = new QCheckBox(QStringLiteral("某一设备"), this);
    m_oneMachine->setObjectName(QStringLiteral("Check1"));
    auto *machine = new QGroupBox(this);
    auto *mg = new QGridLayout(machine);
    m_machine = new QComboBox(machine);
    m_machine->setObjectName(QStringLiteral("Combo1"));
    m_machine->setEnabled(false);
    mg->addWidget(new QLabel(QStringLiteral("设备编号"), machine), 0, 0);
    mg->addWidget(m_machine, 0, 1);
    const char *labels[] = {"设备名称", "型    号", "规    格", "使用部门"};
    for (int i = 0; i < 4; ++i) {
        m_machineBoxes[i] = new QLineEdit(machine);
        m_machineBoxes[i]->setObjectName(QStringLiteral("Text2(%1)").arg(i));
        m_machineBoxes[i]->setReadOnly(true);
        // Rows start at 1, below the machine number: i = 2 gives row 2, label column 0.
        mg->addWidget(new QLabel(QString::fromUtf8(labels[i]), machine), 1 + i / 2, (i % 2) * 2);
        mg->addWidget(m_machineBoxes[i], 1 + i / 2, (i % 2) * 2 + 1);
    }

    auto *setup = new QPushButton(QStringLiteral("打印设置"), this);
    setup->setObjectName(QStringLiteral("cmdSetup"));
    // None of the buttons is auto-default, so having the focus does not make a button the one
    // Enter presses.
    setup->setAutoDefault(false);
    auto *printButton = new QPushButton(QStringLiteral("打  印"), this);
    printButton->setObjectName(QStringLiteral("cmdPrint"));
    printButton->setAutoDefault(false);
    auto *closeButton = new QPushButton(QStringLiteral("关  闭"), this);
    closeButton->setObjectName(QStringLiteral("cmdClose"));
    closeButton->setAutoDefault(false);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton *b : {setup, printButton, closeButton})
        buttons->addWidget(b);

    auto *layoutBox = new QVBoxLayout(this);
    layoutBox->addWidget(dates);
    layoutBox->addWidget(m_oneMachine);
    layoutBox->addWidget(machine);
    layoutBox->addLayout(buttons);
    layoutBox->setSizeConstraint(QLayout::SetFixedSize);

    connect(m_oneMachine, &QCheckBox::toggled, this, [this](bool on) {
        m_machine->setEnabled(on);
        // Unchecking sets index -1, which chooseMachine answers by clearing the facts; checking
        // selects the first machine when the list has any.
        m_machine->setCurrentIndex(on && m_machine->count() > 0 ? 0 : -1);
    });
    connect(m_machine, &QComboBox::currentIndexChanged, this, &PeriodPrintWindow::chooseMachine);
    connect(setup, &QPushButton::clicked, this, [this] {
        // The wait cursor stays on this window only while the printer setup is open.
        WindowHourglass hourglass(this);
        printing::printerSetup(printer(), this, QStringLiteral("打印机设置"));
    });
    connect(printButton, &QPushButton::clicked, this, &PeriodPrintWindow::printReport);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);

    DbError err;
    {
        // The blocker keeps chooseMachine from running while the list is filled; index -1 leaves
        // no machine chosen until the box is checked.
        const QSignalBlocker block(m_machine);
        m_machine->addItems(printMachines(shared_connection(), kind, &err));
        m_machine->setCurrentIndex(-1);
    }
    QDate start = parseDate(today_text());
    if (!start.isValid())
        start = Clock::today();
    for (DatePickerBox *d : m_dates)
        d->setDate(start);
    if (err)
        msg::warning(this, unknownErrorText(err));
}

void PeriodPrintWindow::chooseMachine(int index)
{
    // The facts are cleared first, so an empty or failed read leaves nothing of the previous
    // machine.
    for (QLineEdit *box : m_machineBoxes)
        box->clear();
    if (index < 0)
        return;
    DbError err;
    // The machine is looked up by its number text as listed, and only the first match is shown.
    const QList<MachineFacts> found = readMachines(
        shared_connection(), SqlCondition{QStringLiteral("basedata.EQUIPMENTNO = ?"), {m_machine->itemText(index)}}, &err);
    if (!found.isEmpty()) {
        const MachineFacts &m = found.first();
        const QString values[] = {m.name, m.model, m.pattern, m.depart};
        for (int i = 0; i < 4; ++i)
            m_machineBoxes[i]->setText(values[i]);
    }
    if (err)
        msg::warning(this, unknownErrorText(err));
}

QPrinter &PeriodPrintWindow::printer() { return reportPrinter(); }

PeriodChoice PeriodPrintWindow::choice() const
{
    PeriodChoice c;
    c.range = m_range->isChecked();
    c.one = m_dates[0]->text();
    c.from = m_dates[1]->text();
    c.to = m_dates[2]->text();
    c.oneMachine = m_oneMachine->isChecked();
    // The number is null when no machine is selected, even with the box checked on an empty list.
    c.equipmentNo = m_machine->currentIndex() >= 0 ? m_machine->currentText() : QString();
    return c;
}

void PeriodPrintWindow::printReport()
{
    DataEnvironment1 &env = data_environment1();
    report::Report r = m_layout();
    DbError err;
    bool fits = false;
    {
        // The busy cursor and the reading progress last only through the reading and the paper
        // check, not through the preview.
        BusyCursor busy;
        const report::ReadingProgress reading(this);
        err = preparePeriodReport(r, m_kind, choice(), env, shared_connection(), today_text());
        report::applyPage(r, printer());
        // The paper check runs only when the reading succeeded.
        fits = !err && report::fitsPrinterPaper(r, printer());
    }
    if (err) {
        env.close(m_kind.command);
        // A read error shows its code and text, unlike the other warnings here.
        msg::warning(this, QStringLiteral("错误号%1：%2").arg(err.code).arg(err.text));
        return;
    }
    if (!fits) {
        env.close(m_kind.command);
        msg::warning(this, report::kPaperTooNarrow);
        return;
    }
    // The preview is given the program's printer, and the command is closed only after the preview
    // returns; the window stays open.
    report::preview(r, this, r.name, &printer());
    env.close(m_kind.command);
}

} // namespace tarvel

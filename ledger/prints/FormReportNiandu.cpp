/*
 * Prints the new-equipment report for one year, or for a span from a start year and month to an
 * end year and month. Two radio options choose the mode; typing into a box selects its option, and
 * a full interval box passes focus to the next one. cmdPrint_Click gathers the boxes into a
 * NewEquipmentRequest and refuses an empty span. It turns the request into a period whose range
 * and text go into the job with the new-equipment ledger's condition. The job prints as the main
 * ledger or its appendix, ordered by basedata.DATEFROM and then by equipment number.
 */
#include "prints/FormReportNiandu.h"

#include "card/EntryFilter.h"
#include "gui/MessageBox.h"
#include "prints/LedgerDefinitions.h"
#include "shared/BandedPrint.h"
#include "shared/Controls.h"
#include "shared/Session.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace qorva::ledger {

FormReportNiandu::FormReportNiandu(Session &session, QWidget *owner) : LedgerDialog(owner), m_session(session)
{
    setObjectName(QStringLiteral("FormReportNiandu"));
    setWindowTitle(QStringLiteral("新增设备报表打印"));
    setPlacement(Place::OnMainWindow, 1500);

    auto *frame = new QGroupBox(QStringLiteral("选项"), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    Option1 = new QRadioButton(QStringLiteral("指定年度"), frame);
    Option1->setObjectName(QStringLiteral("Option1"));
    Option1->setChecked(true);
    Option2 = new QRadioButton(QStringLiteral("年度间隔"), frame);
    Option2->setObjectName(QStringLiteral("Option2"));
    // Year boxes take four characters and month boxes two. txtNiandu belongs to the single-year
    // option, the other four boxes to the interval.
    txtNiandu = digitBox(QStringLiteral("txtNiandu"), 4, Option1);
    Text1 = digitBox(QStringLiteral("Text1"), 4, Option2);
    Text3 = digitBox(QStringLiteral("Text3"), 2, Option2);
    Text2 = digitBox(QStringLiteral("Text2"), 4, Option2);
    Text4 = digitBox(QStringLiteral("Text4"), 2, Option2);
    // A full box moves the focus on: start year to start month to end year to end month.
    const std::pair<QLineEdit *, QLineEdit *> next[] = {{Text1, Text3}, {Text3, Text2}, {Text2, Text4}};
    for (const auto &[from, to] : next) {
        // textEdited fires only on user edits, so text set in code never moves the focus. For
        // example, typing the fourth digit of 2020 into Text1 moves the caret to Text3.
        connect(from, &QLineEdit::textEdited, to, [from, to] {
            if (from->text().size() >= from->maxLength())
                to->setFocus();
        });
    }
    // Clicking an option puts the caret in its first box.
    connect(Option1, &QRadioButton::clicked, txtNiandu, [this] { txtNiandu->setFocus(); });
    connect(Option2, &QRadioButton::clicked, Text1, [this] { Text1->setFocus(); });
    Check1 = new QCheckBox(QStringLiteral("附表"), frame);
    Check1->setObjectName(QStringLiteral("Check1"));

    auto *grid = new QGridLayout(frame);
    auto label = [frame](const char *text) { return new QLabel(QString::fromUtf8(text), frame); };
    grid->addWidget(Option1, 0, 0);
    grid->addWidget(txtNiandu, 0, 1);
    grid->addWidget(label("年"), 0, 2);
    grid->addWidget(Option2, 1, 0);
    grid->addWidget(Text1, 1, 1);
    grid->addWidget(label("年"), 1, 2);
    grid->addWidget(Text3, 1, 3);
    grid->addWidget(label("月"), 1, 4);
    grid->addWidget(label("至"), 1, 5);
    grid->addWidget(Text2, 1, 6);
    grid->addWidget(label("年"), 1, 7);
    grid->addWidget(Text4, 1, 8);
    grid->addWidget(label("月"), 1, 9);
    grid->addWidget(Check1, 2, 0);

    QPushButton *print = makeDefaultButton(this, QStringLiteral("cmdPrint"), QStringLiteral("打  印"));
    QPushButton *close = makeButton(this, QStringLiteral("cmdClose"), QStringLiteral("关  闭"));
    connect(print, &QPushButton::clicked, this, &FormReportNiandu::cmdPrint_Click);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addLayout(centredRow({print, close}));
    setFocusProxy(txtNiandu);
}

QLineEdit *FormReportNiandu::digitBox(const QString &name, int maxLength, QRadioButton *option)
{
    auto *box = new QLineEdit(this);
    box->setObjectName(name);
    box->setMaxLength(maxLength);
    // Width grows with the allowed length: 4 characters give 72 pixels, 2 give 44.
    box->setFixedWidth(maxLength * 14 + 16);
    EntryFilter::attach(box, FieldKind::Whole, 0);
    // Typing into a box chooses its option.
    connect(box, &QLineEdit::textEdited, option, [option](const QString &text) {
        // Clearing a box leaves the options as they are; any edit that leaves text selects the
        // box's option.
        if (!text.isEmpty())
            option->setChecked(true);
    });
    return box;
}

bool FormReportNiandu::load()
{
    // Nothing is read from the database on opening; load only places the caret.
    txtNiandu->setFocus();
    return true;
}

NewEquipmentRequest FormReportNiandu::request() const
{
    // The first field is whether the interval option is checked. The single year and the four
    // interval boxes follow exactly as typed, with no checks made here.
    return NewEquipmentRequest{Option2->isChecked(), txtNiandu->text(), Text1->text(), Text3->text(), Text2->text(), Text4->text()};
}

void FormReportNiandu::cmdPrint_Click()
{
    const NewEquipmentRequest r = request();
    // An empty span is refused before anything is read, and the caret goes to the start year.
    if (isEmptySpan(r)) {
        msg::warning(this, kEmptySpan);
        Text1->setFocus();
        return;
    }
    const NewEquipmentPeriod period = newEquipmentPeriod(r);
    const bool appendix = Check1->isChecked();
    DbError e;
    m_job = LedgerPrintJob{};
    m_job.layout = appendix ? drReportFubiao() : drReportDepart();
    // The period's range and the ledger's condition are both joined into the selection, so only
    // new-equipment rows inside the period are printed.
    m_job.selection.andAlso(period.range);
    m_job.rules = appendix ? FooterRules::Appendix : FooterRules::Ledger;
    m_job.selection.andAlso(ledgerCondition(m_session.equipment(), kNewEquipmentLedger, &e));
    // When the ledger's condition cannot be read, the error is shown and nothing is printed.
    if (e) {
        showPrintError(this, e);
        return;
    }
    m_job.order = QStringLiteral(" ORDER BY basedata.DATEFROM, basedata.EQUIPMENTNO");
    // The spaced title names both the report and its Labelbt label, with "（附表）" added for the
    // appendix.
    const QString title = appendix ? QStringLiteral("新 增 设 备 报 表（附表）") : QStringLiteral("新 增 设 备 报 表");
    m_job.layout.report.name = title;
    m_job.labels.insert(QStringLiteral("Labelbt"), title);
    m_job.labels.insert(QStringLiteral("LabelNiandu"), period.text);
    // This report names no department, so both department labels are hidden.
    m_job.hidden << QStringLiteral("LabelBumen") << QStringLiteral("LabelDepart");
    printLedger(this, m_session, m_job);
}

} // namespace qorva::ledger

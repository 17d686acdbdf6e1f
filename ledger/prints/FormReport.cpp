/*
 * Prints a ledger chosen from a list, narrowed to a range of equipment numbers or, for the
 * per-workshop ledger, to one department. load lists the printable ledgers and selects the first.
 * Each change of row runs List1_Click, which prefills the range and the count line from that
 * ledger's condition. cmdPrint_Click has buildPrint assemble a LedgerPrintJob from the ledger
 * kind, the range or department, the appendix box and the chosen order, then hands the job to
 * printLedger. The department and order dialogs write their answers into this window's public
 * fields.
 */
#include "prints/FormReport.h"

#include "gui/BusyCursor.h"
#include "gui/MessageBox.h"
#include "gui/Modal.h"
#include "prints/FormReportDepart.h"
#include "prints/Formreportdialog.h"
#include "prints/LedgerDefinitions.h"
#include "prints/LedgerPrintRules.h"
#include "search/FindCondition.h"
#include "shared/BandedPrint.h"
#include "shared/Controls.h"
#include "shared/Session.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace qorva::ledger {

FormReport::FormReport(Session &session, QWidget *owner) : LedgerDialog(owner), m_session(session), m_range(this)
{
    setObjectName(QStringLiteral("FormReport"));
    setWindowTitle(QStringLiteral("设备台帐汇总打印"));
    setPlacement(Place::OnMainWindow, 1200);

    // The ledgers in two columns.
    List1 = new QListWidget(this);
    List1->setObjectName(QStringLiteral("List1"));
    // Items run top to bottom and wrap. In a 440 by 200 list with 210 by 22 cells, that gives two
    // columns of about nine rows each.
    List1->setFlow(QListView::TopToBottom);
    List1->setWrapping(true);
    List1->setResizeMode(QListView::Adjust);
    List1->setUniformItemSizes(true);
    List1->setGridSize(QSize(210, 22));
    List1->setFixedSize(440, 200);

    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Check1 = new QCheckBox(QStringLiteral("附表"), this);
    Check1->setObjectName(QStringLiteral("Check1"));

    QPushButton *print = makeDefaultButton(this, QStringLiteral("cmdPrint"), QStringLiteral("打  印"));
    QPushButton *close = makeButton(this, QStringLiteral("cmdClose"), QStringLiteral("关  闭"));
    QPushButton *order = makeButton(this, QStringLiteral("cmdOrder"), QStringLiteral("打印顺序"));
    connect(print, &QPushButton::clicked, this, &FormReport::cmdPrint_Click);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    // The order dialog receives this window and writes sortOrder, which sortwhere turns into the
    // ORDER BY of the next print built.
    connect(order, &QPushButton::clicked, this, [this] {
        gui::Modal dialog(new Formreportdialog(*this));
        dialog->exec();
    });
    // Setting the first row in load also fires this, so the first ledger's range is filled as soon
    // as the window opens.
    connect(List1, &QListWidget::currentRowChanged, this, [this] { List1_Click(); });

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(Check1);
    buttons->addStretch();
    buttons->addWidget(order);
    buttons->addWidget(print);
    buttons->addWidget(close);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(List1);
    layout->addLayout(m_range.row());
    layout->addWidget(Label2);
    layout->addLayout(buttons);
    setFocusProxy(List1);
    // The list first, then the range: the boxes are made before it.
    setTabOrder(List1, m_range.fromBox());
    setTabOrder(m_range.fromBox(), m_range.toBox());
    setTabOrder(m_range.toBox(), Check1);
}

bool FormReport::load()
{
    DbError e;
    const QStringList ledgers = printableLedgers(m_session.equipment(), &e);
    if (e) {
        msg::warning(this, e.text);
        // A failed read leaves the list empty but still returns true.
        return true;
    }
    List1->addItems(ledgers);
    if (List1->count() > 0)
        List1->setCurrentRow(0);
    List1->setFocus();
    return true;
}

void FormReport::List1_Click()
{
    const QListWidgetItem *item = List1->currentItem();
    if (!item)
        return;
    auto fill = [this](const QString &from, const QString &to, const QString &count) {
        m_range.set(from, to);
        Label2->setText(count);
    };
    // The workshop ledger has no number range, because its print asks for a department. The boxes
    // and count line are cleared, and the picked ledger is not updated.
    if (item->text() == kWorkshopLedger)
        return fill({}, {}, {});
    DbError e;
    const std::optional<LedgerForPrint> ledger = ledgerForPrint(m_session.equipment(), item->text(), &e);
    NumberSpan span;
    if (ledger) {
        LedgerSelection selection;
        selection.where = ledger->condition;
        BusyCursor busy;
        span = numberSpan(m_session.equipment(), selection, &e);
    }
    // An error from either read leaves the boxes, count line and picked ledger as they were.
    if (e) {
        msg::warning(this, e.text);
        return;
    }
    // These feed buildPrint's expectedRows, but only when this same ledger is then printed.
    m_pickedLedger = item->text();
    m_pickedCount = span.count;
    fill(span.first, span.last, countLine(ledger->kind == LedgerPrintKind::House, span.count));
}

bool FormReport::buildPrint(const QString &name)
{
    const QSqlDatabase db = m_session.equipment();
    DbError e;
    const std::optional<LedgerForPrint> ledger = ledgerForPrint(db, name, &e);
    if (!ledger) {
        showPrintError(this, e);
        return false;
    }
    LedgerSelection selection;
    selection.where = ledger->condition;
    QString department;
    if (ledger->kind == LedgerPrintKind::Workshop) {
        // The department dialog writes cmdOK and txtdepart into this window. Its load clears cmdOK
        // first, so only its 确 定 lets the print go on.
        gui::Modal dialog(new FormReportDepart(*this));
        if (!dialog->load()) 
            return false;
        dialog->exec();
        if (!dialog || !cmdOK)
            return false;
        department = txtdepart;
        const std::optional<QString> number = departmentNumber(db, department, &e);
        if (!number) {
            // No number and no error means the department's row was not found, which is reported
            // as a gone row.
            showPrintError(this, e ? e : DbError::rowGone());
            return false;
        }
        bool levelTwoToo = false;
        // For a level-one number the user decides. Yes passes levelTwoToo as true to
        // departmentTerm, No passes false, and Cancel drops the print.
        if (isLevelOneNumber(*number)) {
            const msg::Button answer = msg::show(this, levelOneQuestion(department), msg::kTitleOperation, msg::Icon::Warning,
                                                 QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
            if (answer == QMessageBox::Cancel)
                return false;
            levelTwoToo = answer == QMessageBox::Yes;
        }
        selection.andAlso(departmentTerm(*number, levelTwoToo));
    } else {
        selection.andAlso(numberRange(m_range.from(), m_range.to()));
    }
    // a range within the picked ledger lists at most the machines its count line counted
    const qint64 expected = ledger->kind != LedgerPrintKind::Workshop && name == m_pickedLedger ? m_pickedCount : 0;

    // The building ledger never prints an appendix, whatever Check1 says.
    const bool appendix = ledger->kind != LedgerPrintKind::House && Check1->isChecked();
    // The job is reset so that labels, hidden names and rules from an earlier print do not carry
    // over.
    m_job = LedgerPrintJob{};
    m_job.selection = selection;
    m_job.expectedRows = expected;
    m_job.order = sortwhere();
    if (ledger->kind == LedgerPrintKind::House) {
        m_job.layout = drReportHouse();
        m_job.labels.insert(QStringLiteral("Labelbt"), name);
    } else {
        m_job.layout = appendix ? drReportFubiao() : drReportDepart();
        m_job.rules = appendix ? FooterRules::Appendix : FooterRules::Ledger;
        m_job.labels.insert(QStringLiteral("Labelbt"), appendix ? name + QStringLiteral("（附表）") : name);
    }
    // The report is named after its title, so the appendix of ledger "X" is named "X（附表）".
    m_job.layout.report.name = m_job.labels.value(QStringLiteral("Labelbt"));
    // A workshop print shows the chosen department and an equipment ledger hides both department
    // labels. The building ledger leaves its layout's labels as they are.
    if (ledger->kind == LedgerPrintKind::Workshop)
        m_job.labels.insert(QStringLiteral("LabelDepart"), department);
    else if (ledger->kind == LedgerPrintKind::Equipment)
        m_job.hidden << QStringLiteral("LabelBumen") << QStringLiteral("LabelDepart");
    return true;
}

void FormReport::cmdPrint_Click()
{
    const QListWidgetItem *item = List1->currentItem();
    // With no current ledger, or a build that was cancelled or failed, nothing prints and
    // lastPrint still returns the previous job.
    if (!item || !buildPrint(item->text()))
        return;
    printLedger(this, m_session, m_job);
}

} // namespace qorva::ledger

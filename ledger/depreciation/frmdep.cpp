/*
 * Builds the depreciation window: a read-only period box, a group of five read-only totals boxes,
 * a progress label and three buttons. load() must run first. It fills the period with the month
 * after the last depreciated one, reads the depreciable condition that showTotals() filters on,
 * and fills empty values through m_run. runMonth() drives m_run with a progress callback and
 * refreshes the totals on success. openRestore() opens frmdepdialog, which writes the next period
 * and the Ifyes flag back into this window.
 */
#include "depreciation/frmdep.h"

#include "gui/BusyCursor.h"
#include "gui/MessageBox.h"
#include "depreciation/DepreciationParameters.h"
#include "depreciation/DepreciationRules.h"
#include "depreciation/ProgressLine.h"
#include "depreciation/frmdepdialog.h"
#include "gui/Modal.h"
#include "shared/Controls.h"
#include "shared/Rounding.h"
#include "shared/Session.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace qorva::ledger {

namespace {

// The box is owned by `parent` through Qt's parent ownership, so callers never delete it.
QLineEdit *readOnlyBox(QWidget *parent, const char *name)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setReadOnly(true);
    box->setAlignment(Qt::AlignRight);
    box->setMinimumWidth(150);
    return box;
}

} // namespace

frmdep::frmdep(Session &session, QWidget *owner) : LedgerDialog(owner), m_session(session), m_run(session.equipment())
{
    setObjectName(QStringLiteral("frmdep"));
    setWindowTitle(QStringLiteral("折旧计算"));
    setPlacement(Place::OnMainWindow, 1200);
    removeCloseBox();

    txtPeriod = readOnlyBox(this, "txtPeriod");
    txtPeriod->setAlignment(Qt::AlignLeft);
    fraTotals = new QGroupBox(QStringLiteral("本次折旧前的统计："), this);
    fraTotals->setObjectName(QStringLiteral("fraTotals"));
    txtValue = readOnlyBox(fraTotals, "txtValue");
    txtPure = readOnlyBox(fraTotals, "txtPure");
    txtDepreciated = readOnlyBox(fraTotals, "txtDepreciated");
    txtMonthly = readOnlyBox(fraTotals, "txtMonthly");
    txtNewness = readOnlyBox(fraTotals, "txtNewness");
    auto *totals = new QGridLayout(fraTotals);
    const QList<QPair<const char *, QLineEdit *>> boxes{{"原    值", txtValue},
                                                         {"净    值", txtPure},
                                                         {"累计折旧", txtDepreciated},
                                                         {"月折旧额", txtMonthly},
                                                         {"新度系数", txtNewness}};
    for (int i = 0; i < boxes.size(); ++i) {
        // Two label and box pairs share each grid row. For example, i = 3 lands in row 1, with its
        // label in column 2 and its box in column 3. The fifth box sits alone on row 2.
        totals->addWidget(new QLabel(QString::fromUtf8(boxes.at(i).first), fraTotals), i / 2, (i % 2) * 2);
        totals->addWidget(boxes.at(i).second, i / 2, (i % 2) * 2 + 1);
    }

    cmdRun = makeButton(this, QStringLiteral("cmdRun"), QStringLiteral("折旧计算"));
    cmdRestore = makeButton(this, QStringLiteral("cmdRestore"), QStringLiteral("恢复折旧"));
    cmdClose = makeButton(this, QStringLiteral("cmdClose"), QStringLiteral("关  闭"));
    lblProgress = new QLabel(this);
    lblProgress->setObjectName(QStringLiteral("lblProgress"));
    lblProgress->setMinimumWidth(420);

    auto *periodRow = new QHBoxLayout;
    periodRow->addWidget(new QLabel(QStringLiteral("本次折旧日期："), this));
    periodRow->addWidget(txtPeriod);
    periodRow->addStretch();
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton *b : {cmdRun, cmdRestore, cmdClose})
        buttons->addWidget(b);
    auto *lay = new QVBoxLayout(this);
    lay->addLayout(periodRow);
    lay->addWidget(fraTotals);
    lay->addWidget(lblProgress);
    lay->addLayout(buttons);

    connect(cmdRun, &QPushButton::clicked, this, &frmdep::runMonth);
    connect(cmdRestore, &QPushButton::clicked, this, &frmdep::openRestore);
    // Closing reports Rejected whatever was run or restored before.
    connect(cmdClose, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
}

void frmdep::setPeriod(const QString &period) { txtPeriod->setText(period); }
QString frmdep::period() const { return txtPeriod->text(); }

bool frmdep::load()
{
    BusyCursor busy;
    DbError e;
    // Each following step runs only while `e` is still clear, so `e` ends up holding the first
    // failure, and that is the one reported.
    const ParameterRow parameters = readParameters(m_session.equipment(), &e);
    if (!e && parameters.exists) {
        const QString next = periodAfter(parameters.lastdepreciated);
        // An empty next period is warned about but still written into the box.
        if (next.isEmpty())
            msg::warning(this, kInvalidCallMessage);
        setPeriod(next);
    }
    if (!e)
        m_condition = DepreciableCondition::read(m_session.equipment(), &e);
    if (!e)
        e = m_run.fillEmptyValues();
    if (e)
        msg::warning(this, e.text);
    else
        showTotals();
    // Missing parameters still leave the totals shown; the warning goes to the parent because
    // false keeps this window from opening.
    if (!e && !parameters.exists) {
        msg::warning(parentWidget(), kNoParameters);
        return false;
    }
    return true;
}

void frmdep::showTotals()
{
    DbError e;
    // The totals are filtered by the condition that load() read, so this needs load() to have run
    // first.
    const DepreciationTotals t = m_run.totals(m_condition, &e);
    if (e) {
        msg::warning(this, e.text);
        return;
    }
    txtValue->setText(totalText(t.value));
    txtPure->setText(totalText(t.pure));
    txtDepreciated->setText(totalText(t.depreciated));
    txtMonthly->setText(totalText(t.monthly));
    // The newness figure is derived from the net and original values together.
    txtNewness->setText(totalNewnessText(t.pure, t.value));
}

void frmdep::enableButtons(bool on)
{
    for (QPushButton *b : {cmdRun, cmdRestore, cmdClose})
        b->setEnabled(on);
}

void frmdep::runMonth()
{
    ProgressLine progress(lblProgress);
    RunOutcome outcome;
    QString refusal;
    DbError e;
    {
        BusyCursor busy;
        enableButtons(false);
        // The callback labels each machine as being backed up during the Backup phase and as being
        // depreciated in every other phase.
        e = m_run.run(period(), &outcome, &refusal, [&progress](RunPhase phase, const QString &no, const QString &name) {
            progress.machine(phase == RunPhase::Backup ? QStringLiteral("正在备份： ") : QStringLiteral("正在折旧： "), no,
                             name);
        });
        progress.clear();
    }
    // Only this path re-enables the buttons. On success the run button stays disabled until the
    // window is opened again.
    if (e || !refusal.isEmpty() || !outcome.ran) {
        // nothing was written
        enableButtons(true);
        if (e)
            msg::warning(this, e.text);
        else if (!refusal.isEmpty())
            msg::warning(this, refusal);
        return;
    }
    fraTotals->setTitle(QStringLiteral("本次折旧后的统计："));
    showTotals();
    cmdRestore->setEnabled(true);
    cmdClose->setEnabled(true); // one run per opening: 折旧计算 stays disabled
}

void frmdep::openRestore()
{
    // If the dialog's load() refuses, it is discarded unshown.
    gui::Modal dialog(new frmdepdialog(*this));
    if (!dialog->load())
        return;
    dialog->exec();
    // Ifyes is written by the restore dialog when it closes, so it is read only after exec()
    // returns.
    if (dialog && Ifyes) {
        fraTotals->setTitle(QStringLiteral("恢复折旧后的统计："));
        showTotals();
    }
}

} // namespace qorva::ledger

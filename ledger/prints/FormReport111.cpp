/*
 * Prints one of the two depreciation ledgers over a range of equipment numbers. The constructor
 * copies the main window's yuanshi, which both titles the window and, through initial(), picks the
 * initial or the monthly ledger. load reads that ledger's condition once and prefills the range
 * with the first and last numbers it selects. cmdPrint_Click combines the typed range with the
 * stored condition into a job ordered by equipment number.
 */
#include "prints/FormReport111.h"

#include "gui/BusyCursor.h"
#include "main/FormMain.h"
#include "prints/LedgerDefinitions.h"
#include "shared/BandedPrint.h"
#include "shared/Controls.h"
#include "shared/Session.h"

#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace qorva::ledger {

namespace {
const QString kInitialPrint = QStringLiteral("设备初始折旧额打印");

LedgerSelection machinesOnly() // the depreciation prints list machines without a department too
{
    LedgerSelection s;
    s.withDepartment = false;
    return s;
}
} // namespace

FormReport111::FormReport111(Session &session, QWidget *owner) : LedgerDialog(owner), m_session(session), m_range(this)
{
    const FormMain *main = mainWindowOf(owner);
    // Without a main window the title is empty and initial() is false, so the monthly print is
    // used.
    m_yuanshi = main ? main->yuanshi : QString();
    setObjectName(QStringLiteral("FormReport111"));
    setWindowTitle(m_yuanshi);
    setPlacement(Place::OnMainWindow, 1600);

    QPushButton *print = makeDefaultButton(this, QStringLiteral("cmdPrint"), QStringLiteral("打 印"));
    QPushButton *close = makeButton(this, QStringLiteral("cmdClose"), QStringLiteral("关 闭"));
    connect(print, &QPushButton::clicked, this, &FormReport111::cmdPrint_Click);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(m_range.row());
    layout->addLayout(centredRow({print, close}));
    setFocusProxy(m_range.fromBox());
}

// The choice rests on an exact match with the menu text; any other yuanshi selects the monthly
// ledger and drbenyue.
bool FormReport111::initial() const { return m_yuanshi == kInitialPrint; }

bool FormReport111::load()
{
    DbError e;
    NumberSpan span;
    {
        BusyCursor busy;
        const QString ledger = initial() ? kInitialDepreciationLedger : kMonthlyDepreciationLedger;
        m_condition = ledgerCondition(m_session.equipment(), ledger, &e);
        LedgerSelection selection = machinesOnly();
        selection.andAlso(m_condition);
        // When the condition cannot be read, no span is asked for and the boxes are filled from a
        // default NumberSpan.
        if (!e)
            span = numberSpan(m_session.equipment(), selection, &e);
    }
    if (e)
        showPrintError(this, e);
    m_range.set(span.first, span.last);
    m_range.fromBox()->setFocus();
    return true;
}

void FormReport111::cmdPrint_Click()
{
    m_job = LedgerPrintJob{};
    m_job.layout = initial() ? dryuanshi() : drbenyue();
    m_job.selection = machinesOnly();
    // The condition read at load is reused as it stands; a change to the ledger's definition while
    // the window is open is not picked up.
    m_job.selection.andAlso(numberRange(m_range.from(), m_range.to())).andAlso(m_condition);
    m_job.order = QStringLiteral(" ORDER BY basedata.EQUIPMENTNO");
    printLedger(this, m_session, m_job);
    // After printing, the main window's status panel is set back to "****" plus the main window's
    // own title.
    if (FormMain *main = mainWindowOf(this))
        main->setPanel(QStringLiteral("status"), QStringLiteral("****") + main->windowTitle());
}

} // namespace qorva::ledger

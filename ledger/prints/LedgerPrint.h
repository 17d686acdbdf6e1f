#pragma once
#include "prints/LedgerLayouts.h"
#include "prints/LedgerSelection.h"

#include <QHash>
#include <QSet>

class QWidget;

namespace qorva::ledger {

class Session;

// The footer rules of a print beside its sums: none, or the ledger's percentage (Labelbfb) and,
// for the appendix, its newness coefficient (Labelxishu).
enum class FooterRules { SumsOnly, Ledger, Appendix };

// One print of a ledger layout: the machines it lists in their order, the texts of its labels
// (title, department, period ...) and the labels it hides. The footer's sums and rules, the
// depreciation period, the work date, the company and the page margins are added by the print.
struct LedgerPrintJob {
    LedgerLayout layout;
    LedgerSelection selection;
    QString order; // ORDER BY clause from fixed columns
    FooterRules rules = FooterRules::SumsOnly;
    QHash<QString, QString> labels;
    QSet<QString> hidden;
    // How many machines the print is expected to list, when known (the count the window read
    // when the ledger was picked): the rows' stores are sized for it. 0: not known.
    qint64 expectedRows = 0;
};

// Fills the job's report as its preview would show it, without showing anything.
DbError fillLedgerPrint(const QSqlDatabase &db, const QString &workDate, LedgerPrintJob &job);
// Fills the job's report and shows it in the print preview owned by `owner` (see
// showBandedReport): the hourglass meanwhile, "错误号…" on an error, the width message on paper too
// narrow. False when nothing was shown. Once the preview has closed the job keeps its report
// without the rows.
bool printLedger(QWidget *owner, Session &session, LedgerPrintJob &job);

} // namespace qorva::ledger

#include "prints/LedgerPrint.h"

#include "gui/BusyCursor.h"
#include "prints/LedgerFooter.h"
#include "report/Format.h"
#include "shared/BandedPrint.h"
#include "shared/Session.h"

namespace qorva::ledger {

namespace {

// The labels of the footer sums and rules, the depreciation period and the date, on top of the
// job's own; the sums and the rules' figures come from one pass over the print's machines.
QHash<QString, QString> allLabels(const QSqlDatabase &db, const QString &workDate, const LedgerPrintJob &job, DbError *err)
{
    QHash<QString, QString> labels = job.labels;
    QStringList fields;
    for (const FooterSum &s : job.layout.sums) {
        if (!s.field.isEmpty() && !fields.contains(s.field))
            fields << s.field;
    }
    const bool rules = job.rules != FooterRules::SumsOnly;
    for (const QString &f : {QStringLiteral("VALUE"), QStringLiteral("PUREVALUE")}) {
        if (rules && !fields.contains(f))
            fields << f;
    }
    DbError e;
    const SelectionTotals totals = selectionTotals(db, job.selection, fields, &e);
    qint64 base = 0;
    if (!e && rules)
        base = percentageBase(db, &e);
    QString period;
    if (!e)
        period = depreciationPeriod(db, &e);
    if (err)
        *err = e;
    if (e)
        return labels;
    for (const FooterSum &s : job.layout.sums) {
        const QVariant figure = s.field.isEmpty() ? QVariant(totals.rows) : QVariant(totals.sums.value(s.field));
        labels.insert(s.label, report::formatValue(figure, s.format));
    }
    if (rules)
        labels.insert(ledgerFooterLabels(base, totals, job.rules == FooterRules::Appendix));
    if (!period.isNull())
        labels.insert(QStringLiteral("Labelzhejiu"), period);
    labels.insert(QStringLiteral("Labeldate"), workDate);
    return labels;
}

SqlStatement rowsOf(const LedgerPrintJob &job) { return selectionStatement(job.selection, job.layout.fields(), job.order); }

void hideLabels(LedgerPrintJob &job)
{
    for (const QString &name : job.hidden)
        job.layout.report.setLabelVisible(name, false);
}

} // namespace

DbError fillLedgerPrint(const QSqlDatabase &db, const QString &workDate, LedgerPrintJob &job)
{
    DbError e;
    const QHash<QString, QString> labels = allLabels(db, workDate, job, &e);
    if (e)
        return e;
    hideLabels(job);
    return fillBandedReport(db, job.layout.report, rowsOf(job), labels);
}

bool printLedger(QWidget *owner, Session &session, LedgerPrintJob &job)
{
    if (!paperFits(owner, session.equipment(), job.layout.report))
        return false;
    DbError e;
    QHash<QString, QString> labels;
    {
        BusyCursor busy;
        labels = allLabels(session.equipment(), session.work_date, job, &e);
    }
    if (e) {
        showPrintError(owner, e);
        return false;
    }
    hideLabels(job);
    return showBandedReport(owner, session.equipment(), job.layout.report, rowsOf(job), labels);
}

} // namespace qorva::ledger

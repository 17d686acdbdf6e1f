#include "prints/LedgerPrint.h"

#include "gui/BusyCursor.h"
#include "prints/LedgerFooter.h"
#include "report/Format.h"
#include "shared/BandedPrint.h"
#include "shared/Session.h"

#include <algorithm>
#include <limits>

namespace qorva::ledger {

namespace {

// The fields the footer sums: those of its figures and, for the rules, VALUE and PUREVALUE.
QStringList summedFields(const LedgerPrintJob &job)
{
    QStringList fields;
    for (const FooterSum &s : job.layout.sums) {
        if (!s.field.isEmpty() && !fields.contains(s.field))
            fields << s.field;
    }
    if (job.rules != FooterRules::SumsOnly) {
        for (const QString &f : {QStringLiteral("VALUE"), QStringLiteral("PUREVALUE")}) {
            if (!fields.contains(f))
                fields << f;
        }
    }
    return fields;
}

// The labels known before the rows are read: the job's own, the depreciation period and the
// date; and the base of the footer's percentage.
QHash<QString, QString> labelsBefore(const QSqlDatabase &db, const QString &workDate, const LedgerPrintJob &job,
                                     qint64 *base, DbError *err)
{
    QHash<QString, QString> labels = job.labels;
    DbError e;
    *base = 0;
    if (job.rules != FooterRules::SumsOnly)
        *base = percentageBase(db, &e);
    QString period;
    if (!e)
        period = depreciationPeriod(db, &e);
    if (err)
        *err = e;
    if (e)
        return labels;
    if (!period.isNull())
        labels.insert(QStringLiteral("Labelzhejiu"), period);
    labels.insert(QStringLiteral("Labeldate"), workDate);
    return labels;
}

// The print's rows in one read that also sums the footer's fields: the layout's fields, then
// any summed field the layout does not show (read for its sum alone); the footer's labels made
// from the rows read.
struct PrintRows {
    SqlStatement statement;
    report::ReadPlan plan;
    RowLabels footer;
};

PrintRows rowsOf(const LedgerPrintJob &job, qint64 base)
{
    QStringList fields = job.layout.fields();
    report::ReadPlan plan;
    plan.keptColumns = int(fields.size());
    plan.expectedRows = int(std::clamp<qint64>(job.expectedRows, 0, std::numeric_limits<int>::max()));
    const QStringList summed = summedFields(job);
    for (const QString &f : summed) {
        qsizetype at = -1;
        for (qsizetype i = 0; i < fields.size() && at < 0; ++i) {
            if (fields.at(i).compare(f, Qt::CaseInsensitive) == 0)
                at = i;
        }
        if (at < 0) {
            fields << f;
            at = fields.size() - 1;
        }
        plan.totalled << int(at);
    }
    auto footer = [sums = job.layout.sums, rules = job.rules, summed, base](const report::RowSet &rows) {
        SelectionTotals totals;
        totals.rows = rows.size();
        for (qsizetype i = 0; i < summed.size(); ++i)
            totals.sums.insert(summed.at(i), rows.totals().value(i));
        QHash<QString, QString> labels;
        for (const FooterSum &s : sums) {
            const QVariant figure = s.field.isEmpty() ? QVariant(totals.rows) : QVariant(totals.sums.value(s.field));
            labels.insert(s.label, report::formatValue(figure, s.format));
        }
        if (rules != FooterRules::SumsOnly)
            labels.insert(ledgerFooterLabels(base, totals, rules == FooterRules::Appendix));
        return labels;
    };
    return PrintRows{selectionStatement(job.selection, fields, job.order), plan, footer};
}

void hideLabels(LedgerPrintJob &job)
{
    for (const QString &name : job.hidden)
        job.layout.report.setLabelVisible(name, false);
}

} // namespace

DbError fillLedgerPrint(const QSqlDatabase &db, const QString &workDate, LedgerPrintJob &job)
{
    DbError e;
    qint64 base = 0;
    const QHash<QString, QString> labels = labelsBefore(db, workDate, job, &base, &e);
    if (e)
        return e;
    hideLabels(job);
    const PrintRows rows = rowsOf(job, base);
    return fillBandedReport(db, job.layout.report, rows.statement, labels, report::NullMargin::Refused, rows.plan, rows.footer);
}

bool printLedger(QWidget *owner, Session &session, LedgerPrintJob &job)
{
    if (!paperFits(owner, session.equipment(), job.layout.report))
        return false;
    DbError e;
    QHash<QString, QString> labels;
    qint64 base = 0;
    {
        BusyCursor busy;
        labels = labelsBefore(session.equipment(), session.work_date, job, &base, &e);
    }
    if (e) {
        showPrintError(owner, e);
        return false;
    }
    hideLabels(job);
    const PrintRows rows = rowsOf(job, base);
    const bool shown = showBandedReport(owner, session.equipment(), job.layout.report, rows.statement, labels, {}, rows.plan,
                                        rows.footer);
    job.layout.report.rows = {}; // the preview has closed: its rows are given back
    return shown;
}

} // namespace qorva::ledger

/*
 * Runs a statistical summary into its result table and holds helpers its summaries share.
 * runSummary takes the rows a Summary computes and walks each row's steps to report progress and
 * poll for a cancel. It writes each row with insertResultRow, then hands over to the summary's
 * close for the closing rows. The row count and delete serve the window's question before a run.
 * closingNames, departmentRows and the cell helpers are used by summaries as they build their
 * rows.
 */
#include "summaries/SummaryRun.h"

#include "core/Database.h"
#include "shared/Rounding.h"

#include <QRegularExpression>

namespace qorva::ledger {

QString Summary::noRowsMessage() const
{
    return byDepartment() ? QStringLiteral("无汇总部门！") : QStringLiteral("无汇总类别项！");
}

qint64 resultRowCount(const QSqlDatabase &db, const Summary &s, DbError *err)
{
    return sql::scalar(db, QStringLiteral("SELECT COUNT(*) FROM %1").arg(s.table()), {}, err).toLongLong();
}

DbError deleteResults(const QSqlDatabase &db, const Summary &s)
{
    return sql::exec(db, QStringLiteral("DELETE FROM %1").arg(s.table()));
}

DbError insertResultRow(const QSqlDatabase &db, const Summary &s, const QString &name, const QHash<QString, QVariant> &values)
{
    const QStringList cols = s.columns();
    // The name takes the first placeholder and the columns of columns() follow in order. A column
    // missing from `values` binds a default QVariant, so its cell is left Null.
    QString text = QStringLiteral("INSERT INTO %1 (%2").arg(s.table(), s.nameColumn());
    QString marks = QStringLiteral("?");
    QVariantList binds{name};
    for (const QString &c : cols) {
        text += QStringLiteral(", ") + c;
        marks += QStringLiteral(", ?");
        binds << values.value(c);
    }
    text += QStringLiteral(") VALUES (") + marks + QLatin1Char(')');
    return sql::exec(db, text, binds);
}

RunEnd runSummary(const QSqlDatabase &db, const Summary &s, bool ownDepartments, const RunHooks &hooks, DbError *err)
{
    DbError e;
    const QList<SummaryRow> rows = s.computeRows(db, ownDepartments, &e);
    auto fail = [&](const DbError &x) {
        if (err)
            *err = x;
        return RunEnd::Failed;
    };
    if (e)
        return fail(e);
    if (rows.isEmpty())
        return RunEnd::NoRows;
    for (const SummaryRow &row : rows) {
        QHash<QString, QVariant> values;
        for (const SummaryStep &step : row.steps) {
            // The step's text is published before its poll, so after a cancel the progress shows
            // the step it stopped at.
            hooks.progress(step.text);
            // Returning here skips insertResultRow for this row: its gathered values are
            // discarded, earlier rows stay, and close is never called.
            if (step.poll && !hooks.running())
                return RunEnd::Cancelled; // the row being made is dropped
            QString text = step.text;
            for (const SummaryCell &c : step.cells) {
                values.insert(c.column, c.value);
                // Only a non-Null cell with a shown text extends the progress, so the text grows
                // cell by cell, e.g. "…--F机" then "…--F机 = 12.5".
                if (!c.value.isNull() && !c.shown.isEmpty()) {
                    text += c.shown;
                    hooks.progress(text);
                }
            }
            hooks.yield();
        }
        e = insertResultRow(db, s, row.name, values);
        if (e)
            return fail(e);
        hooks.yield();
    }
    // close gets the same rows and hooks, so it can poll and report as well; its RunEnd becomes
    // the run's result unless it sets an error.
    const RunEnd end = s.close(db, rows, hooks, &e);
    if (e)
        return fail(e);
    return end;
}

ClosingNames closingNames(const QString &lastCategory)
{
    // Captures the leading digits and an optional dot with digits. "3.机床" gives n = 3, so the
    // names are "4.合    计" and "5.占百分比 %". A name with no leading number, or "0.", yields the
    // plain names. "0.5x" is not zero, so n = 0 and the total is "1.合    计".
    static const QRegularExpression leading(QStringLiteral(R"(^\s*([0-9]*)(\.[0-9]*)?)"));
    const QRegularExpressionMatch m = leading.match(lastCategory);
    const QString whole = m.captured(1);
    const QString fraction = m.captured(2).mid(1);
    const bool zero = whole.toLongLong() == 0 && fraction.toLongLong() == 0;
    const QString total = QStringLiteral("合    计");
    const QString percentage = QStringLiteral("占百分比 %");
    if (zero)
        return {total, percentage};
    const qint64 n = whole.toLongLong();
    return {QString::number(n + 1) + QLatin1Char('.') + total, QString::number(n + 2) + QLatin1Char('.') + percentage};
}

QString departmentKey(bool ownDepartments)
{
    return ownDepartments ? QStringLiteral("upper(department.Number)") : QStringLiteral("upper(substr(department.Number, 1, 2))");
}

QList<SummaryDepartment> departmentRows(const QSqlDatabase &db, bool ownDepartments, DbError *err)
{
    DbError e;
    // Every department number with machines, each level-1 number once whether it holds machines
    // itself or only through its level-2 departments.
    const QList<QVariantList> keys = sql::readRows(
        db, QStringLiteral("SELECT DISTINCT %1 FROM %2 WHERE department.Number <> 'X@#' ORDER BY 1")
                .arg(departmentKey(ownDepartments), kLedgerWithDepartment),
        {}, &e);
    QHash<QString, QString> names;
    if (!e) {
        // Rows come in rowid order and only the first name of each upper-cased number is kept.
        // When pooled, the key is the first two characters, so a level-1 key gets a name only if
        // some department has exactly that number.
        const QList<QVariantList> deps =
            sql::readRows(db, QStringLiteral("SELECT upper(Number), Depart FROM department ORDER BY rowid"), {}, &e);
        for (const QVariantList &d : deps)
            if (!names.contains(d.at(0).toString()))
                names.insert(d.at(0).toString(), d.at(1).toString());
    }
    QList<SummaryDepartment> out;
    for (const QVariantList &k : keys)
        out << SummaryDepartment{k.at(0).toString(), names.value(k.at(0).toString())};
    if (err)
        *err = e;
    // On any error the list is empty and err carries the error; an error in the key reading also
    // skips the name reading.
    return e ? QList<SummaryDepartment>{} : out;
}

QVariant roundedCell(const QVariant &v, int places)
{
    if (v.isNull())
        return {};
    const double r = round_to_digits(v.toDouble(), places);
    return r == 0 ? QVariant() : QVariant(r);
}

QVariant countCell(const QVariant &v)
{
    if (v.isNull())
        return {};
    // qRound64 rounds to the nearest whole number: 2.6 becomes 3, while 0.4 becomes 0 and so Null.
    const qint64 n = qRound64(v.toDouble());
    return n == 0 ? QVariant() : QVariant(n);
}

QString shownValue(const QVariant &v)
{
    if (v.isNull())
        return {};
    // Fifteen significant digits in 'g' form, so 12.5 shows as " = 12.5" with no trailing zeros.
    return QStringLiteral(" = ") + QString::number(v.toDouble(), 'g', 15);
}

} // namespace qorva::ledger

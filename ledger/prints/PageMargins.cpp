/*
 * Reads and writes the print margins kept in the first row of yebianju. marginTexts gives the
 * window its texts and, when asked, a snapshot of the row it read. saveMargins later takes that
 * snapshot and the texts that were shown. From them it tells a stored row from an empty table,
 * writes only the margins that changed, and lets RowEdit report the fields that were changed
 * elsewhere since the read.
 */
#include "prints/PageMargins.h"

#include "core/Database.h"
#include "core/Numbers.h"
#include "core/Transaction.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace qorva::ledger {

MarginTexts marginTexts(const QSqlDatabase &db, DbError *err, RowSnapshot *read)
{
    QSqlQuery q = sql::run(db, QStringLiteral("SELECT \"Left\", \"Right\", \"Top\", \"Bottom\" FROM yebianju ORDER BY rowid LIMIT 1"),
                           {}, err);
    // The snapshot is cleared and marked absent first, so an empty table or a failed query leaves
    // it absent.
    if (read) {
        read->clear();
        read->setAbsent(true);
    }
    if (!q.next())
        return {QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("24"), QStringLiteral("24")};
    if (read)
        *read = RowSnapshot(q.record());
    MarginTexts out;
    for (int i = 0; i < 4; ++i)
        out[i] = q.value(i).isNull() ? QString() : QString::number(q.value(i).toDouble(), 'g', 15);
    return out;
}

DbError saveMargins(const QSqlDatabase &db, const MarginTexts &texts, const RowSnapshot &read, const MarginTexts &shown,
                    QList<FieldConflict> *conflicts, const std::array<bool, 4> &edited)
{
    conflicts->clear();
    const auto changed = [&](int i) { return edited[std::size_t(i)] || texts[i] != shown[i]; };
    QVariantList values;
    for (int i = 0; i < 4; ++i) {
        const QString &t = texts[i];
        // An empty box becomes 0. On a stored row it is still written only when changed(i) holds,
        // because the edit below sets only changed fields.
        if (t.trimmed().isEmpty()) {
            values << 0.0;
            continue;
        }
        // A margin of a stored row left as shown is not written, so it is not checked again.
        if (!read.absent() && !changed(i)) {
            // A null keeps values aligned with the columns. It never reaches the INSERT, because
            // an insert happens only when the read was absent, and then this branch is not taken.
            values << QVariant();
            continue;
        }
        const std::optional<double> mm = num::parseNumber(t);
        // Every box is checked before the transaction starts, and the first bad one ends the save
        // with nothing written; for example "120" or "-1" gets the range message naming its box.
        if (!mm)
            return DbError::make(1, kMarginNotNumber);
        if (*mm < 0 || *mm > kMaxMargin)
            return DbError::make(1, num::outOfRange(kMarginCaptions[i]));
        values << *mm;
    }
    static const char *const columns[] = {"Left", "Right", "Top", "Bottom"};
    return inTransaction(db, [&]() -> DbError {
        DbError e;
        // Existence is checked inside the transaction, so the choice between insert and edit
        // follows the table as it is at write time.
        const bool hasRow = sql::scalar(db, QStringLiteral("SELECT 1 FROM yebianju LIMIT 1"), {}, &e).isValid();
        if (e)
            return e;
        if (!hasRow && !read.absent())
            return DbError::rowGone(); // another program deleted the row: nothing is made in its place
        if (!hasRow)
            return sql::exec(db, QStringLiteral("INSERT INTO yebianju (\"Left\", \"Right\", \"Top\", \"Bottom\") VALUES (?,?,?,?)"),
                             values);
        // A row made meanwhile by another window is edited like a row read empty.
        RowEdit edit(QStringLiteral("yebianju"), QStringLiteral("rowid = (SELECT MIN(rowid) FROM yebianju)"), {}, read);
        for (int i = 0; i < 4; ++i) {
            if (changed(i))
                edit.field(QLatin1String(columns[i]), kMarginCaptions[i], values.at(i));
        }
        const RowEdit::Result r = edit.applyChecked(db);
        *conflicts = r.conflicts;
        return r.error;
    });
}

} // namespace qorva::ledger

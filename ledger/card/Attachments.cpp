/*
 * Reads and writes a machine's attachment rows in table fujian with SQL built from
 * kAttachmentColumns, so column names, placeholders and the values array share one order. insert,
 * update and remove each run in a transaction; insert first checks the machine is still as read,
 * while update and remove reach their row through rowAsRead. cellValue and isEmpty turn typed text
 * into stored values and tell when a row holds nothing.
 */
#include "card/Attachments.h"

#include "core/Database.h"
#include "core/Numbers.h"
#include "core/Transaction.h"
#include "card/CardStore.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace qorva::ledger {

namespace {

QStringList columnNames()
{
    QStringList out;
    for (const AttachmentColumn &c : kAttachmentColumns)
        out << QLatin1String(c.column);
    return out;
}

// The row's values in column order, bound after equid in the INSERT.
QVariantList valuesOf(const Attachment &row)
{
    QVariantList out;
    for (const QVariant &v : row.values)
        out << v;
    return out;
}

} // namespace

QList<Attachment> Attachments::load(qint64 equid, DbError *err) const
{
    QList<Attachment> rows;
    // The rowid is selected first, so table column i is result value i+1; rows with the same
    // sequence number keep rowid order.
    QSqlQuery q = sql::run(m_db,
                           QStringLiteral("SELECT rowid, %1 FROM fujian WHERE equid = ? ORDER BY xuhao, rowid")
                               .arg(columnNames().join(QStringLiteral(", "))),
                           {equid}, err);
    while (q.next()) {
        Attachment a;
        a.rowid = q.value(0).toLongLong();
        for (int i = 0; i < int(a.values.size()); ++i)
            a.values[i] = q.value(i + 1);
        rows.append(a);
    }
    return rows;
}

qint64 Attachments::insert(qint64 equid, const QString &number, const Attachment &row, DbError *err) const
{
    qint64 rowid = 0;
    // No attachment is written for a machine another program deleted or renumbered meanwhile,
    // nor for one that took its key.
    const DbError e = inTransaction(m_db, [&]() -> DbError {
        // A machine gone or renumbered ends the transaction with that error and nothing is
        // inserted.
        if (DbError x = machineAsRead(equid, number).stillThere(m_db))
            return x;
        DbError x;
        // One placeholder for equid plus one per column: with eleven columns the VALUES list holds
        // twelve.
        QSqlQuery q = sql::run(m_db,
                               QStringLiteral("INSERT INTO fujian (equid, %1) VALUES (?%2)")
                                   .arg(columnNames().join(QStringLiteral(", ")),
                                        QStringLiteral(",?").repeated(int(kAttachmentColumns.size()))),
                               QVariantList{equid} + valuesOf(row), &x);
        if (!x)
            rowid = q.lastInsertId().toLongLong();
        return x;
    });
    if (err)
        *err = e;
    // Any error gives rowid 0, the value Attachment uses for a row not yet stored.
    return e ? 0 : rowid;
}

RowSnapshot Attachments::snapshot(const Attachment &row)
{
    RowSnapshot s;
    for (std::size_t i = 0; i < kAttachmentColumns.size(); ++i)
        s.set(QLatin1String(kAttachmentColumns.at(i).column), row.values.at(i));
    return s;
}

RowKey Attachments::rowAsRead(qint64 equid, qint64 rowid, const RowSnapshot &read)
{
    // Besides the rowid, equid and the read sequence number must still match, so a reused rowid of
    // another row is not taken for this one.
    RowKey key(QStringLiteral("fujian"), QStringLiteral("rowid = ?"), {rowid});
    key.asRead(QStringLiteral("equid"), equid).asRead(QStringLiteral("xuhao"), read.value(QStringLiteral("xuhao")));
    return key;
}

DbError Attachments::update(qint64 equid, const RowSnapshot &read, const Attachment &row, QList<FieldConflict> *conflicts) const
{
    RowEdit edit(rowAsRead(equid, row.rowid, read), read);
    for (std::size_t i = 0; i < kAttachmentColumns.size(); ++i)
        edit.field(QLatin1String(kAttachmentColumns.at(i).column), QString::fromUtf8(kAttachmentColumns.at(i).caption),
                   row.values.at(i));
    return inTransaction(m_db, [&]() -> DbError {
        // Only apply runs inside the transaction; conflicts is written unconditionally, so callers
        // must pass a list.
        const RowEdit::Result r = edit.apply(m_db);
        *conflicts = r.conflicts;
        return r.error;
    });
}

DbError Attachments::remove(qint64 equid, const Attachment &row) const
{
    // The snapshot is taken from the row passed in, so the sequence number checked is that row's;
    // the model therefore passes its copy as read for a dirty row.
    return inTransaction(m_db, [&] { return rowAsRead(equid, row.rowid, snapshot(row)).remove(m_db); });
}

std::optional<QVariant> Attachments::cellValue(int column, const QString &typed, QString *refusal)
{
    const AttachmentColumn &c = kAttachmentColumns.at(column);
    // Text columns keep the typed text as is, blanks included; only an empty string becomes Null.
    if (!c.numeric)
        return typed.isEmpty() ? QVariant() : QVariant(typed);
    // Numeric text is trimmed first, so a cell of blanks is Null too.
    const QString t = typed.trimmed();
    if (t.isEmpty())
        return QVariant();
    const QString caption = QString::fromUtf8(c.caption);
    const std::optional<double> d = num::parseNumber(t);
    if (!d) {
        if (refusal)
            *refusal = QStringLiteral("“%1”只能输入数字！").arg(caption);
        return std::nullopt;
    }
    // The sequence number is a whole number; the other numeric columns take any finite number.
    if (column != 0)
        return QVariant(*d);
    // A value parseNumber accepts still needs parseWhole here: 2.5 differs from its truncation 2
    // and gets the whole-number message, while a value without a fraction that parseWhole rejects
    // gets num::outOfRange.
    if (const std::optional<qint64> n = num::parseWhole(t))
        return QVariant(qlonglong(*n));
    if (refusal) {
        *refusal = *d != std::trunc(*d) ? QStringLiteral("“%1”只能输入整数！").arg(caption)
                                        : num::outOfRange(caption);
    }
    return std::nullopt;
}

bool Attachments::isEmpty(const Attachment &row)
{
    return std::all_of(row.values.begin(), row.values.end(), [](const QVariant &v) {
        // A cell is empty when Null or when its text is empty; a numeric 0 has text and is not
        // empty.
        return v.isNull() || v.toString().isEmpty();
    });
}

} // namespace qorva::ledger

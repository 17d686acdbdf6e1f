/*
 * Supports editing a row that other programs may change in the meantime. RowSnapshot keeps the
 * values as read, by lower-case column. RowEdit gathers the fields whose typed value differs from
 * that snapshot, and apply reads those columns again: a column changed by someone else to a third
 * value is a conflict and nothing is written, otherwise one UPDATE sets the fields and their
 * companion columns. RowKey names the row by table, condition and binds, and asRead narrows that
 * condition to the value a column had when read. After a save, saved(written()) brings the
 * snapshot up to date; after conflicts, settle does.
 */
#include "core/RowEdit.h"

#include "core/Database.h"

#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>

namespace qorva {

namespace {

// Bool counts as a number, so true equals 1 and "1" in sameValue.
bool isNumber(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Bool:
        return true;
    default:
        return false;
    }
}

// Column names are compared as the engine compares them, without regard to case.
QString key(const QString &column) { return column.toLower(); }

QString quoted(const QString &column) { return QLatin1Char('"') + column + QLatin1Char('"'); }

} // namespace

// Numbers are compared as doubles when both sides convert: 5 and "5.0" are equal. Anything else is
// compared as text, so "abc" and "ABC" differ.
bool sameValue(const QVariant &a, const QVariant &b)
{
    const bool aNull = !a.isValid() || a.isNull();
    const bool bNull = !b.isValid() || b.isNull();
    if (aNull || bNull) {
        // A text box shows Null and an empty text alike.
        const auto blank = [](const QVariant &v, bool null) { return null || (v.typeId() == QMetaType::QString && v.toString().isEmpty()); };
        return blank(a, aNull) && blank(b, bNull);
    }
    if (isNumber(a) || isNumber(b)) {
        bool okA = false, okB = false;
        const double x = a.toDouble(&okA);
        const double y = b.toDouble(&okB);
        if (okA && okB)
            return x == y;
    }
    return a.toString() == b.toString();
}

RowSnapshot::RowSnapshot(const QSqlRecord &record)
{
    for (int i = 0; i < record.count(); ++i)
        set(record.fieldName(i), record.value(i));
}

void RowSnapshot::set(const QString &column, const QVariant &value) { m_values.insert(key(column), value); }
QVariant RowSnapshot::value(const QString &column) const { return m_values.value(key(column)); }
bool RowSnapshot::contains(const QString &column) const { return m_values.contains(key(column)); }
// True only when a stored value was taken for this column and the user still has the value they
// had at that moment.
bool RowSnapshot::givesUp(const QString &column, const QVariant &value) const
{
    const auto it = m_taken.constFind(key(column));
    return it != m_taken.constEnd() && sameValue(*it, value);
}

// The written values become the values as read, and taken columns are forgotten, so later edits
// are compared afresh.
void RowSnapshot::saved(const QList<std::pair<QString, QVariant>> &written)
{
    for (const auto &[column, value] : written)
        set(column, value);
    m_taken.clear();
}

void RowSnapshot::clear()
{
    m_values.clear();
    m_taken.clear();
    m_absent = false;
}

// Each conflicting column's stored value becomes its read value, so the next apply does not report
// the same conflict again. With takeStored, the user's own value is remembered, so field() and
// changed() drop it instead of writing over the stored one.
void RowSnapshot::settle(const QList<FieldConflict> &conflicts, bool takeStored)
{
    for (const FieldConflict &c : conflicts) {
        set(c.column, c.stored);
        if (takeStored)
            m_taken.insert(key(c.column), c.value);
    }
}

RowKey::RowKey(QString table, QString where, QVariantList keys)
    : m_table(std::move(table)), m_where(std::move(where)), m_binds(std::move(keys))
{
}

// The old condition is parenthesised so an OR inside it keeps its meaning: "a=? OR b=?" becomes
// "(a=? OR b=?) AND "x" IS ?". The new ? comes last, matching the bind appended after the others.
RowKey &RowKey::asRead(const QString &column, const QVariant &value)
{
    // IS compares as = does (the column's affinity and collation) and matches Null with Null.
    m_where = QLatin1Char('(') + m_where + QStringLiteral(") AND ") + quoted(column) + QStringLiteral(" IS ?");
    m_binds << (value.isValid() ? value : QVariant());
    return *this;
}

DbError RowKey::stillThere(const QSqlDatabase &db, const QString &goneText) const
{
    DbError e = qorva::stillThere(db, m_table, m_where, m_binds);
    return e.isRowGone() ? DbError::rowGone(goneText) : e;
}

DbError RowKey::remove(const QSqlDatabase &db, const QString &goneText) const
{
    DbError e = sql::execOnRow(db, QStringLiteral("DELETE FROM %1 WHERE %2").arg(m_table, m_where), m_binds);
    return e.isRowGone() ? DbError::rowGone(goneText) : e;
}

// SET placeholders come before WHERE placeholders in the text, so the values are bound ahead of
// the keys.
DbError RowKey::update(const QSqlDatabase &db, const QString &sets, const QVariantList &values,
                       const QString &goneText) const
{
    DbError e = sql::execOnRow(db, QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(m_table, sets, m_where),
                               values + m_binds);
    return e.isRowGone() ? DbError::rowGone(goneText) : e;
}

RowEdit::RowEdit(QString table, QString where, QVariantList keys, RowSnapshot read)
    : m_table(std::move(table)), m_where(std::move(where)), m_keys(std::move(keys)), m_read(std::move(read))
{
}

RowEdit::RowEdit(const RowKey &key, RowSnapshot read)
    : m_table(key.table()), m_where(key.where()), m_keys(key.binds()), m_read(std::move(read))
{
}

// Narrows the edit's condition through a temporary RowKey with the snapshot's value. The column
// must be in the snapshot, which is asserted in debug builds only.
RowEdit &RowEdit::asRead(const QString &column)
{
    Q_ASSERT(m_read.contains(column));
    RowKey key(m_table, m_where, m_keys);
    key.asRead(column, m_read.value(column));
    m_where = key.where();
    m_keys = key.binds();
    return *this;
}

// Skips a value equal to the one read. changed() records it even when equal, which forces a write,
// unless the value was given up.
RowEdit &RowEdit::field(const QString &column, const QString &caption, const QVariant &value,
                        const QList<std::pair<QString, QVariant>> &also)
{
    if (m_read.givesUp(column, value) || sameValue(m_read.value(column), value))
        return *this;
    return changed(column, caption, value, also);
}

RowEdit &RowEdit::changed(const QString &column, const QString &caption, const QVariant &value,
                          const QList<std::pair<QString, QVariant>> &also)
{
    if (m_read.givesUp(column, value))
        return *this;
    m_fields << Field{column, caption, m_read.value(column), value, also};
    return *this;
}

QStringList RowEdit::columns() const
{
    QStringList out;
    for (const Field &f : m_fields)
        out << f.column;
    return out;
}

// Each field is followed by its companion columns, in the order apply sets them.
QList<std::pair<QString, QVariant>> RowEdit::written() const
{
    QList<std::pair<QString, QVariant>> out;
    for (const Field &f : m_fields) {
        out.append({f.column, f.value});
        out << f.also;
    }
    return out;
}

QList<FieldConflict> RowEdit::conflicts(const QSqlDatabase &db, DbError *err, bool *gone) const
{
    QList<FieldConflict> out;
    if (gone)
        *gone = false;
    if (m_fields.isEmpty())
        return out;
    QStringList cols;
    for (const Field &f : m_fields)
        cols << quoted(f.column);
    DbError e;
    // Selects only the edited columns, in field order, so q.value(i) belongs to field i.
    QSqlQuery q = sql::run(db, QStringLiteral("SELECT %1 FROM %2 WHERE %3").arg(cols.join(QStringLiteral(", ")), m_table, m_where),
                           m_keys, &e);
    if (e) {
        if (err)
            *err = e;
        return out;
    }
    if (!q.next()) {
        if (gone)
            *gone = true;
        return out;
    }
    for (int i = 0; i < m_fields.size(); ++i) {
        const Field &f = m_fields.at(i);
        const QVariant stored = q.value(i);
        // Read 5, typed 7: stored 6 is a conflict, while stored 7 (someone else wrote the same
        // value) is not.
        if (!sameValue(stored, f.read) && !sameValue(stored, f.value))
            out << FieldConflict{f.column, f.caption, f.read, stored, f.value};
    }
    return out;
}

DbError stillThere(const QSqlDatabase &db, const QString &table, const QString &where, const QVariantList &keys)
{
    DbError e;
    // No row gives an invalid value. Only when the query itself did not fail is that turned into a
    // gone-row error.
    if (!sql::scalar(db, QStringLiteral("SELECT 1 FROM %1 WHERE %2 LIMIT 1").arg(table, where), keys, &e).isValid() && !e)
        e = DbError::rowGone();
    return e;
}


// Locates a basedata row by kMachineAsReadWhere, with the id and the number bound in that order.
RowKey machineAsRead(qint64 id, const QString &number)
{
    return RowKey(QStringLiteral("basedata"), kMachineAsReadWhere, {id, number});
}

DbError machineStillThere(const QSqlDatabase &db, qint64 equipmentId, const QString &number)
{
    return machineAsRead(equipmentId, number).stillThere(db);
}


// With no field to write, nothing is read or run. Conflicts are checked in a query of their own
// before the UPDATE, and any conflict, error or gone row returns before writing.
RowEdit::Result RowEdit::apply(const QSqlDatabase &db, const QString &goneText) const
{
    Result r;
    if (m_fields.isEmpty())
        return r;
    r.conflicts = conflicts(db, &r.error, &r.rowGone);
    if (r.rowGone)
        r.error = DbError::rowGone(goneText);
    if (r.error || !r.conflicts.isEmpty())
        return r;
    QStringList sets;
    QVariantList binds;
    for (const Field &f : m_fields) {
        sets << quoted(f.column) + QStringLiteral(" = ?");
        binds << f.value;
        for (const auto &[column, value] : f.also) {
            sets << quoted(column) + QStringLiteral(" = ?");
            binds << value;
        }
    }
    binds << m_keys;
    QSqlQuery q = sql::run(db, QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(m_table, sets.join(QStringLiteral(", ")), m_where),
                           binds, &r.error);
    // Written only when the UPDATE reported no error.
    r.written = !r.error;
    return r;
}

// With nothing to write, still confirms the row exists, so saving an unchanged form reports a row
// deleted by someone else.
RowEdit::Result RowEdit::applyChecked(const QSqlDatabase &db, const QString &goneText) const
{
    if (!m_fields.isEmpty())
        return apply(db, goneText);
    Result r;
    r.error = stillThere(db, m_table, m_where, m_keys);
    r.rowGone = r.error.isRowGone();
    if (r.rowGone)
        r.error = DbError::rowGone(goneText);
    return r;
}

} // namespace qorva

/*
 * Implements keyset paging. countStatement counts the rows once; pageStatement reads up to a page
 * of rows in key order from a key tuple on; keysAfter builds that comparison, Null keys included.
 * PagedRowsModel holds a few pages, the most recently used first. row() finds a held page or has
 * readPage fetch it. readPage continues from the previous page's last keys when that page is held
 * and full, or else looks up the key tuple at the page's first offset. Each stored row holds the
 * key values first, then the columns, so value() skips the keys.
 */
#include "core/PagedRows.h"

#include "core/Database.h"

#include <QSqlRecord>

using namespace qorva;

namespace quillet {

namespace {

// 16 pages of 128 rows, so at most 2048 rows are held whatever the list's length.
constexpr int kPagesKept = 16;

// An empty where becomes the always-true 1, so the statements stay well formed.
QString whereText(const SqlCondition &where) { return where.isEmpty() ? QStringLiteral("1") : where.sql; }

QString placeholders(qsizetype n)
{
    QStringList marks;
    for (qsizetype i = 0; i < n; ++i)
        marks << QStringLiteral("?");
    return marks.join(QStringLiteral(", "));
}

// Builds the condition for the keys from position i on. When none of their values is Null, a
// single comparison or a row-value comparison does; otherwise the keys are expanded one at a time.
SqlCondition after(const QStringList &keys, const QVariantList &values, int i, bool inclusive)
{
    const QString op = inclusive ? QStringLiteral(">=") : QStringLiteral(">");
    bool restKnown = true;
    // Any Null among the remaining values rules out the row-value form.
    for (int k = i; k < keys.size(); ++k)
        restKnown = restKnown && !values.at(k).isNull();
    if (restKnown) {
        if (i == keys.size() - 1)
            return SqlCondition{keys.at(i) + QLatin1Char(' ') + op + QStringLiteral(" ?"), {values.at(i)}};
        // A row value: the engine walks the index from the key on.
        return SqlCondition{QStringLiteral("(%1) %2 (%3)")
                                .arg(keys.mid(i).join(QStringLiteral(", ")), op, placeholders(keys.size() - i)),
                            values.mid(i)};
    }
    const QString &k = keys.at(i);
    if (i == keys.size() - 1) // a Null last key: every later row has a value there
        return SqlCondition{inclusive ? QStringLiteral("1") : QStringLiteral("%1 IS NOT NULL").arg(k), {}};
    const SqlCondition rest = after(keys, values, i + 1, inclusive);
    // A Null here: the rows still Null on this key are decided by the rest, and every non-Null row
    // comes later. For keys (a, b), values (Null, 5), not inclusive, this gives ((a IS NULL AND b
    // > ?) OR a IS NOT NULL), with 5 bound.
    if (values.at(i).isNull()) {
        SqlCondition c{QStringLiteral("((%1 IS NULL AND ").arg(k), {}};
        c.append(rest);
        return c.append(QStringLiteral(") OR %1 IS NOT NULL)").arg(k));
    }
    // Either this key is greater, or it is equal and the rest decide; the value is bound twice. A
    // Null in k fails both tests, which matches Null sorting first.
    SqlCondition c{QStringLiteral("(%1 > ? OR (%1 = ? AND ").arg(k), {values.at(i), values.at(i)}};
    c.append(rest);
    return c.append(QStringLiteral("))"));
}

} // namespace

SqlCondition keysAfter(const QStringList &keys, const QVariantList &values, bool inclusive)
{
    return after(keys, values, 0, inclusive);
}

SqlStatement countStatement(const PagedSource &source)
{
    // The from values come before the where values, in the order their text appears.
    return SqlStatement{QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(source.from.sql, whereText(source.where)),
                        source.from.binds + source.where.binds};
}

SqlStatement pageStatement(const PagedSource &source, const QVariantList &after, bool inclusive, int rows)
{
    const QString keys = source.keys.join(QStringLiteral(", "));
    // Keys are selected ahead of the columns, so each row starts with its key values, which
    // readPage reuses as the next start.
    SqlStatement s{QStringLiteral("SELECT %1, %2 FROM %3 WHERE (%4)").arg(keys, source.columns, source.from.sql,
                                                                         whereText(source.where)),
                   source.from.binds + source.where.binds};
    if (!after.isEmpty())
        s.append(QStringLiteral(" AND ")).append(keysAfter(source.keys, after, inclusive));
    // The row count is bound as the LIMIT value.
    return s.append(QStringLiteral(" ORDER BY %1 LIMIT ?").arg(keys), {rows});
}

PagedRowsModel::PagedRowsModel(QObject *parent) : QAbstractTableModel(parent) {}

DbError PagedRowsModel::reload(const QSqlDatabase &db, const PagedSource &source)
{
    DbError e;
    QStringList fields;
    {
        // WHERE 0 returns no rows but still gives the record of column names, so the fields are
        // known before any page is read.
        QSqlQuery q = sql::run(db, QStringLiteral("SELECT %1 FROM %2 WHERE 0").arg(source.columns, source.from.sql),
                               source.from.binds, &e);
        const QSqlRecord rec = q.record();
        for (int c = 0; c < rec.count(); ++c)
            fields << rec.fieldName(c);
    }
    if (e)
        return e;
    const SqlStatement counting = countStatement(source);
    const int count = sql::scalar(db, counting.sql, counting.binds, &e).toInt();
    if (e)
        return e;
    // The state is replaced only after both reads succeed, inside one reset, so views fetch
    // everything again.
    beginResetModel();
    m_db = db;
    m_source = source;
    m_fields = fields;
    m_count = count;
    m_pages.clear();
    endResetModel();
    return {};
}

void PagedRowsModel::clear()
{
    beginResetModel();
    m_source = {};
    m_fields.clear();
    m_count = 0;
    m_pages.clear();
    endResetModel();
}

int PagedRowsModel::fieldIndex(const QString &field) const
{
    for (int c = 0; c < m_fields.size(); ++c) {
        if (m_fields.at(c).compare(field, Qt::CaseInsensitive) == 0)
            return c;
    }
    return -1;
}

// Stored in lower case, so headerData finds the caption whatever the field name's case.
void PagedRowsModel::setCaption(const QString &field, const QString &caption) { m_captions.insert(field.toLower(), caption); }

int PagedRowsModel::heldRows() const
{
    int n = 0;
    for (const Page &p : m_pages)
        n += int(p.rows.size());
    return n;
}

QList<QVariantList> PagedRowsModel::readFrom(const QVariantList &keyValues, bool inclusive) const
{
    const SqlStatement s = pageStatement(m_source, keyValues, inclusive, kPageRows);
    return sql::readRows(m_db, s.sql, s.binds);
}

// Reads page `page`: on from the page before it when that is held, else from the key at its
// first position.
void PagedRowsModel::readPage(int page) const
{
    const int keyCount = int(m_source.keys.size());
    QList<QVariantList> rows;
    bool read = false;
    for (const Page &p : std::as_const(m_pages)) {
        // Only a full previous page can be continued from; a shorter one means the list ended
        // there.
        if (p.index == page - 1 && p.rows.size() == kPageRows) {
            // The first keyCount values of its last row are that row's keys. Reading strictly
            // after them gives this page.
            rows = readFrom(p.rows.last().mid(0, keyCount), false);
            read = true;
            break;
        }
    }
    if (!read && page == 0) {
        rows = readFrom({}, true);
    } else if (!read) {
        // Otherwise the key tuple at offset page*128 is read, and the page is read inclusively
        // from it. Page 3 looks at offset 384.
        const QList<QVariantList> at = sql::readRows(
            m_db,
            QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY %1 LIMIT 1 OFFSET ?")
                .arg(m_source.keys.join(QStringLiteral(", ")), m_source.from.sql, whereText(m_source.where)),
            m_source.from.binds + m_source.where.binds + QVariantList{page * kPageRows});
        // No row at that offset means the list shrank, so nothing is held and row() returns null.
        if (at.isEmpty())
            return;
        rows = readFrom(at.first(), true);
    }
    if (rows.isEmpty())
        return;
    // New pages go first, and the least recently used fall off the end once more than 16 are held.
    m_pages.prepend(Page{page, std::move(rows)});
    while (m_pages.size() > kPagesKept)
        m_pages.removeLast();
}

const QVariantList *PagedRowsModel::row(int r) const
{
    if (r < 0 || r >= m_count)
        return nullptr;
    // Row 300 lies on page 2 (300/128), at position 44 within it.
    const int page = r / kPageRows;
    // The second pass looks again after readPage. If the page is still not held, there is no row.
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; i < m_pages.size(); ++i) {
            if (m_pages.at(i).index != page)
                continue;
            // Moving the page found to the front keeps the list in most-recently-used order for
            // eviction.
            if (i > 0)
                m_pages.move(i, 0);
            const QList<QVariantList> &rows = m_pages.first().rows;
            const int at = r - page * kPageRows;
            return at < rows.size() ? &rows.at(at) : nullptr; // the list shrank since it was counted
        }
        if (pass == 0)
            readPage(page);
    }
    return nullptr;
}

QVariant PagedRowsModel::value(int r, int column) const
{
    if (column < 0 || column >= m_fields.size())
        return {};
    const QVariantList *values = row(r);
    // Skips the key values at the front of the stored row.
    const int at = int(m_source.keys.size()) + column;
    return values && at < values->size() ? values->at(at) : QVariant();
}

int PagedRowsModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : m_count; }

int PagedRowsModel::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(m_fields.size()); }

QVariant PagedRowsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    return value(index.row(), index.column());
}

QVariant PagedRowsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return section + 1;
    if (section < 0 || section >= m_fields.size())
        return {};
    // A field with no caption shows its own name.
    return m_captions.value(m_fields.at(section).toLower(), m_fields.at(section));
}

} // namespace quillet

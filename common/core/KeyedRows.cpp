#include "core/KeyedRows.h"

#include "core/Database.h"

#include <sqlite3.h>

namespace qorva {

namespace {

// Runs `text` with its values bound on the engine's own handle of `db` and hands every row to
// `row` while it is current; the statement is finished before this returns. Through the engine
// itself a list of the whole plant needs no variant per value.
template <typename OnRow>
DbError eachRow(const QSqlDatabase &db, const QString &text, const QVariantList &binds, OnRow row)
{
    sqlite3 *h = nativeHandle(db);
    sqlite3_stmt *st = nullptr;
    const QByteArray utf8 = text.toUtf8();
    int rc = h ? sqlite3_prepare_v2(h, utf8.constData(), int(utf8.size()), &st, nullptr) : SQLITE_MISUSE;
    if (rc == SQLITE_OK)
        rc = bindValues(st, binds);
    while (rc == SQLITE_OK || rc == SQLITE_ROW) {
        rc = sqlite3_step(st);
        if (rc == SQLITE_ROW)
            row(st);
    }
    DbError e;
    if (rc != SQLITE_DONE) {
        e = h ? DbError::fromEngine(sqlite3_extended_errcode(h), QString::fromUtf8(sqlite3_errmsg(h)))
              : DbError::make(SQLITE_MISUSE, QStringLiteral("数据库没有打开"));
    }
    sqlite3_finalize(st);
    return e;
}

} // namespace

QList<qint64> readKeys(const QSqlDatabase &db, const QString &text, const QVariantList &binds, DbError *err)
{
    // A list of the whole plant's records gives a quarter of a million keys.
    QList<qint64> keys;
    DbError e = eachRow(db, text, binds, [&keys](sqlite3_stmt *st) { keys << sqlite3_column_int64(st, 0); });
    if (e)
        keys.clear();
    if (err)
        *err = std::move(e);
    return keys;
}

QString TextColumn::at(int i) const { return QString::fromUtf8(utf8(i)); }

QByteArrayView TextColumn::utf8(int i) const
{
    if (i < 0 || i >= size())
        return {};
    const int begin = i > 0 ? m_ends.at(i - 1) : 0;
    return QByteArrayView(m_utf8.constData() + begin, m_ends.at(i) - begin);
}

void TextColumn::append(const char *utf8, int bytes)
{
    m_utf8.append(utf8, bytes);
    m_ends.append(int(m_utf8.size()));
}

TextColumn readTextColumn(const QSqlDatabase &db, const QString &text, const QVariantList &binds, DbError *err)
{
    TextColumn out;
    DbError e = eachRow(db, text, binds, [&out](sqlite3_stmt *st) {
        const auto *t = reinterpret_cast<const char *>(sqlite3_column_text(st, 0));
        out.append(t ? t : "", t ? sqlite3_column_bytes(st, 0) : 0);
    });
    if (e)
        out = {};
    if (err)
        *err = std::move(e);
    return out;
}

QString placeholders(int n)
{
    QString out;
    out.reserve(2 * n);
    for (int i = 0; i < n; ++i)
        out += i ? QStringLiteral(",?") : QStringLiteral("?");
    return out;
}

QVariantList keyBinds(const QList<qint64> &keys)
{
    QVariantList out;
    out.reserve(keys.size());
    for (const qint64 k : keys)
        out << k;
    return out;
}

} // namespace qorva

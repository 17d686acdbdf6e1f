#include "core/KeyedRows.h"

#include "core/Database.h"

#include <sqlite3.h>

namespace qorva {

QList<qint64> readKeys(const QSqlDatabase &db, const QString &text, const QVariantList &binds, DbError *err)
{
    // Through the engine itself: a list of the whole plant's records gives a quarter of a million
    // keys, which need no variant each.
    QList<qint64> keys;
    DbError e;
    sqlite3 *h = nativeHandle(db);
    sqlite3_stmt *st = nullptr;
    const QByteArray utf8 = text.toUtf8();
    int rc = h ? sqlite3_prepare_v2(h, utf8.constData(), int(utf8.size()), &st, nullptr) : SQLITE_MISUSE;
    QList<QByteArray> texts; // bound text lives until the statement is done
    for (int i = 0; rc == SQLITE_OK && i < binds.size(); ++i) {
        const QVariant &v = binds.at(i);
        switch (v.typeId()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Bool:
            rc = sqlite3_bind_int64(st, i + 1, v.toLongLong());
            break;
        case QMetaType::Double:
            rc = sqlite3_bind_double(st, i + 1, v.toDouble());
            break;
        default:
            if (v.isNull()) {
                rc = sqlite3_bind_null(st, i + 1);
            } else {
                texts << v.toString().toUtf8();
                rc = sqlite3_bind_text(st, i + 1, texts.last().constData(), int(texts.last().size()), SQLITE_STATIC);
            }
            break;
        }
    }
    while (rc == SQLITE_OK || rc == SQLITE_ROW) {
        rc = sqlite3_step(st);
        if (rc == SQLITE_ROW)
            keys << sqlite3_column_int64(st, 0);
    }
    if (rc != SQLITE_DONE) {
        e = h ? DbError::fromEngine(sqlite3_extended_errcode(h), QString::fromUtf8(sqlite3_errmsg(h)))
              : DbError::make(SQLITE_MISUSE, QStringLiteral("数据库没有打开"));
        keys.clear();
    }
    sqlite3_finalize(st);
    if (err)
        *err = e;
    return keys;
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

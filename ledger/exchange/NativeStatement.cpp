/*
 * Wraps one SQLite prepared statement taken from the connection's native handle. The constructor
 * prepares it once and keeps any failure in m_error, and the destructor finalizes it. Each run()
 * rebinds the values by position, steps once, can copy the first row's columns into QVariants, and
 * then resets. Errors carry the engine's extended code and message.
 */
#include "exchange/NativeStatement.h"

#include "core/Database.h"

#include <sqlite3.h>

namespace qorva::ledger {

NativeStatement::NativeStatement(const QSqlDatabase &db, const QString &text) : m_db(nativeHandle(db))
{
    if (!m_db) {
        m_error = DbError::make(SQLITE_MISUSE, QStringLiteral("数据库没有打开"));
        return;
    }
    const QByteArray utf8 = text.toUtf8();
    // The byte length is passed explicitly. On failure SQLite leaves m_st null, so later
    // finalizing it does nothing.
    if (sqlite3_prepare_v2(m_db, utf8.constData(), int(utf8.size()), &m_st, nullptr) != SQLITE_OK)
        m_error = engineError();
}

NativeStatement::~NativeStatement() { sqlite3_finalize(m_st); }

DbError NativeStatement::engineError() const
{
    return DbError::fromEngine(sqlite3_extended_errcode(m_db), QString::fromUtf8(sqlite3_errmsg(m_db)));
}

DbError NativeStatement::bind(const QVariantList &binds)
{
    // Binding is only allowed on a reset statement. Clearing sets every parameter to NULL, so
    // markers beyond binds.size() stay NULL: five markers with three values leave the last two
    // NULL.
    sqlite3_reset(m_st);
    sqlite3_clear_bindings(m_st);
    for (int i = 0; i < binds.size(); ++i) {
        const QVariant &v = binds.at(i);
        int rc = SQLITE_OK;
        if (v.isNull() || !v.isValid()) {
            rc = sqlite3_bind_null(m_st, i + 1);
        } else {
            switch (v.typeId()) {
            case QMetaType::Double:
            case QMetaType::Float:
                rc = sqlite3_bind_double(m_st, i + 1, v.toDouble());
                break;
            case QMetaType::Int:
            case QMetaType::UInt:
            case QMetaType::LongLong:
            case QMetaType::Short:
            case QMetaType::UShort:
            case QMetaType::Bool:
                // Bool binds as 0 or 1. ULongLong and Char are not listed here, so they go to
                // text.
                rc = sqlite3_bind_int64(m_st, i + 1, v.toLongLong());
                break;
            default: {
                const QByteArray utf8 = v.toString().toUtf8();
                // SQLITE_TRANSIENT makes SQLite copy the bytes, because `utf8` is destroyed at the
                // end of this block. Dates and other types are stored as their toString() text.
                rc = sqlite3_bind_text(m_st, i + 1, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
                break;
            }
            }
        }
        if (rc != SQLITE_OK)
            return engineError();
    }
    return {};
}

DbError NativeStatement::run(const QVariantList &binds, QVariantList *firstRow)
{
    // A failed prepare is reported on every run, and the null m_st is never touched.
    if (m_error)
        return m_error;
    if (DbError e = bind(binds))
        return e;
    if (firstRow)
        firstRow->clear();
    // Only one step is taken. That runs an INSERT or UPDATE completely, but a SELECT yields at
    // most its first row.
    const int rc = sqlite3_step(m_st);
    if (rc == SQLITE_ROW && firstRow) {
        for (int c = 0; c < sqlite3_column_count(m_st); ++c) {
            switch (sqlite3_column_type(m_st, c)) {
            case SQLITE_NULL:
                *firstRow << QVariant();
                break;
            case SQLITE_INTEGER:
                *firstRow << QVariant(qint64(sqlite3_column_int64(m_st, c)));
                break;
            case SQLITE_FLOAT:
                *firstRow << QVariant(sqlite3_column_double(m_st, c));
                break;
            // Covers TEXT and BLOB, and both are read as UTF-8 text.
            default:
                *firstRow << QVariant(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(m_st, c)),
                                                        sqlite3_column_bytes(m_st, c)));
                break;
            }
        }
    }
    // SQLITE_ROW counts as success even when no row was asked for. The error is read before the
    // reset, so it carries the step's own code and message.
    const DbError e = rc == SQLITE_ROW || rc == SQLITE_DONE ? DbError{} : engineError();
    sqlite3_reset(m_st); // the reading ends here
    return e;
}

} // namespace qorva::ledger

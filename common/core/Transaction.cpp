/*
 * Tracks, per thread and connection name, how many transactions are open, so each new Transaction
 * knows whether to BEGIN IMMEDIATE or open savepoint sp_<level>. The count rises only when the
 * begin succeeds and falls on commit or rollback. Because levels come from this count,
 * transactions on one connection must end in the reverse of the order they were opened.
 */
#include "core/Transaction.h"

#include "core/Database.h"

#include <QHash>

namespace qorva {

namespace {

// Open transactions per connection name. A connection is used by the thread that opened it.
QHash<QString, int> &depths()
{
    thread_local QHash<QString, int> map;
    return map;
}

QString savepointName(int level) { return QStringLiteral("sp_%1").arg(level); }

} // namespace

Transaction::Transaction(const QSqlDatabase &db) : m_db(db)
{
    // operator[] starts an unseen connection name at 0.
    int &d = depths()[m_db.connectionName()];
    m_level = d;
    m_error = m_level == 0 ? sql::exec(m_db, QStringLiteral("BEGIN IMMEDIATE"))
                           : sql::exec(m_db, QStringLiteral("SAVEPOINT ") + savepointName(m_level));
    if (!m_error) {
        m_active = true;
        ++d;
    }
}

Transaction::~Transaction()
{
    if (m_active)
        rollback();
}

DbError Transaction::commit()
{
    if (!m_active)
        return DbError::make(21, QStringLiteral("事务没有开始"));
    DbError e = m_level == 0 ? sql::exec(m_db, QStringLiteral("COMMIT"))
                             : sql::exec(m_db, QStringLiteral("RELEASE ") + savepointName(m_level));
    if (e) {
        // A failed COMMIT or RELEASE is rolled back here, which also lowers the depth, so the
        // transaction is not left open.
        rollback();
        return e;
    }
    m_active = false;
    --depths()[m_db.connectionName()];
    return {};
}

void Transaction::rollback()
{
    if (!m_active)
        return;
    if (m_level == 0) {
        sql::exec(m_db, QStringLiteral("ROLLBACK"));
    } else {
        sql::exec(m_db, QStringLiteral("ROLLBACK TO ") + savepointName(m_level));
        // ROLLBACK TO keeps the savepoint open; RELEASE removes it, so a later savepoint at this
        // level starts fresh under the same name.
        sql::exec(m_db, QStringLiteral("RELEASE ") + savepointName(m_level));
    }
    m_active = false;
    --depths()[m_db.connectionName()];
}

int Transaction::depth(const QSqlDatabase &db) { return depths().value(db.connectionName()); }

} // namespace qorva

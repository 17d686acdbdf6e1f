#pragma once
#include "core/DbError.h"

#include <QSqlDatabase>

#include <type_traits>
#include <utility>

namespace qorva {

// A write transaction on one connection. The outermost one begins with BEGIN IMMEDIATE, so a
// second writer waits at the start instead of failing half way; one opened while another is
// running on the same connection becomes a SAVEPOINT, so an inner rollback undoes only the
// inner work and an outer rollback undoes everything, committed inner work included.
// Destroying an uncommitted transaction rolls it back.
class Transaction {
public:
    explicit Transaction(const QSqlDatabase &db);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    // False when the transaction could not begin (error() tells why).
    bool ok() const { return m_active; }
    const DbError &error() const { return m_error; }
    bool isNested() const { return m_level > 0; }
    // The connection the transaction runs on.
    QSqlDatabase db() const { return m_db; }

    DbError commit();
    void rollback();

    // How many transactions are open on the connection right now.
    static int depth(const QSqlDatabase &db);

private:
    QSqlDatabase m_db;
    int m_level = 0;
    bool m_active = false;
    DbError m_error;
};

// Runs `work` (returning a DbError) in one transaction on `db` and commits it; an error rolls the
// transaction back. Inside an open transaction it becomes a savepoint. `work` may take the running
// transaction (`const Transaction &`), e.g. to draw numbered keys in it.
template <typename Work>
DbError inTransaction(const QSqlDatabase &db, Work &&work)
{
    Transaction t(db);
    if (!t.ok())
        return t.error();
    DbError e;
    if constexpr (std::is_invocable_v<Work, const Transaction &>)
        e = work(std::as_const(t));
    else
        e = work();
    if (e)
        return e; // the destructor rolls back
    return t.commit();
}

} // namespace qorva

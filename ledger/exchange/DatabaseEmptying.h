#pragma once
#include "core/DbError.h"

#include <QSqlDatabase>
#include <QStringList>

namespace qorva::ledger {

// The emptying of the equipment database before an import: the machines and everything kept
// about them, of both programs, go; the code tables, category numbers, ledger and summary
// definitions and the templates stay. All of it in one transaction: a failure leaves every table
// as it was. The rows of the plans go with their emptied header tables.
class DatabaseEmptying {
public:
    explicit DatabaseEmptying(const QSqlDatabase &db) : m_db(db) {}

    // The emptied tables, in the order they are emptied.
    static const QStringList &tables();
    // The plans' row tables, emptied with their headers.
    static const QStringList &planRows();

    DbError run() const;

private:
    QSqlDatabase m_db;
};

inline const QString kEmptyQuestion = QStringLiteral("确实要清空数据库中的数据吗？");

} // namespace qorva::ledger

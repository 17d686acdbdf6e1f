#pragma once
#include "core/DbError.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <QVariantList>

struct sqlite3;
struct sqlite3_stmt;

namespace qorva::ledger {

// One statement prepared once on the engine's own handle of a connection and run many times,
// for the imports that write tens of thousands of rows. Values are bound by position; a null
// QVariant binds NULL. Every run ends its reading, so no statement stays open.
class NativeStatement {
public:
    NativeStatement(const QSqlDatabase &db, const QString &text);
    ~NativeStatement();
    NativeStatement(const NativeStatement &) = delete;
    NativeStatement &operator=(const NativeStatement &) = delete;

    // The error of preparing it, if any.
    const DbError &prepareError() const { return m_error; }

    // Runs the statement; with `firstRow` the first row's columns are read into it (empty when
    // there is no row).
    DbError run(const QVariantList &binds, QVariantList *firstRow = nullptr);

private:
    DbError bind(const QVariantList &binds);
    DbError engineError() const;

    sqlite3 *m_db = nullptr;
    sqlite3_stmt *m_st = nullptr;
    DbError m_error;
};

} // namespace qorva::ledger

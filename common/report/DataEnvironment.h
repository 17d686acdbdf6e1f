#pragma once
#include "core/DbError.h"
#include "report/RowSet.h"

#include <QMap>
#include <QSqlDatabase>
#include <QString>
#include <QVariantList>

namespace qorva::report {

// The data environment of the banded reports: named SQL commands on one connection. Each
// command keeps the text it was designed with and a current statement with bound values that a
// print may replace before it runs; running a command opens its recordset, which the report
// reads and the print closes afterwards. A replaced statement stays until the next replacement.
//
// Give it the connection that filled the work lists a report reads: work lists are TEMP tables
// of their connection and are invisible to any other.
class DataEnvironment {
public:
    DataEnvironment() = default;
    explicit DataEnvironment(const QSqlDatabase &db) : m_db(db) {}

    QSqlDatabase database() const { return m_db; }
    void setDatabase(const QSqlDatabase &db) { m_db = db; }

    // Adds (or redefines) a command with its designed text, which is also its statement.
    void addCommand(const QString &name, const QString &designText);
    bool hasCommand(const QString &name) const;
    QStringList commandNames() const; // in the order they were added
    QString designText(const QString &name) const;
    QString text(const QString &name) const;
    QVariantList binds(const QString &name) const;

    // Replaces the command's statement and its bound values. False for an unknown command.
    bool setCommand(const QString &name, const QString &text, const QVariantList &binds = {});
    // What the command's statement, as set last, reads besides its rows (RowSet.h); the
    // recordset keeps the totals. False for an unknown command.
    bool setReadPlan(const QString &name, const ReadPlan &plan);

    // Runs the command's statement and opens its recordset, replacing one left open.
    DbError run(const QString &name);
    // Opens the command's recordset with a statement of the caller's own; the command's
    // statement stays as it was.
    DbError open(const QString &name, const QString &text, const QVariantList &binds = {});
    bool isOpen(const QString &name) const;
    // The open recordset ("rs" followed by the name in the designer); empty when closed.
    const RowSet &recordset(const QString &name) const;
    void close(const QString &name);
    void closeAll();

private:
    struct Command {
        QString name;
        QString design;
        QString text;
        QVariantList binds;
        bool open = false;
        RowSet rows;
        ReadPlan plan;
    };
    DbError open(const QString &name, const QString &text, const QVariantList &binds, const ReadPlan &plan);
    Command *find(const QString &name);
    const Command *find(const QString &name) const;

    QSqlDatabase m_db;
    QList<Command> m_commands;
};

} // namespace qorva::report

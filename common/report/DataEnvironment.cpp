/*
 * Keeps a list of named commands, found without regard to case, each holding its designed text,
 * its current statement and bound values, a read plan and its open recordset. addCommand resets
 * all of these; setCommand replaces the statement and binds and drops the read plan, so
 * setReadPlan must follow setCommand. run hands the stored statement and plan to the private open,
 * which clears the old recordset before querying, so a failed query leaves the command closed.
 */
#include "report/DataEnvironment.h"

namespace qorva::report {

namespace {
DbError unknownCommand(const QString &name)
{
    return DbError::make(1, QStringLiteral("数据环境中没有命令“%1”").arg(name));
}
} // namespace

// Linear search with the first match winning; addCommand reuses a found entry, so two entries
// never differ only by case.
DataEnvironment::Command *DataEnvironment::find(const QString &name)
{
    for (Command &c : m_commands) {
        if (c.name.compare(name, Qt::CaseInsensitive) == 0)
            return &c;
    }
    return nullptr;
}

const DataEnvironment::Command *DataEnvironment::find(const QString &name) const
{
    // The non-const find changes nothing, so casting away const to share it is harmless.
    return const_cast<DataEnvironment *>(this)->find(name);
}

void DataEnvironment::addCommand(const QString &name, const QString &designText)
{
    Command *c = find(name);
    if (!c) {
        m_commands.append(Command{name, {}, {}, {}, false, {}, {}});
        // The pointer into m_commands stays valid only until the list next grows.
        c = &m_commands.last();
    }
    c->design = designText;
    c->text = designText;
    c->binds.clear();
    // Redefining a command also drops its read plan and closes any open recordset.
    c->plan = {};
    c->open = false;
    c->rows = {};
}

bool DataEnvironment::hasCommand(const QString &name) const { return find(name) != nullptr; }

QStringList DataEnvironment::commandNames() const
{
    QStringList names;
    for (const Command &c : m_commands)
        names << c.name;
    return names;
}

QString DataEnvironment::designText(const QString &name) const
{
    const Command *c = find(name);
    return c ? c->design : QString();
}

QString DataEnvironment::text(const QString &name) const
{
    const Command *c = find(name);
    return c ? c->text : QString();
}

QVariantList DataEnvironment::binds(const QString &name) const
{
    const Command *c = find(name);
    return c ? c->binds : QVariantList();
}

bool DataEnvironment::setCommand(const QString &name, const QString &text, const QVariantList &binds)
{
    Command *c = find(name);
    if (!c)
        return false;
    c->text = text;
    c->binds = binds;
    // The plan belonged to the old statement; set a new one with setReadPlan after this call.
    c->plan = {};
    return true;
}

bool DataEnvironment::setReadPlan(const QString &name, const ReadPlan &plan)
{
    Command *c = find(name);
    if (!c)
        return false;
    c->plan = plan;
    return true;
}

DbError DataEnvironment::run(const QString &name)
{
    const Command *c = find(name);
    if (!c)
        return unknownCommand(name);
    return open(name, c->text, c->binds, c->plan);
}

DbError DataEnvironment::open(const QString &name, const QString &text, const QVariantList &binds)
{
    // A statement of the caller's own is read with a default plan, never the command's stored one.
    return open(name, text, binds, ReadPlan{});
}

DbError DataEnvironment::open(const QString &name, const QString &text, const QVariantList &binds, const ReadPlan &plan)
{
    Command *c = find(name);
    if (!c)
        return unknownCommand(name);
    // Closed before the query runs, so a failing query leaves the command closed with no rows
    // rather than with the old ones.
    c->open = false;
    c->rows = {};
    DbError e;
    RowSet rows = RowSet::query(m_db, text, binds, plan, &e);
    if (e)
        return e;
    c->rows = std::move(rows);
    c->open = true;
    return {};
}

bool DataEnvironment::isOpen(const QString &name) const
{
    const Command *c = find(name);
    return c && c->open;
}

const RowSet &DataEnvironment::recordset(const QString &name) const
{
    // A static empty set gives a reference that stays valid for an unknown name; a known closed
    // command returns its own rows, which every closing path has cleared.
    static const RowSet empty;
    const Command *c = find(name);
    return c ? c->rows : empty;
}

void DataEnvironment::close(const QString &name)
{
    if (Command *c = find(name)) {
        c->open = false;
        c->rows = {};
    }
}

void DataEnvironment::closeAll()
{
    for (Command &c : m_commands) {
        c.open = false;
        c.rows = {};
    }
}

} // namespace qorva::report

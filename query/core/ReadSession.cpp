#include "core/ReadSession.h"

#include "core/Paths.h"
#include "core/ReadOnlyFolder.h"
#include "core/Submain.h"

#include <QFileInfo>

using namespace qorva;

namespace quillet {

namespace {

// Reads the schema: the engine opens a database lazily, and the first reading is where a
// folder without the log and its shared memory fails.
DbError firstRead(const Connection &c)
{
    DbError e;
    sql::scalar(c.db(), QStringLiteral("SELECT COUNT(*) FROM sqlite_master"), {}, &e);
    return e;
}

Connection openForReading(const QString &path, DbError *err)
{
    Connection c = Connection::open(path, err, OpenMode::ReadOnly);
    if (!c.isOpen()) {
        // No such file, a network share: the error says so. The engine opens the file itself at
        // once, so one that may not be read fails here.
        const DataFolderFacts facts = dataFolderFacts(path);
        if (QFileInfo(path).isFile() && !facts.databaseReadable)
            *err = readOnlyFallback(facts, path, *err).refusal;
        return c;
    }
    DbError e = firstRead(c);
    if (!e)
        return c;
    c.close();
    const ReadOnlyFallback fallback = readOnlyFallback(dataFolderFacts(path), path, e);
    if (!fallback.unchanging) {
        *err = fallback.refusal;
        return c;
    }
    c = Connection::open(path, err, OpenMode::Unchanging);
    if (c.isOpen()) {
        if (DbError again = firstRead(c)) {
            c.close();
            *err = DbError::make(again.code, QStringLiteral("不能打开数据库：%1").arg(again.text));
        }
    }
    return c;
}

} // namespace

std::unique_ptr<ReadSession> ReadSession::open(const QString &base, DbError *err)
{
    std::unique_ptr<ReadSession> s(new ReadSession);
    DbError e;
    s->m_lock = InUseLock::holdEquipmentForReading(base, &e);
    if (!e)
        s->m_connection = openForReading(equipmentDbPath(base), &e);
    if (e) {
        if (err)
            *err = e;
        return nullptr;
    }
    set_shared_connection(s->db());
    if (err)
        *err = {};
    return s;
}

ReadSession::~ReadSession()
{
    if (shared_connection().connectionName() == m_connection.name())
        set_shared_connection(QSqlDatabase());
}

} // namespace quillet

/*
 * Creates the delivered SQLite databases from schema scripts held as Qt resources, and brings an
 * existing equipment database up to the schema's plain indexes. schemaText reads a script.
 * createDeliveredDatabase builds one file under a temporary name, runs its script in one
 * transaction, switches it to WAL and then links it to the target name. ensureDeliveredDatabases
 * calls that for each absent file. addMissingIndexes compares the schema's CREATE INDEX statements
 * with the indexes the file already has, and createWorkTables runs the work-table script on one
 * connection.
 */
#include "core/Schema.h"

#include "core/Database.h"
#include "core/Paths.h"
#include "core/Transaction.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryFile>

#include <sqlite3.h>
#include <unistd.h>

static void initSchemaResource() { Q_INIT_RESOURCE(schema); }

namespace qorva {

QString schemaText(const QString &which)
{
    // The schema resource is registered before any :/schema path is opened; an unknown `which`
    // gives an empty text, which callers take as no schema.
    initSchemaResource();
    QFile f(QStringLiteral(":/schema/%1.sql").arg(which));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll());
}

DbError createDeliveredDatabase(const QString &path, const QString &which)
{
    // This check is only a first answer: another program may still create the file meanwhile,
    // which the link below handles.
    if (QFileInfo::exists(path))
        return DbError::make(SQLITE_CANTOPEN, QStringLiteral("文件已存在：%1").arg(path));
    const QString script = schemaText(which);
    if (script.isEmpty())
        return DbError::make(SQLITE_ERROR, QStringLiteral("没有数据库结构：%1").arg(which));

    const QFileInfo target(path);
    if (!QDir().mkpath(target.absolutePath()))
        return DbError::make(SQLITE_CANTOPEN, QStringLiteral("不能建立文件夹：%1").arg(target.absolutePath()));

    // Build the file under a temporary name beside the target, then give it its name: a crash
    // half way leaves no half-made database behind.
    QString tmpPath;
    {
        QTemporaryFile tmp(target.absolutePath() + QStringLiteral("/.create-XXXXXX.db"));
        tmp.setAutoRemove(false);
        if (!tmp.open())
            return DbError::make(SQLITE_CANTOPEN, tmp.errorString());
        tmpPath = tmp.fileName();
        // The user database holds the password hashes: no reading by every local user.
        tmp.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup);
    }
    DbError err;
    {
        Connection c = Connection::open(tmpPath, &err);
        if (!err) {
            QSqlDatabase db = c.db();
            // The script runs between BEGIN and COMMIT so a failing statement leaves none of it
            // behind. WAL is set only afterwards, and because SQLite keeps WAL mode in the file,
            // the finished database opens in WAL.
            err = sql::execScript(db, QStringLiteral("PRAGMA journal_mode=DELETE;BEGIN;") + script
                                          + QStringLiteral(";COMMIT;"));
            if (err)
                sql::execScript(db, QStringLiteral("ROLLBACK"));
            else
                err = sql::execScript(db, QStringLiteral("PRAGMA journal_mode=WAL"));
        }
    }
    if (!err) {
        // A hard link refuses an existing target, so a file made meanwhile by another program stays.
        if (::link(QFile::encodeName(tmpPath).constData(), QFile::encodeName(path).constData()) != 0
            && !QFileInfo::exists(path))
            err = DbError::make(SQLITE_CANTOPEN, QStringLiteral("不能建立文件：%1").arg(path));
    }
    // Runs on success and failure alike: after a successful link the target keeps its own name for
    // the data, so only the temporary name and the engine's side files go.
    for (const char *suffix : {"", "-wal", "-shm", "-journal"})
        QFile::remove(tmpPath + QLatin1String(suffix));
    return err;
}

DbError ensureDeliveredDatabases(const QString &base, QStringList *created)
{
    const std::pair<QString, QString> files[] = {{equipmentDbPath(base), QStringLiteral("equipment")},
                                                 {userDbPath(base), QStringLiteral("user")}};
    // Equipment comes before user, and the first error stops the loop, so `created` then lists
    // only the files made before it.
    for (const auto &[path, which] : files) {
        if (QFileInfo::exists(path))
            continue;
        if (DbError e = createDeliveredDatabase(path, which))
            return e;
        if (created)
            created->append(path);
    }
    return {};
}

DbError addMissingIndexes(const QSqlDatabase &db)
{
    // name -> statement, for every plain index of the delivered schema
    static const QList<std::pair<QString, QString>> indexes = [] {
        QList<std::pair<QString, QString>> out;
        // With MultilineOption, ^ matches at each line start. Only statements beginning exactly
        // "CREATE INDEX " are taken, so unique indexes are skipped, and captured(0) runs to the
        // first ';'. The list is built once per process.
        static const QRegularExpression create(QStringLiteral("^CREATE INDEX (\\w+) ON [^;]+;"),
                                               QRegularExpression::MultilineOption);
        QRegularExpressionMatchIterator it = create.globalMatch(schemaText(QStringLiteral("equipment")));
        while (it.hasNext()) {
            const QRegularExpressionMatch m = it.next();
            out.append({m.captured(1), m.captured(0)});
        }
        return out;
    }();
    DbError err;
    const QList<QVariantList> present =
        sql::readRows(db, QStringLiteral("SELECT name FROM sqlite_schema WHERE type = 'index'"), {}, &err);
    if (err)
        return err;
    QSet<QString> names;
    // SQLite takes index names without regard to case, so both sides are lowered before they are
    // compared.
    for (const QVariantList &row : present)
        names.insert(row.value(0).toString().toLower());
    QStringList missing;
    for (const auto &[name, statement] : indexes) {
        if (!names.contains(name.toLower()))
            missing << statement;
    }
    if (missing.isEmpty())
        return {};
    Transaction t(db);
    if (!t.ok())
        return t.error();
    for (const QString &statement : missing) {
        // An early return leaves `t` uncommitted, and its destructor rolls back, so either every
        // missing index is added or none.
        if (DbError e = sql::exec(db, statement))
            return e;
    }
    return t.commit();
}

DbError createWorkTables(const QSqlDatabase &db)
{
    // The script is read once per process and reused for every connection.
    static const QString script = schemaText(QStringLiteral("equipment_work"));
    return sql::execScript(db, script);
}

} // namespace qorva

// Creating the delivered databases: the suite's path beside bare SQLite building the same two files
// from the same scripts, as the ratio ours / bare.
#include "core/Paths.h"
#include "core/Schema.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

#include <sqlite3.h>

using namespace qorva;

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    constexpr int runs = 10;

    qint64 ours = 0;
    for (int i = 0; i < runs; ++i) {
        QTemporaryDir dir;
        QElapsedTimer t;
        t.start();
        if (DbError e = ensureDeliveredDatabases(dir.path())) {
            out << e.text << Qt::endl;
            return 1;
        }
        ours += t.nsecsElapsed();
    }

    // The same two files from the same scripts, each built as the suite builds it: in one
    // transaction, then switched to its log mode.
    const QByteArray equipment = ("BEGIN;" + schemaText(QStringLiteral("equipment")) + ";COMMIT;PRAGMA journal_mode=WAL;").toUtf8();
    const QByteArray user = ("BEGIN;" + schemaText(QStringLiteral("user")) + ";COMMIT;PRAGMA journal_mode=WAL;").toUtf8();
    qint64 raw = 0;
    for (int i = 0; i < runs; ++i) {
        QTemporaryDir dir;
        QElapsedTimer t;
        t.start();
        for (const auto &[file, script] : {std::pair{"equipment.db", &equipment}, std::pair{"user.db", &user}}) {
            sqlite3 *db = nullptr;
            sqlite3_open(QFile::encodeName(dir.filePath(QLatin1String(file))).constData(), &db);
            sqlite3_exec(db, script->constData(), nullptr, nullptr, nullptr);
            sqlite3_close(db);
        }
        raw += t.nsecsElapsed();
    }
    out << QStringLiteral("delivered databases: %1 ms per creation   bare SQLite (same two files, same scripts) %2 ms   "
                          "ours / bare %3\n")
               .arg(ours / runs / 1e6, 0, 'f', 1)
               .arg(raw / runs / 1e6, 0, 'f', 1)
               .arg(double(ours) / double(raw), 0, 'f', 2);
    return 0;
}

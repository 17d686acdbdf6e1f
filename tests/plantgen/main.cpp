// plantgen [machines] [base folder] [--records N] [--repairs]
// Writes a generated plant into the delivered databases under the base folder (default: the
// current folder), then prints rows per second beside bare SQLite writing the same rows. With
// --records the plant also gets N accident records and N fault records, with --repairs a year of
// repair plans and orders.
#include "core/Database.h"
#include "core/Paths.h"
#include "core/Schema.h"
#include "fixture/PlantGenerator.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTextStream>

#include <sqlite3.h>

using namespace qorva;
using namespace qorva::test;

namespace {

// The default shown in the text is read from a default-built PlantOptions, so it always matches
// the machine count used when none is given.
const QString kUsage = QStringLiteral(
    "usage: plantgen [machines] [base folder] [--records N] [--repairs]\n"
    "  machines      machines of the plant (a whole number from 1; default %1)\n"
    "  base folder   folder whose data/ receives the databases (default: the current folder)\n"
    "  --records N   N accident records and N fault records\n"
    "  --repairs     a year of repair plans and orders\n"
    "  --help, -h    this text; nothing is written\n").arg(PlantOptions().machines);

// Parses text as a decimal int and stores it only when parsing succeeds and the result is at least
// minimum. On failure *value is left untouched, so "0" with minimum 1 keeps the default.
bool wholeNumber(const QString &text, int minimum, int *value)
{
    bool ok = false;
    const int v = text.toInt(&ok);
    if (!ok || v < minimum)
        return false;
    *value = v;
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    PlantOptions opt;
    QStringList positional;
    // Drops the program name so that only the user's arguments are scanned.
    const QStringList args = app.arguments().mid(1);
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &a = args.at(i);
        if (a == QLatin1String("--help") || a == QLatin1String("-h")) {
            out << kUsage;
            return 0;
        }
        // The count is taken only when a following argument exists and is a whole number from 0;
        // otherwise "--records" falls through to the dash test below and is reported as
        // unexpected.
        if (a == QLatin1String("--records") && i + 1 < args.size() && wholeNumber(args.at(i + 1), 0, &opt.recordsPerKind)) {
            ++i;
        } else if (a == QLatin1String("--repairs")) {
            opt.repairYear = true;
        } else if (a.startsWith(QLatin1Char('-')) || positional.size() == 2
                   || (positional.isEmpty() && !wholeNumber(a, 1, &opt.machines))) {
            err << "plantgen: unexpected argument \"" << a << "\"\n" << kUsage;
            return 2;
        } else {
            positional << a;
        }
    }
    const QString base = positional.size() > 1 ? positional.at(1) : QDir::currentPath();

    // A DbError that tests true means failure, here and in every check below.
    if (DbError e = ensureDeliveredDatabases(base)) {
        out << "cannot create the databases: " << e.text << Qt::endl;
        return 1;
    }
    DbError e;
    Connection c = Connection::openEquipment(base, &e);
    if (e) {
        out << e.text << Qt::endl;
        return 1;
    }
    // Refuses a database that already has machines, so the generated plant is the only content of
    // basedata.
    if (sql::scalar(c.db(), QStringLiteral("SELECT COUNT(*) FROM basedata")).toInt() > 0) {
        out << "the equipment database under " << base << " already holds machines" << Qt::endl;
        return 1;
    }
    PlantStats ours;
    if ((e = generatePlant(c.db(), opt, &ours))) {
        out << "generation failed: " << e.text << Qt::endl;
        return 1;
    }
    // Closes the suite connection before the bare-engine run starts.
    c.close();

    // The same rows through the bare engine into a scratch copy of the delivered database.
    QTemporaryDir scratch;
    PlantStats raw;
    ensureDeliveredDatabases(scratch.path());
    sqlite3 *db = nullptr;
    // If the open fails, raw keeps its default-built figures and is still printed. sqlite3_close
    // is called either way because sqlite3_open may hand back a handle even when it fails.
    if (sqlite3_open(QFile::encodeName(equipmentDbPath(scratch.path())).constData(), &db) == SQLITE_OK) {
        // The bare run writes under WAL journaling, NORMAL synchronous and enforced foreign keys.
        sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; PRAGMA foreign_keys=ON", nullptr,
                     nullptr, nullptr);
        generatePlantRaw(db, opt, &raw);
    }
    sqlite3_close(db);

    out << QStringLiteral("plant of %1 machines written to %2\n").arg(opt.machines).arg(equipmentDbPath(base));
    out << QStringLiteral("  suite layer: %1 rows in %2 ms, %3 rows/s\n")
               .arg(ours.rows)
               .arg(ours.milliseconds)
               .arg(qint64(ours.rowsPerSecond()));
    out << QStringLiteral("  bare SQLite: %1 rows in %2 ms, %3 rows/s\n")
               .arg(raw.rows)
               .arg(raw.milliseconds)
               .arg(qint64(raw.rowsPerSecond()));
    // Guards the ratio against a zero-millisecond bare run. For example, 300 ms against 200 ms
    // prints 1.50.
    if (raw.milliseconds > 0)
        out << QStringLiteral("  time ours / bare: %1\n").arg(double(ours.milliseconds) / double(raw.milliseconds), 0, 'f', 2);
    return 0;
}

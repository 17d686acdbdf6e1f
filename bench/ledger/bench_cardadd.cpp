// bench_cardadd [machines]
// Times, on a generated plant (20,000 machines unless told; run it at 100,000), adding machines
// through the equipment card's store: each save draws the machine's key and writes its row in a
// transaction of its own, as the card does. Printed beside bare SQLite doing the same: in its own
// transaction the largest key of the ledger plus one, then the same row.
#include "core/Database.h"
#include "core/Paths.h"
#include "fixture/PlantGenerator.h"
#include "fixture/TempBase.h"
#include "card/CardStore.h"
#include "card/DepartmentList.h"

#include "BenchTiming.h"

#include <QCoreApplication>
#include <QTextStream>

#include <sqlite3.h>

using namespace qorva;
using namespace qorva::ledger;

namespace {

constexpr int kAdds = 500; // machines added per run

CardValues card(const QString &number)
{
    CardValues v;
    v.text[F_EQUIPMENTNO] = number;
    v.text[F_EQUIPMENTNAME] = QStringLiteral("车床");
    v.text[F_MODEL] = QStringLiteral("C6140");
    v.text[F_DATEFROM] = QStringLiteral("2003.05");
    v.text[F_LIFESPAN] = QStringLiteral("10");
    v.text[F_VALUE] = QStringLiteral("12000.5");
    v.positions[0] = QStringLiteral("Y、主要设备");
    return v;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    test::PlantOptions options = bench::plantOptions(argc, argv);
    options.repairYear = true;
    test::TempBase tb;
    if (!bench::generatePlant(tb, options, out))
        return 1;
    QSqlDatabase db = tb.equipment();
    out << options.machines << " machines, " << kAdds << " added per run" << Qt::endl;

    DbError e;
    const DepartmentList departments = DepartmentList::load(db, &e);
    const CardStore store(db);
    int round = 0;
    const double ours = bench::medianMs([&] {
        ++round;
        for (int i = 0; i < kAdds; ++i) {
            SaveRequest r;
            r.values = card(QStringLiteral("BENCH-%1-%2").arg(round).arg(i));
            const SaveOutcome o = store.save(r, departments);
            if (o.status != SaveOutcome::Status::Saved)
                qFatal("the card did not save: %s", qPrintable(o.message));
        }
    });

    // Bare SQLite: the same row (the columns the card writes) with the key drawn the plain way.
    sqlite3 *raw = nullptr;
    sqlite3_open_v2(equipmentDbPath(tb.base()).toUtf8().constData(), &raw, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_busy_timeout(raw, 15000);
    bench::rawExec(raw, "PRAGMA synchronous=NORMAL");
    QStringList columns{QStringLiteral("EQUIPMENTID")};
    for (int i = 0; i < kCardFieldCount; ++i)
        columns << QLatin1Char('"') + cardColumn(i) + QLatin1Char('"');
    columns << QStringLiteral("BMNM") << QStringLiteral("SORT") << QStringLiteral("LABEL") << QStringLiteral("\"CHARACTER\"")
            << QStringLiteral("c0v0") << QStringLiteral("nextljzj");
    const QByteArray insertText = QStringLiteral("INSERT INTO basedata (%1) VALUES (%2)")
                                      .arg(columns.join(u','), QStringList(columns.size(), QStringLiteral("?")).join(u','))
                                      .toUtf8();
    sqlite3_stmt *largest = nullptr;
    sqlite3_stmt *insert = nullptr;
    sqlite3_prepare_v2(raw, "SELECT MAX(EQUIPMENTID) FROM basedata", -1, &largest, nullptr);
    sqlite3_prepare_v2(raw, insertText.constData(), -1, &insert, nullptr);
    const double bare = bench::medianMs([&] {
        ++round;
        for (int i = 0; i < kAdds; ++i) {
            bench::rawExec(raw, "BEGIN IMMEDIATE");
            sqlite3_step(largest);
            const qint64 key = sqlite3_column_int64(largest, 0) + 1;
            sqlite3_reset(largest);
            const CardValues v = card(QStringLiteral("BARE-%1-%2").arg(round).arg(i));
            QVariantList binds{key};
            for (int f = 0; f < kCardFieldCount; ++f)
                binds << v.text.at(f);
            binds << 0 << QStringLiteral("Y") << QString() << QString() << 12000.5 << 0.0;
            test::bindRaw(insert, binds);
            if (sqlite3_step(insert) != SQLITE_DONE)
                qFatal("%s", sqlite3_errmsg(raw));
            sqlite3_reset(insert);
            bench::rawExec(raw, "COMMIT");
        }
    });
    sqlite3_finalize(largest);
    sqlite3_finalize(insert);
    sqlite3_close(raw);

    bench::printLine(out, "adding machines through the card", ours, bare);
    out << "per machine: " << QString::number(ours * 1000 / kAdds, 'f', 1) << " us, bare SQLite "
        << QString::number(bare * 1000 / kAdds, 'f', 1) << " us" << Qt::endl;
    return 0;
}

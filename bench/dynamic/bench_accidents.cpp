// Times the accident and fault record windows on a generated plant with records
// (build/bin/plantgen 20000 <folder> --records 50000), each figure beside bare SQLite running the
// same statements and reading every column of every row; the ratio is ours / bare.
// Usage: bench_accidents <plant folder>. The plant is copied first.
#include "accidents/core/RecordFields.h"
#include "accidents/core/RecordStore.h"
#include "accidents/gui/FormShigu.h"
#include "core/Database.h"
#include "core/Paths.h"
#include "gui/AppInit.h"
#include "picker/TermCondition.h"
#include "repairs/core/MachineFacts.h"
#include "shell/Submain.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <cstdio>
#include <functional>

using namespace qorva;
using namespace tarvel;

namespace {

// Bare SQLite: prepare, bind, step through every row reading every column as text.
int rawRun(sqlite3 *db, const SqlStatement &s)
{
    sqlite3_stmt *st = nullptr;
    const QByteArray text = s.sql.toUtf8();
    sqlite3_prepare_v2(db, text.constData(), -1, &st, nullptr);
    QList<QByteArray> keep;
    for (int i = 0; i < s.binds.size(); ++i) {
        const QVariant &v = s.binds.at(i);
        if (v.typeId() == QMetaType::QString) {
            keep << v.toString().toUtf8();
            sqlite3_bind_text(st, i + 1, keep.last().constData(), int(keep.last().size()), SQLITE_STATIC);
        } else if (v.typeId() == QMetaType::Double) {
            sqlite3_bind_double(st, i + 1, v.toDouble());
        } else {
            sqlite3_bind_int64(st, i + 1, v.toLongLong());
        }
    }
    int rows = 0;
    const int columns = sqlite3_column_count(st);
    while (sqlite3_step(st) == SQLITE_ROW) {
        for (int c = 0; c < columns; ++c)
            sqlite3_column_text(st, c);
        ++rows;
    }
    sqlite3_finalize(st);
    return rows;
}

double best(const std::function<void()> &work, int rounds = 3)
{
    double out = 1e18;
    for (int i = 0; i < rounds; ++i) {
        QElapsedTimer t;
        t.start();
        work();
        out = std::min(out, t.nsecsElapsed() / 1e6);
    }
    return out;
}

void line(const char *what, int rows, double ours, double bare)
{
    std::printf("%-44s %8d %10.1f %10.1f %7.2f\n", what, rows, ours, bare, bare > 0 ? ours / bare : 0.0);
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_accidents <plant folder made with --records>\n");
        return 2;
    }
    QApplication app(argc, argv);
    gui::initApplication(app);
    QTemporaryDir dir;
    QDir().mkpath(dataDir(dir.path()));
    QFile::copy(equipmentDbPath(QString::fromLocal8Bit(argv[1])), equipmentDbPath(dir.path()));
    DbError err;
    Connection c = Connection::openEquipment(dir.path(), &err);
    if (err) {
        std::fprintf(stderr, "%s\n", qPrintable(err.text));
        return 1;
    }
    set_shared_connection(c.db());
    set_today_text(QStringLiteral("2026.12.13"));
    sqlite3 *raw = nullptr;
    sqlite3_open_v2(equipmentDbPath(dir.path()).toUtf8().constData(), &raw, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_exec(raw, "PRAGMA mmap_size=268435456", nullptr, nullptr, nullptr); // as the suite's connections

    const qint64 machines = sql::scalar(c.db(), QStringLiteral("SELECT COUNT(*) FROM basedata")).toLongLong();
    std::printf("plant: %lld machines, %lld accident and %lld fault records\n\n", machines,
                sql::scalar(c.db(), QStringLiteral("SELECT COUNT(*) FROM sg_sgqkb")).toLongLong(),
                sql::scalar(c.db(), QStringLiteral("SELECT COUNT(*) FROM gz_gzqkb")).toLongLong());
    std::printf("%-44s %8s %10s %10s %7s\n", "figure", "rows", "ours ms", "sqlite ms", "ours/bare");

    for (const RecordKind *kind : {&accidentRecords(), &faultRecords()}) {
        // Opening the window: machine list, name lists, department list, the record list and the
        // value list of the first query field; bare SQLite runs the three large statements.
        int rows = 0;
        const double ours = best([&] {
            FormShigu w(*kind, nullptr);
            rows = w.findChild<QTableView *>(QStringLiteral("DataGrid1"))->model()->rowCount();
        });
        const double bare = best([&] {
            rawRun(raw, machineListStatement());
            rawRun(raw, recordListStatement(*kind));
            rawRun(raw, SqlStatement{distinctRecordStatement(*kind, QStringLiteral("EQUIPMENTNO")), {}});
        });
        line(qPrintable(QStringLiteral("%1 window opens").arg(kind->formName)), rows, ours, bare);
    }

    // A three-term condition on the query tab: 发生日期 Like 2024 And 停机台时 > 24 Or 使用部门 = ...
    {
        const QString depart = sql::scalar(c.db(), QStringLiteral("SELECT Depart FROM department WHERE Number LIKE '____' "
                                                                  "ORDER BY Number LIMIT 1"))
                                   .toString();
        FormShigu w(accidentRecords(), nullptr);
        auto combo = [&](const char *name) { return w.findChild<QComboBox *>(QString::fromLatin1(name)); };
        auto press = [&](const char *name) { w.findChild<QPushButton *>(QString::fromLatin1(name))->click(); };
        combo("Combo3")->setCurrentIndex(4);
        combo("Combo4")->setCurrentIndex(6);
        combo("Combo5")->setEditText(QStringLiteral("2024"));
        press("Command_and");
        combo("Combo3")->setCurrentIndex(8);
        combo("Combo4")->setCurrentIndex(1);
        combo("Combo5")->setEditText(QStringLiteral("24"));
        press("Command_and");
        combo("Combo3")->setCurrentIndex(kRecordDepartField);
        combo("Combo4")->setCurrentIndex(0);
        combo("Combo6")->setCurrentIndex(combo("Combo6")->findText(depart));
        press("Command_or");
        auto *grid = w.findChild<QTableView *>(QStringLiteral("DataGrid1"));
        const double ours = best([&] { press("Command_find"); });
        picker::TermCondition cond(recordFields(accidentRecords()));
        cond.add(picker::Join::And, 4, 6, QStringLiteral("2024"));
        cond.add(picker::Join::And, 8, 1, QStringLiteral("24"));
        cond.add(picker::Join::Or, kRecordDepartField, 0, depart);
        int rows = 0;
        const double bare = best([&] { rows = rawRun(raw, recordListStatement(accidentRecords(), cond.sql())); });
        if (rows != grid->model()->rowCount())
            std::printf("(the window lists %d rows, bare SQLite %d)\n", grid->model()->rowCount(), rows);
        line("query, three terms", rows, ours, bare);
    }
    sqlite3_close(raw);
    return 0;
}

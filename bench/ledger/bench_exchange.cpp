// bench_exchange [machines]
// Times the ledger's data exchange at a plant size (20,000 machines unless told), each figure beside
// bare SQLite doing the same work:
// - the import of a dBASE ledger file of that many machines into an empty ledger (bare: the same
//   file read with shapelib and the same rows inserted, in one transaction, without the questions,
//   lookups and conversions);
// - the take-over of a previous version's database of that many machines, read from memory (bare:
//   the same deletions and rows in one transaction);
// - the emptying of a generated plant of that size with a year of plans (bare: the statements the
//   emptying ran, its switch of the relations' checks included, replayed as traced);
// - the export of the plant to a workbook and to a new database file (bare: the same query and
//   cells written with libxlsxwriter; the same tables copied into an attached file);
// - the import and export windows opened on the plant.
#include "core/Database.h"
#include "core/Gbk.h"
#include "core/Paths.h"
#include "fixture/PlantGenerator.h"
#include "fixture/TempBase.h"
#include "gui/AppInit.h"
#include "gui/MessageBox.h"
#include "exchange/DatabaseEmptying.h"
#include "exchange/DbaseImport.h"
#include "exchange/Formdaochu.h"
#include "exchange/LedgerExport.h"
#include "exchange/OldDatabase.h"
#include "exchange/OldVersionImport.h"
#include "exchange/frmdbasetoaccess.h"
#include "shared/Session.h"

#include "BenchReplay.h"
#include "BenchTiming.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

#include <shapefil.h>
#include <sqlite3.h>
#include <xlsxwriter.h>

#include <functional>
#include <memory>

using namespace qorva;
using namespace qorva::ledger;

using bench::rawExec;

namespace {

// Runs per figure for the whole-plant operations, where each run takes long enough that a few runs
// give a stable median.
constexpr int kHeavyRuns = 3;

// The median of a few runs of `run`, each after `prepare` (not timed).
double timed(const std::function<void()> &prepare, const std::function<void()> &run, int runs = kHeavyRuns)
{
    QList<double> ms;
    for (int i = 0; i < runs; ++i) {
        // `prepare` runs before the timer starts, so resets such as emptying or copying the ledger
        // are not counted. An empty function is skipped.
        if (prepare)
            prepare();
        QElapsedTimer t;
        t.start();
        run();
        ms << t.nsecsElapsed() / 1e6;
    }
    return bench::median(ms);
}

// What the windows do while a run goes: their events every 30 ms.
std::function<void()> windowYield()
{
    // The timer lives in a shared_ptr so that every copy of the returned lambda shares it. Events
    // are therefore pumped at most once per 30 ms, whichever copy is called.
    auto since = std::make_shared<QElapsedTimer>();
    since->start();
    return [since] {
        if (since->elapsed() >= 30) {
            QCoreApplication::processEvents();
            since->restart();
        }
    };
}

sqlite3 *openRaw(const QString &path)
{
    sqlite3 *raw = nullptr;
    // The file exists; creating is allowed for the files it attaches.
    sqlite3_open_v2(QFile::encodeName(path).constData(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    sqlite3_busy_timeout(raw, 5000);
    // WAL mode and NORMAL synchronous are set per connection here, so the bare figures run under
    // the same journal settings.
    rawExec(raw, "PRAGMA journal_mode=WAL"); // as the suite's connections
    rawExec(raw, "PRAGMA synchronous=NORMAL");
    // With foreign keys on, the bare inserts and deletes check the relations just as writes
    // through checked connections do.
    rawExec(raw, "PRAGMA foreign_keys=ON");
    // 268435456 bytes is 256 × 1024 × 1024, so up to 256 MiB of the file is read through memory
    // mapping.
    rawExec(raw, "PRAGMA mmap_size=268435456");
    return raw;
}

sqlite3_stmt *prepare(sqlite3 *db, const QByteArray &sql)
{
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr) != SQLITE_OK)
        qFatal("%s: %s", sql.constData(), sqlite3_errmsg(db));
    return st;
}

// Expects the statement to finish without returning rows and ends the process otherwise. The reset
// lets the same prepared statement be stepped again with new bindings.
void step(sqlite3 *db, sqlite3_stmt *st)
{
    if (sqlite3_step(st) != SQLITE_DONE)
        qFatal("%s", sqlite3_errmsg(db));
    sqlite3_reset(st);
}

// The dBASE ledger file: every column the import reads, departments with their numbers, one
// machine in ten sealed.
struct DbfColumn {
    // The column name as UTF-8. writeLedgerFile converts it to GBK before creating the field.
    const char *name;
    // 'C' for text or 'N' for number. bareDbaseImport binds 'N' values as doubles and decodes 'C'
    // values from GBK.
    char type;
    int width;
    int decimals;
    // Null only for the department name. The bare import skips that column and writes a computed
    // BMNM instead.
    const char *target; // the ledger column bare SQLite writes it into
};
// Order matters: dbfRow's values are placed by index, and bareDbaseImport looks up each field by
// its position in this array.
const DbfColumn kDbfColumns[] = {
    {"设备编号", 'C', 10, 0, "EQUIPMENTNO"},     {"设备名称", 'C', 16, 0, "EQUIPMENTNAME"},
    {"型号", 'C', 16, 0, "MODEL"},               {"规格", 'C', 16, 0, "PATTERN"},
    {"生产年月", 'C', 7, 0, "PRODUCEDDATE"},     {"生产国别", 'C', 10, 0, "PRODUCEDNATIONALITY"},
    {"生产厂名", 'C', 20, 0, "PRODUCEDWORKS"},   {"生产编号", 'C', 16, 0, "PRODUCEDSN"},
    {"安装年月", 'C', 7, 0, "INSTALLEDDATE"},    {"始用年月", 'C', 7, 0, "DATEFROM"},
    {"F机", 'N', 6, 1, "MACHINEQUOTIETY"},       {"F电", 'N', 6, 1, "ELECTRICQUOTIETY"},
    {"台", 'N', 3, 0, "ELECTROMOTORNUMBER"},     {"KW", 'N', 9, 3, "TOTALPOWER"},
    {"原值", 'N', 12, 2, "VALUE"},               {"使用部门", 'C', 10, 0, nullptr},
    {"耐用年限", 'N', 3, 0, "LIFESPAN"},         {"净值", 'N', 12, 2, "PUREVALUE"},
    {"已折旧额", 'N', 12, 2, "DEPRECIATEDVALUE"}, {"累计封存", 'N', 3, 0, "SEALEDTOTAL"},
    {"新度系数", 'N', 5, 2, "NEWQUOTIETY"},      {"外形尺寸", 'C', 16, 0, "OUTLINESIZE"},
    {"重量", 'N', 9, 2, "WEIGHT"},               {"主_台", 'N', 3, 0, "MAINMOTORNUMBER"},
    {"主_KW", 'N', 9, 3, "MAINMOTORPOWER"},      {"备注", 'C', 30, 0, "REMARK"},
    {"类别", 'C', 3, 0, "SORT"},                 {"特征", 'C', 2, 0, "CHARACTER"},
    {"标识", 'C', 3, 0, "LABEL"},                {"封存年月", 'C', 7, 0, "SEALEDDATE"},
    {"月折旧率", 'N', 6, 3, "MONTHDEPRECIATIONRATE"}, {"已折旧年月", 'C', 7, 0, "DEPRECIATEDTIME"},
    {"月折旧额", 'N', 10, 2, "MONTHDEPRECIATIONVALUE"}, {"当前封存", 'N', 3, 0, "SEALEDNOW"},
    {"曾经封存", 'N', 3, 0, "SEALEDONCE"},       {"机型数", 'N', 3, 0, "MACHINETYPE"},
    {"BMXH", 'C', 4, 0, "BMXH"},
};

// Builds record i's values in kDbfColumns order. For i = 25: shop = 25 % 12 + 1 = 2 and section =
// 25 / 12 % 4 + 1 = 3. That gives the department "工段2-3", the BMXH "0203" and the number
// "T000025". Every third record gets sort "1Z", every fifth character "N", and every tenth label
// "3A" with a sealing date.
QStringList dbfRow(int i)
{
    const int shop = i % 12 + 1;
    const int section = i / 12 % 4 + 1;
    return {QStringLiteral("T%1").arg(i, 6, 10, QLatin1Char('0')), QStringLiteral("机床%1").arg(i % 97), QStringLiteral("C6140"),
            QStringLiteral("400x1000"), QStringLiteral("1998.5"), QStringLiteral("中国"), QStringLiteral("沈阳机床厂"),
            QString::number(100000 + i), QStringLiteral("1999.3"), QStringLiteral("1999.10"), QStringLiteral("12.5"),
            QStringLiteral("4.0"), QStringLiteral("3"), QStringLiteral("11.500"), QString::number(10000 + i % 5000) + QStringLiteral(".00"),
            QStringLiteral("工段%1-%2").arg(shop).arg(section), QStringLiteral("12"), QStringLiteral("6000.00"),
            QStringLiteral("4000.00"), QStringLiteral("0"), QStringLiteral("0.60"), QStringLiteral("2x1x1"),
            QStringLiteral("1500.00"), QStringLiteral("1"), QStringLiteral("7.500"), QStringLiteral("备注"),
            i % 3 ? QStringLiteral("YJZ") : QStringLiteral("1Z"), i % 5 ? QString() : QStringLiteral("N"),
            i % 10 ? QString() : QStringLiteral("3A"), i % 10 ? QString() : QStringLiteral("2004.6"),
            QStringLiteral("0.700"), QStringLiteral("2005.12"), QStringLiteral("70.00"), QString(), QString(), QStringLiteral("1"),
            QStringLiteral("%1%2").arg(shop, 2, 10, QLatin1Char('0')).arg(section, 2, 10, QLatin1Char('0'))};
}

void writeLedgerFile(const QString &path, int machines)
{
    DBFHandle h = DBFCreate(QFile::encodeName(path).constData());
    for (const DbfColumn &c : kDbfColumns)
        DBFAddNativeFieldType(h, toGbk(QString::fromUtf8(c.name)).constData(), c.type, c.width, c.decimals);
    for (int i = 0; i < machines; ++i) {
        const QStringList row = dbfRow(i);
        // Appends record i before its fields are written. A value whose GBK bytes are empty is not
        // written below, so that field stays as the new record left it.
        DBFWriteNULLAttribute(h, i, 0);
        for (int c = 0; c < row.size(); ++c) {
            const QByteArray b = toGbk(row.at(c));
            if (!b.isEmpty())
                DBFWriteAttributeDirectly(h, i, c, const_cast<char *>(b.constData()));
        }
    }
    DBFClose(h);
}

// Bare SQLite: the file read with shapelib, its texts decoded, the rows inserted as read.
void bareDbaseImport(sqlite3 *raw, const QString &path)
{
    // Stateless decoding treats each value separately, so a broken byte sequence in one field
    // cannot carry into the next.
    QStringDecoder gbk("GBK", QStringConverter::Flag::Stateless);
    DBFHandle h = DBFOpen(QFile::encodeName(path).constData(), "rb");
    QByteArray columns = "EQUIPMENTID";
    QByteArray marks = "?";
    QList<int> fields;
    // Field f of the file is taken to be kDbfColumns[f], which holds because writeLedgerFile
    // created the fields in that order.
    for (int f = 0; f < DBFGetFieldCount(h); ++f) {
        if (!kDbfColumns[f].target)
            continue;
        columns += QByteArray(",\"") + kDbfColumns[f].target + '"';
        marks += ",?";
        fields << f;
    }
    rawExec(raw, "BEGIN IMMEDIATE");
    // Placeholder 1 is the key, then one placeholder per kept field, then BMNM. With 36 of the 37
    // columns kept, BMNM is parameter 38.
    sqlite3_stmt *insert = prepare(raw, "INSERT INTO basedata (" + columns + ",BMNM) VALUES (" + marks + ",?)");
    sqlite3_stmt *state = prepare(raw, "INSERT INTO equipmentstate (EQUIPMENTID, EQUIPMENTTIME, EQUIPMENTMEMO, EQUIPMENTSTATE, "
                                       "EXPLAIN) VALUES (?,?,?,'L3','封存')");
    for (int r = 0; r < DBFGetRecordCount(h); ++r) {
        // Keys are assigned 1 to n in record order.
        sqlite3_bind_int64(insert, 1, r + 1);
        for (int i = 0; i < fields.size(); ++i) {
            const int f = fields.at(i);
            const char *v = DBFReadStringAttribute(h, r, f);
            // Empty or missing values become NULL. 'N' fields go through atof, and 'C' fields are
            // decoded from GBK to UTF-8.
            if (!v || !*v) {
                sqlite3_bind_null(insert, i + 2);
            } else if (kDbfColumns[f].type == 'N') {
                sqlite3_bind_double(insert, i + 2, std::atof(v));
            } else {
                const QByteArray utf8 = QString(gbk.decode(QByteArrayView(v))).toUtf8();
                sqlite3_bind_text(insert, i + 2, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
            }
        }
        // Department keys cycle through 1 to 48. For example, r = 50 gives 50 % 48 + 1 = 3.
        sqlite3_bind_int64(insert, int(fields.size()) + 2, r % 48 + 1);
        step(raw, insert);
        // A sealing state row is added exactly for the records where dbfRow set label "3A" and a
        // sealing date, since record r is machine r.
        if (r % 10 == 0) {
            sqlite3_bind_int64(state, 1, r + 1);
            sqlite3_bind_text(state, 2, "2004.6", -1, SQLITE_STATIC);
            sqlite3_bind_text(state, 3, "备注", -1, SQLITE_STATIC);
            step(raw, state);
        }
    }
    sqlite3_finalize(insert);
    sqlite3_finalize(state);
    rawExec(raw, "COMMIT");
    DBFClose(h);
}

// A previous version's database of `machines` machines in memory.
MemoryOldDatabase oldDatabase(int machines)
{
    // Sixty departments: twelve shops numbered "01" to "12", each followed by four sections "0101"
    // to "0104" and so on.
    MemoryOldDatabase old;
    MemoryOldDatabase::Table departments{{"Number", "Department", "memo"}, {}};
    for (int shop = 1; shop <= 12; ++shop) {
        departments.rows << QVariantList{QStringLiteral("%1").arg(shop, 2, 10, QLatin1Char('0')), QStringLiteral("车间%1").arg(shop), QString()};
        for (int s = 1; s <= 4; ++s)
            departments.rows << QVariantList{QStringLiteral("%1%2").arg(shop, 2, 10, QLatin1Char('0')).arg(s, 2, 10, QLatin1Char('0')),
                                             QStringLiteral("工段%1-%2").arg(shop).arg(s), QString()};
    }
    old.add("department", departments);
    // The import's machine columns followed by the department name and the residual rate.
    // bareOldImport binds only the first 48 of them.
    const QStringList columns = OldVersionImport::machineColumns() + QStringList{"useddepartment", "canzhi"};
    MemoryOldDatabase::Table basedata{columns, {}};
    MemoryOldDatabase::Table states{{"EQUIPMENTID", "EQUIPMENTTIME", "EQUIPMENTMEMO"}, {}};
    for (int i = 1; i <= machines; ++i) {
        basedata.rows << QVariantList{
            i, QStringLiteral("P%1").arg(i, 6, 10, QLatin1Char('0')), QStringLiteral("机床%1").arg(i % 97), "C6140", "400x1000",
            "1998.05", "中国", "沈阳机床厂", QString::number(100000 + i), "1999.03", "1999.10", 12.5, 4.0, 3, 11.5,
            10000.0 + i % 5000, "YJZ", "   ", "  ", 12, 4000.0, QVariant(), 1, 7.5, "2x1x1", 1500.0, "备注", 0.7, 6000.0,
            "2005.12", 70.0, 0, 0, 0, 0.6, 1, QVariant(), QVariant(), 0.0, 10000.0, 6000.0, QVariant(), QVariant(),
            QVariant(), QVariant(), QVariant(), QVariant(), 0, QStringLiteral("工段%1-%2").arg(i % 12 + 1).arg(i / 12 % 4 + 1),
            QVariant()};
        // Every tenth machine gets a sealing state row, like every tenth record of the dBASE file.
        if (i % 10 == 0)
            states.rows << QVariantList{i, "2004.06", "封存"};
    }
    old.add("basedata", basedata);
    old.add("EquipmentState", states);
    // These tables carry only their column names and no rows. yebianju, works and parameter each
    // hold one row.
    old.add("fujian", {{"equid", "xuhao", "mingcheng", "xinghao", "guige", "changming", "riqi", "value", "gonglv", "waixing",
                        "zhongliang", "beizhu"},
                       {}});
    old.add("incident", {{"incidentreason", "incidentkind", "incidentno", "incidentnumber", "do", "undo", "stoptime",
                          "stoplost", "fixfare", "memory", "niandu"},
                         {}});
    old.add("maintain", {{"myno", "name", "number", "main_good_total", "main_good_rate", "main_badnumber", "main_stopnumber",
                          "fix_oneyear", "fix_halfyear", "memory", "niandu"},
                         {}});
    old.add("deptable", {{"equipmentid", "adddate", "addvalue", "equipmentmemo"}, {}});
    old.add("yebianju", {{"Left", "Right", "Top", "Bottom"}, {{10, 10, 20, 20}}});
    old.add("works", {{"WorksNO", "WorksName", "WorksAddress", "Phone", "Person"}, {{"001", "机械厂", "", "", ""}}});
    old.add("valuechange", {{"changename", "changedate", "changereason"}, {}});
    old.add("parameter", {{"lastdepreciated", "K", "zjrq", "canzhi"}, {{"2005.12", 1.5, "2000.01", 4.0}}});
    return old;
}

// Bare SQLite: the same deletions and rows, bound as they are held.
void bareOldImport(sqlite3 *raw, MemoryOldDatabase &old)
{
    // Everything happens in one transaction, and it starts with the deletions, so each repeated
    // run begins from an emptied ledger.
    rawExec(raw, "BEGIN IMMEDIATE");
    for (const char *t : {"basedata", "equipmentstate", "deptable", "fujian", "incident", "maintain", "parameter", "yebianju",
                          "Works", "valuechange"})
        rawExec(raw, (QByteArray("DELETE FROM ") + t).constData());
    // IS NOT keeps the department numbered 'X@#' and deletes every other one, the same rows that
    // the dBASE figure's emptying step removes.
    rawExec(raw, "DELETE FROM department WHERE Number IS NOT 'X@#'");
    sqlite3_stmt *dep = prepare(raw, "INSERT INTO department (Number, Department, Depart, memo, bmnm) VALUES (?,?,?,?,?)");
    int key = 1;
    for (const QVariantList &r : old.find("department")->rows) {
        // The department name fills both Department and Depart. bmnm counts up from 1 in row
        // order.
        test::bindRaw(dep, {r.at(0), r.at(1), r.at(1), r.at(2), key++});
        step(raw, dep);
    }
    sqlite3_finalize(dep);
    const MemoryOldDatabase::Table &machines = *old.find("basedata");
    QByteArray names, marks;
    // Quoted names of the first 48 machine columns with matching placeholders. BMNM is appended
    // after them.
    for (int c = 0; c < 48; ++c) {
        names += (c ? ",\"" : "\"") + machines.columns.at(c).toUtf8() + '"';
        marks += c ? ",?" : "?";
    }
    sqlite3_stmt *insert = prepare(raw, "INSERT INTO basedata (" + names + ",BMNM) VALUES (" + marks + ",?)");
    for (const QVariantList &r : machines.rows) {
        QVariantList values = r.mid(0, 48);
        // BMNM is the machine's id % 48 + 1. For example, machine 50 gets 3.
        values << (r.at(0).toInt() % 48 + 1);
        test::bindRaw(insert, values);
        step(raw, insert);
    }
    sqlite3_finalize(insert);
    sqlite3_stmt *state = prepare(raw, "INSERT INTO equipmentstate (EQUIPMENTID, EQUIPMENTTIME, EQUIPMENTMEMO) VALUES (?,?,?)");
    for (const QVariantList &r : old.find("EquipmentState")->rows) {
        test::bindRaw(state, r);
        step(raw, state);
    }
    sqlite3_finalize(state);
    // Fixed statements stand in for the single rows of yebianju, works and parameter. The
    // parameter row's residual rate of 4.0 is then written onto every machine.
    rawExec(raw, "INSERT INTO yebianju VALUES (10, 10, 20, 20)");
    rawExec(raw, "INSERT INTO Works (WorksNO, WorksName) VALUES ('001', '机械厂')");
    rawExec(raw, "INSERT INTO parameter (lastdepreciated, K, zjrq) VALUES ('2005.12', 1.5, '2000.01')");
    rawExec(raw, "UPDATE basedata SET canzhi = 4.0");
    rawExec(raw, "COMMIT");
}

// A year of plans: twelve months of first-level maintenance and of intactness, every machine in each.
void addPlans(const QSqlDatabase &db)
{
    // For each month 1 to 12, one header and one detail row per machine, in each of two plans.
    // That is 2 × 12 × n detail rows, or 480,000 for 20,000 machines.
    for (int m = 1; m <= 12; ++m) {
        sql::exec(db, QStringLiteral("INSERT INTO byjh1_ml (jhbh) VALUES (?)"), {m});
        sql::exec(db, QStringLiteral("INSERT INTO byjh1_mx (jhbh, sbnm) SELECT ?, EQUIPMENTID FROM basedata"), {m});
        sql::exec(db, QStringLiteral("INSERT INTO whqk_ml (jhbh) VALUES (?)"), {m});
        sql::exec(db, QStringLiteral("INSERT INTO whqk_mx (jhbh, sbnm) SELECT ?, EQUIPMENTID FROM basedata"), {m});
    }
}

// Bare SQLite: the query read in one statement and its cells written with libxlsxwriter.
void bareWorkbook(sqlite3 *raw, const QString &path)
{
    // One column per sheet column. Depart comes from the joined department and every other column
    // is taken quoted from basedata.
    QByteArray select = "SELECT ";
    for (int c = 0; c < LedgerExport::sheetColumns().size(); ++c) {
        const QString &name = LedgerExport::sheetColumns().at(c).first;
        select += (c ? "," : "") + (name == QLatin1String("Depart") ? QByteArray("department.Depart") : "basedata.\"" + name.toUtf8() + '"');
    }
    // The inner join writes only machines whose BMNM matches a department. Rows are ordered by
    // machine number.
    select += " FROM basedata JOIN department ON basedata.BMNM = department.bmnm ORDER BY basedata.EQUIPMENTNO";
    lxw_workbook_options options{};
    // In constant-memory mode libxlsxwriter flushes each row as it goes, so cells must be written
    // row by row, as the loop below does.
    options.constant_memory = LXW_TRUE;
    lxw_workbook *book = workbook_new_opt(QFile::encodeName(path).constData(), &options);
    lxw_worksheet *sheet = workbook_add_worksheet(book, nullptr);
    for (int c = 0; c < LedgerExport::sheetColumns().size(); ++c)
        worksheet_write_string(sheet, 0, lxw_col_t(c), LedgerExport::sheetColumns().at(c).second.toUtf8().constData(), nullptr);
    sqlite3_stmt *st = prepare(raw, select);
    lxw_row_t r = 1;
    while (sqlite3_step(st) == SQLITE_ROW) {
        for (int c = 0; c < sqlite3_column_count(st); ++c) {
            // NULL leaves the cell empty. Text is written as a string, and integers and reals are
            // written as numbers.
            switch (sqlite3_column_type(st, c)) {
            case SQLITE_NULL:
                break;
            case SQLITE_TEXT:
                worksheet_write_string(sheet, r, lxw_col_t(c), reinterpret_cast<const char *>(sqlite3_column_text(st, c)), nullptr);
                break;
            default:
                worksheet_write_number(sheet, r, lxw_col_t(c), sqlite3_column_double(st, c), nullptr);
                break;
            }
        }
        ++r;
    }
    sqlite3_finalize(st);
    workbook_close(book);
}

// Copies basedata and department into a new file attached as `exp`. Each table's stored CREATE
// statement is renamed into exp before its rows are copied.
void bareDatabaseExport(sqlite3 *raw, const QString &path)
{
    // The old file is removed first, so each run creates the tables afresh instead of failing on
    // ones that already exist.
    QFile::remove(path);
    sqlite3_stmt *attach = prepare(raw, "ATTACH DATABASE ? AS exp");
    const QByteArray p = QFile::encodeName(path);
    sqlite3_bind_text(attach, 1, p.constData(), int(p.size()), SQLITE_TRANSIENT);
    step(raw, attach);
    sqlite3_finalize(attach);
    rawExec(raw, "BEGIN");
    for (const char *t : {"basedata", "department"}) {
        sqlite3_stmt *st = prepare(raw, QByteArray("SELECT sql FROM main.sqlite_master WHERE name = '") + t + "'");
        sqlite3_step(st);
        QByteArray create(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
        sqlite3_finalize(st);
        // Only the text "CREATE TABLE <name>" is replaced, which redirects the new table into the
        // attached file.
        create.replace(QByteArray("CREATE TABLE ") + t, QByteArray("CREATE TABLE exp.") + t);
        rawExec(raw, create.constData());
        rawExec(raw, (QByteArray("INSERT INTO exp.") + t + " SELECT * FROM main." + t).constData());
    }
    rawExec(raw, "COMMIT");
    // Detaching after COMMIT releases the export file before the next run removes it.
    rawExec(raw, "DETACH DATABASE exp");
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    gui::initApplication(app);
    QTextStream out(stdout);
    const test::PlantOptions options = bench::plantOptions(argc, argv);
    const int n = options.machines;
    out << n << " machines" << Qt::endl;
    out << "(the imports, the emptying and the exports handle every machine of the plant: beyond some 20,000 machines "
           "they take longer than a second, in proportion to the plant)"
        << Qt::endl;
    msg::Script quiet;
    // Holds the dBASE file, the plant copies, the workbook and the exported database. All of them
    // go away when the program ends.
    QTemporaryDir scratch;

    // The dBASE import into an empty ledger.
    {
        test::TempBase tb;
        QSqlDatabase db = tb.equipment();
        const QString file = scratch.filePath(QStringLiteral("taizhang.dbf"));
        // The file is written once, outside every timed run.
        writeLedgerFile(file, n);
        // Runs before each timed import, ours and bare alike, so every import fills an empty
        // ledger.
        auto empty = [&] {
            sql::exec(db, QStringLiteral("DELETE FROM basedata"));
            sql::exec(db, QStringLiteral("DELETE FROM equipmentstate"));
            sql::exec(db, QStringLiteral("DELETE FROM department WHERE Number IS NOT 'X@#'"));
        };
        int stored = 0;
        const double ours = timed(empty, [&] {
            DbaseImport run(db);
            DbaseImport::Hooks hooks;
            QString progress;
            hooks.progress = [&](const QString &t) { progress = t; };
            // The hooks keep only the last progress text, while the yield pumps events as a window
            // would.
            hooks.yield = windowYield();
            stored = run.run(file, QStringLiteral("taizhang"), hooks).stored;
        });
        // Reports an import that stored fewer machines than the file holds instead of stopping.
        if (stored != n)
            out << "the import stored " << stored << " machines of " << n << Qt::endl;
        sqlite3 *raw = openRaw(equipmentDbPath(tb.base()));
        const double bare = timed(empty, [&] { bareDbaseImport(raw, file); });
        sqlite3_close(raw);
        bench::printLine(out, "dBASE import", ours, bare);
    }

    // The take-over of the previous version's database.
    {
        test::TempBase tb;
        QSqlDatabase db = tb.equipment();
        // The in-memory database is built once. Both imports read the same object on every run.
        MemoryOldDatabase old = oldDatabase(n);
        const double ours = timed({}, [&] {
            if (DbError e = OldVersionImport(db).run(old, OldVersionImport::questionTables()))
                qFatal("%s", qPrintable(e.text));
        });
        sqlite3 *raw = openRaw(equipmentDbPath(tb.base()));
        const double bare = timed({}, [&] { bareOldImport(raw, old); });
        sqlite3_close(raw);
        bench::printLine(out, "previous-version import (from memory)", ours, bare);
    }

    // The plant: emptying, export, windows.
    test::TempBase tb;
    test::PlantOptions plant = options;
    // Larger record tables and a year of plans give the emptying enough rows to delete.
    plant.recordsPerKind = 50000;
    plant.repairYear = true;
    if (!bench::generatePlant(tb, plant, out))
        return 1;
    addPlans(tb.equipment());
    {
        const QString kept = scratch.filePath(QStringLiteral("plant.db"));
        // A compacted copy of the full plant, from which each emptying run starts.
        sql::exec(tb.equipment(), QStringLiteral("VACUUM INTO ?"), {kept});
        const QString work = scratch.filePath(QStringLiteral("work.db"));
        // Removing the -wal and -shm files along with the copy means each run opens exactly the
        // kept plant, with no log left over from the previous run.
        auto fresh = [&] {
            QFile::remove(work);
            QFile::remove(work + QStringLiteral("-wal"));
            QFile::remove(work + QStringLiteral("-shm"));
            QFile::copy(kept, work);
        };
        QList<QByteArray> statements;
        const double ours = timed(fresh, [&] {
            DbError e;
            Connection c = Connection::open(work, &e);
            bench::Trace trace(nativeHandle(c.db()));
            // Records the statements the emptying ran. The list from the last of our runs is what
            // the bare runs replay.
            statements = trace.record([&] {
                if (DbError f = DatabaseEmptying(c.db()).run())
                    qFatal("%s", qPrintable(f.text));
            });
        });
        const double bare = timed(fresh, [&] {
            // Each replay also starts from a fresh copy of the kept plant.
            bench::Bare bare(work);
            bare.replay(statements);
        });
        bench::printLine(out, "emptying the plant (with a year of plans)", ours, bare);
    }
    {
        QSqlDatabase db = tb.equipment();
        const QString sheet = scratch.filePath(QStringLiteral("basedata.xlsx"));
        const QString copy = scratch.filePath(QStringLiteral("copy.db"));
        const double ours = timed({}, [&] {
            LedgerExport::SheetHooks hooks;
            QString progress;
            // The export is never asked to stop. The progress text is kept only so that the hook
            // does some work per machine.
            hooks.running = [] { return true; };
            hooks.machine = [&](const QString &no, const QString &name) { progress = no + QStringLiteral(" - ") + name; };
            hooks.yield = windowYield();
            bool stopped = false;
            if (DbError e = LedgerExport(db).toWorkbook(sheet, hooks, &stopped))
                qFatal("%s", qPrintable(e.text));
        });
        sqlite3 *raw = openRaw(equipmentDbPath(tb.base()));
        // The bare run writes over the same workbook path our export just used.
        const double bare = timed({}, [&] { bareWorkbook(raw, sheet); });
        bench::printLine(out, "workbook export", ours, bare);
        const double oursDb = timed({}, [&] {
            if (DbError e = LedgerExport(db).toDatabase(copy))
                qFatal("%s", qPrintable(e.text));
        });
        // bareDatabaseExport removes `copy` before attaching it, so it does not depend on what our
        // export left there.
        const double bareDb = timed({}, [&] { bareDatabaseExport(raw, copy); });
        sqlite3_close(raw);
        bench::printLine(out, "database export", oursDb, bareDb);
    }
    {
        DbError e;
        std::unique_ptr<Session> session = Session::open(tb.base(), &e);
        // Each run builds, loads and shows a new window, waits until it is exposed, and then
        // handles the pending events so that its first paint is counted.
        const double importWindow = bench::medianMs([&] {
            frmdbasetoaccess w(*session, nullptr);
            w.load();
            w.show();
            (void)QTest::qWaitForWindowExposed(&w);
            QCoreApplication::processEvents();
        });
        sqlite3 *raw = openRaw(equipmentDbPath(tb.base()));
        // The bare figure is just the two single-row reads named in the printed line.
        const double bareImport = bench::medianMs([&] {
            bench::rawRows(raw, "SELECT 1 FROM basedata LIMIT 1");
            bench::rawRows(raw, "SELECT 1 FROM equipmentstate LIMIT 1");
        });
        sqlite3_close(raw);
        out << "import window on screen: " << QString::number(importWindow, 'f', 1) << " ms (its two reads as bare SQLite: "
            << QString::number(bareImport, 'f', 2) << " ms)" << Qt::endl;
        // The same measure applied to the export window, which the printed line describes as
        // reading nothing.
        const double exportWindow = bench::medianMs([&] {
            Formdaochu w(*session, nullptr);
            w.load();
            w.show();
            (void)QTest::qWaitForWindowExposed(&w);
            QCoreApplication::processEvents();
        });
        out << "export window on screen: " << QString::number(exportWindow, 'f', 1) << " ms (it reads nothing)" << Qt::endl;
    }
    return 0;
}

// The delivered databases: every table, the required rows, the cascades, creating twice.
#include "core/Paths.h"
#include "core/Schema.h"
#include "fixture/TempBase.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

using namespace qorva;
using namespace qorva::test;

namespace {
// Every table name the equipment database must hold. Names are matched exactly against the schema,
// so letter case counts, as in "Works" or "EquState_back".
const char *const kEquipmentTables[] = {
    "basedata", "itemcode", "jcsj_nbk", "department", "Works", "fujian", "ZanCun", "by1_xmdy", "by2_xmdy",
    "by1_sbpymx", "by2_sbpymx", "by1_temp1", "by1_temp", "by1_mbmc", "by1_mbmx", "by2_mbmc", "by2_mbmx",
    "wh_mbmc", "wh_mbmx", "dj_mbmc", "dj_mbmx", "ztjc_mbmc", "ztjc_mbmx", "rh_mbmc", "rh_mbmx", "byjh1_ml",
    "byjh2_ml", "djjh_ml", "ztjcjh_ml", "rhjh_ml", "whqk_ml", "ts_qk_ml", "byjh1_mx", "byjh2_mx", "byjh1_qk",
    "byjh2_qk", "djjh_mx", "ztjcjh_mx", "rhjh_mx", "whqk_mx", "ts_qk_mx", "ts_qk_mx_bm", "byjh1_ml_yc",
    "byjh2_ml_yc", "djjh_ml_yc", "ztjcjh_ml_yc", "rhjh_ml_yc", "rhjh_ml_yyyc", "byjh1_mx_yc", "byjh2_mx_yc",
    "djjh_mx_yc", "ztjcjh_mx_yc", "rhjh_mx_yc", "rhjh_mx_yyyc", "dj_jcddy", "ztjc_jcddy", "dj_temp",
    "ztjc_temp", "rh_cldy", "rh_rhddy", "rh_temp", "rhjh_yy_temp", "wh_xmdy", "wh_bz", "wh_temp", "whqk_qk",
    "sz_tz", "wh_tz_temp2", "wh_yb_temp", "ts_dy", "sg_sgqkb", "gz_gzqkb", "jcsj_RYK", "sg_leixing",
    "wx_ndwxjh", "wx_ydwxjh", "wx_wxd", "bjlb", "bj_gh", "wx_jszk", "equipmentstate", "EquState_back",
    "yizhuang", "deptable", "valuechange", "parameter", "huifu_zhejiu", "find_report", "tem_sumtable",
    "yebianju", "taizhang_shezhi", "serviceyear", "gdzc_ybtj", "xishu", "bigsort", "shezhi_general",
    "shezhi_serviceyear", "shezhi_bigsort", "shezhi_xishu", "shezhi_bbaohan", "generaltable", "maintain",
    "maintain_moban", "incident", "incident_moban", "Correspond", "Report",
};

// Looks in both the file's schema and the connection's temporary schema, so a table a connection
// creates for itself also counts. SQLite's own internal tables are left out. Exactly one match is
// needed: a name found in both schemas, or in neither, gives false.
bool tableVisible(const QSqlDatabase &db, const QString &name)
{
    return sql::scalar(db,
                       QStringLiteral("SELECT COUNT(*) FROM (SELECT name FROM sqlite_schema UNION ALL "
                                      "SELECT name FROM sqlite_temp_schema) WHERE name = ? AND name NOT LIKE 'sqlite_%'"),
                       {name})
               .toInt()
        == 1;
}
} // namespace

class TstSchema : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void everyTableExists();
    void deliveredRows();
    void workListsArePerConnection();
    void headersCascadeToRows_data();
    void headersCascadeToRows();
    void creatingTwiceChangesNothing();
    void olderDatabaseGetsNewIndexes();
};

// Each test builds a fresh TempBase, so the delivered tables are checked on a newly created
// installation and not on one an earlier test changed.
void TstSchema::everyTableExists()
{
    TempBase t;
    for (const char *name : kEquipmentTables)
        QVERIFY2(tableVisible(t.equipment(), QLatin1String(name)), name);
    for (const char *name : {"UserTable", "UserPurview", "backupinfo"})
        QVERIFY2(tableVisible(t.users(), QLatin1String(name)), name);
}

void TstSchema::deliveredRows()
{
    TempBase t;
    QSqlDatabase eq = t.equipment();
    // COALESCE treats a Null password and an empty one alike. Either way, exactly one such System
    // row must be delivered.
    QCOMPARE(count(t.users(), "UserTable", "UserID = 'System' AND COALESCE(Password,'') = ''"), 1);
    QCOMPARE(count(t.users(), "UserPurview"), 0);
    QCOMPARE(count(eq, "department", "Number = 'X@#' AND Department = 'X@#'"), 1);
    QCOMPARE(sql::scalar(eq, "SELECT bmnm FROM department WHERE Number = 'X@#'").toInt(), -1);
    QCOMPARE(count(eq, "rh_cldy", "clnm = 1 AND clbh = ''"), 1);
    QCOMPARE(count(eq, "rh_cldy", "clnm = 2 AND clbh = '00'"), 1);
    // The itemcode checks only require at least one flagged row, so delivered code lists can grow
    // without breaking the test.
    QVERIFY(count(eq, "itemcode", "ifdelete = 1") > 0);
    QVERIFY(count(eq, "itemcode", "ifdongtai = 1") > 0);
    QCOMPARE(count(eq, "itemcode", "Item = '标识' AND CodeNo = '1' AND code IN ('1','2','3') AND ifhuizong = 1"), 3);
    QCOMPARE(count(eq, "taizhang_shezhi", "tzmc IN ('各车间分台帐','新增设备台帐','设备月折旧额台帐','设备初始折旧额台帐')"), 4);
    QCOMPARE(count(eq, "sz_tz", "tzmc IN ('各车间完好分台帐','不完好设备台帐')"), 2);
    // These two counts are exact: a delivered row added or dropped in either table fails here.
    QCOMPARE(count(eq, "shezhi_bigsort"), 10);
    QCOMPARE(count(eq, "shezhi_xishu"), 11);
    QVERIFY(count(eq, "maintain_moban") > 0);
    QVERIFY(count(eq, "incident_moban") > 0);
    // Every other table starts empty.
    QCOMPARE(count(eq, "basedata"), 0);
    QCOMPARE(count(eq, "Works"), 0);
}

// A row inserted through the fixture's connection must be invisible through a second connection to
// the same file. So each connection has its own by1_temp, which is why tableVisible also reads the
// temporary schema.
void TstSchema::workListsArePerConnection()
{
    TempBase t;
    DbError e;
    Connection other = Connection::openEquipment(t.base(), &e);
    // The second connection must open without error, or the zero count below would prove nothing.
    QVERIFY(!e);
    mustExec(t.equipment(), "INSERT INTO by1_temp (xmbh, xmmc, byyq, zrz) VALUES ('00','','','')");
    QCOMPARE(count(t.equipment(), "by1_temp"), 1);
    QCOMPARE(count(other.db(), "by1_temp"), 0);
}

void TstSchema::headersCascadeToRows_data()
{
    // Each row names a header table, its key column, and the tables whose rows hang off that key.
    // The loop below adds the six template kinds keyed by mbbh, e.g. "dj" gives dj_mbmc with
    // dj_mbmx.
    QTest::addColumn<QString>("header");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QStringList>("rows");
    QTest::newRow("byjh1") << "byjh1_ml" << "jhbh" << QStringList{"byjh1_mx", "byjh1_qk"};
    QTest::newRow("byjh2") << "byjh2_ml" << "jhbh" << QStringList{"byjh2_mx", "byjh2_qk"};
    QTest::newRow("djjh") << "djjh_ml" << "jhbh" << QStringList{"djjh_mx"};
    QTest::newRow("ztjcjh") << "ztjcjh_ml" << "jhbh" << QStringList{"ztjcjh_mx"};
    QTest::newRow("rhjh") << "rhjh_ml" << "jhbh" << QStringList{"rhjh_mx"};
    QTest::newRow("whqk") << "whqk_ml" << "jhbh" << QStringList{"whqk_mx", "whqk_qk"};
    QTest::newRow("ts_qk") << "ts_qk_ml" << "jhbh" << QStringList{"ts_qk_mx", "ts_qk_mx_bm"};
    QTest::newRow("byjh1 yc") << "byjh1_ml_yc" << "jhbh" << QStringList{"byjh1_mx_yc"};
    QTest::newRow("byjh2 yc") << "byjh2_ml_yc" << "jhbh" << QStringList{"byjh2_mx_yc"};
    QTest::newRow("djjh yc") << "djjh_ml_yc" << "jhbh" << QStringList{"djjh_mx_yc"};
    QTest::newRow("ztjcjh yc") << "ztjcjh_ml_yc" << "jhbh" << QStringList{"ztjcjh_mx_yc"};
    QTest::newRow("rhjh yc") << "rhjh_ml_yc" << "jhbh" << QStringList{"rhjh_mx_yc"};
    QTest::newRow("rhjh yyyc") << "rhjh_ml_yyyc" << "jhbh" << QStringList{"rhjh_mx_yyyc"};
    for (const char *kind : {"by1", "by2", "wh", "dj", "ztjc", "rh"})
        QTest::newRow(kind) << QString::fromLatin1(kind) + "_mbmc" << "mbbh" << QStringList{QString::fromLatin1(kind) + "_mbmx"};
}

void TstSchema::headersCascadeToRows()
{
    QFETCH(QString, header);
    QFETCH(QString, key);
    QFETCH(QStringList, rows);
    TempBase t;
    QSqlDatabase db = t.equipment();
    // Keys 1 and 2 are each written to the header and to every row table. Only the key column is
    // set, so the other columns must accept their defaults. Deleting header 1 must then clear key
    // 1 everywhere and leave exactly the one key 2 row, so a cascade that removes too much or
    // nothing fails.
    for (int k : {1, 2}) {
        mustExec(db, QStringLiteral("INSERT INTO %1 (%2) VALUES (?)").arg(header, key), {k});
        for (const QString &r : rows)
            mustExec(db, QStringLiteral("INSERT INTO %1 (%2) VALUES (?)").arg(r, key), {k});
    }
    mustExec(db, QStringLiteral("DELETE FROM %1 WHERE %2 = 1").arg(header, key));
    for (const QString &r : rows) {
        QCOMPARE(count(db, r, key + " = 1"), 0);
        QCOMPARE(count(db, r, key + " = 2"), 1);
    }
}

// A database made before an index joined the schema gets it when a program opens it for writing;
// a read-only opening leaves the file as it is.
void TstSchema::olderDatabaseGetsNewIndexes()
{
    TempBase base;
    const auto has = [&](const QSqlDatabase &db) {
        return sql::scalar(db, QStringLiteral("SELECT COUNT(*) FROM sqlite_schema WHERE name = 'ix_djjh_mx_jcqk_jhjcsj'")).toInt();
    };
    // sql::exec gives a false error on success. Dropping the index makes the file look like one
    // made before the index joined the schema.
    QVERIFY(!sql::exec(base.equipment(), QStringLiteral("DROP INDEX ix_djjh_mx_jcqk_jhjcsj")));
    base.closeEquipment();
    DbError err;
    {
        // The read-only connection lives in its own block and is closed before the writing one
        // opens.
        Connection reader = Connection::openEquipment(base.base(), &err, OpenMode::ReadOnly);
        QVERIFY(!err);
        QCOMPARE(has(reader.db()), 0);
    }
    Connection writer = Connection::openEquipment(base.base(), &err);
    QVERIFY(!err);
    QCOMPARE(has(writer.db()), 1);
}

void TstSchema::creatingTwiceChangesNothing()
{
    QTemporaryDir dir;
    QStringList created;
    QElapsedTimer timer;
    timer.start();
    // A false result means success. The list must name two files made from nothing.
    QVERIFY(!ensureDeliveredDatabases(dir.path(), &created));
    qInfo("creating the delivered databases took %lld ms", timer.elapsed());
    QCOMPARE(created.size(), 2);
    {
        DbError e;
        Connection c = Connection::openEquipment(dir.path(), &e);
        // The row written here must survive the second call (see the count of Works below), which
        // shows that call kept the existing data.
        mustExec(c.db(), "INSERT INTO Works (WorksName) VALUES ('一厂')");
        // The files hold the password hashes: owner and group only, the log files too.
        const auto ownerAndGroup = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup;
        // The user bits are masked out because Qt reports them for the current user. The remaining
        // bits must equal owner and group read and write, so no bit for others may be set. The
        // -wal file exists here because the insert above wrote through the open connection.
        for (const QString &f : {userDbPath(dir.path()), equipmentDbPath(dir.path()), equipmentDbPath(dir.path()) + "-wal"})
            QCOMPARE(QFile::permissions(f) & ~(QFile::ReadUser | QFile::WriteUser), ownerAndGroup);
    }
    // The time is taken after the connection's block has closed. An unchanged time after the
    // second call shows it did not rewrite the file.
    const QDateTime before = QFileInfo(equipmentDbPath(dir.path())).lastModified();
    created.clear();
    QVERIFY(!ensureDeliveredDatabases(dir.path(), &created));
    QVERIFY(created.isEmpty());
    QCOMPARE(QFileInfo(equipmentDbPath(dir.path())).lastModified(), before);
    DbError e;
    Connection c = Connection::openEquipment(dir.path(), &e);
    QCOMPARE(count(c.db(), "Works"), 1);
    // A true error here means creating over an existing database is refused, not repeated.
    QVERIFY(createDeliveredDatabase(equipmentDbPath(dir.path()), "equipment")); // refuses an existing file
    // No file whose name contains ".create-", hidden ones included, may remain in the data folder
    // after creating or refusing.
    QCOMPARE(QDir(dataDir(dir.path())).entryList(QDir::Files | QDir::Hidden).filter(".create-").size(), 0);
}

QTEST_GUILESS_MAIN(TstSchema)
#include "tst_schema.moc"

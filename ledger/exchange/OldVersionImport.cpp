#include "exchange/OldVersionImport.h"

#include "core/Database.h"
#include "core/Transaction.h"
#include "exchange/ImportValues.h"
#include "exchange/NativeStatement.h"
#include "exchange/OldDatabase.h"

#include <QHash>

#include <algorithm>
#include <limits>
#include <optional>

namespace qorva::ledger {

namespace {

const QString kDots3 = QStringLiteral("正在导入数据，请稍侯...");
const QString kDots6 = QStringLiteral("正在导入数据，请稍侯......");

// Another program wrote into a table that was found empty when the user was asked.
constexpr int kChangedMeanwhile = 3197;

// One table of the copy, in the order the tables are copied.
struct CopyStep {
    QString oldTable;      // as the old file names it
    QString newTable;      // as the equipment database names it
    QStringList columns;   // read from the old table and written under the same name
    bool firstRowOnly = false;
    QString status;        // the status line; empty: left as it is
};

enum Step { Department, Basedata, State, Attachments, Incident, Maintain, Additions, Margins, Works, Changes, Parameter };

const QList<CopyStep> &copySteps()
{
    static const QList<CopyStep> steps{
        {"department", "department", {"Number", "Department", "memo"}, false, kDots3},
        {"basedata", "basedata", OldVersionImport::machineColumns() + QStringList{"useddepartment"}, false, kDots6},
        {"EquipmentState", "equipmentstate", {"EQUIPMENTID", "EQUIPMENTTIME", "EQUIPMENTMEMO"}, false, kDots3},
        {"fujian", "fujian",
         {"equid", "xuhao", "mingcheng", "xinghao", "guige", "changming", "riqi", "value", "gonglv", "waixing",
          "zhongliang", "beizhu"},
         false, kDots6},
        {"incident", "incident",
         {"incidentreason", "incidentkind", "incidentno", "incidentnumber", "do", "undo", "stoptime", "stoplost",
          "fixfare", "memory", "niandu"},
         false, kDots3},
        {"maintain", "maintain",
         {"myno", "name", "number", "main_good_total", "main_good_rate", "main_badnumber", "main_stopnumber",
          "fix_oneyear", "fix_halfyear", "memory", "niandu"},
         false, QString()},
        {"deptable", "deptable", {"equipmentid", "adddate", "addvalue", "equipmentmemo"}, false, kDots6},
        {"yebianju", "yebianju", {"Left", "Right", "Top", "Bottom"}, true, kDots3},
        {"works", "Works", {"WorksNO", "WorksName", "WorksAddress", "Phone", "Person"}, true, kDots6},
        {"valuechange", "valuechange", {"changename", "changedate", "changereason"}, false, kDots3},
        {"parameter", "parameter", {"lastdepreciated", "K", "zjrq", "canzhi"}, true, kDots6},
    };
    return steps;
}

QString quoted(const QString &name) { return QLatin1Char('"') + name + QLatin1Char('"'); }

QString insertText(const QString &table, const QStringList &columns)
{
    QStringList names, marks;
    for (const QString &c : columns) {
        names << quoted(c);
        marks << QStringLiteral("?");
    }
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(quoted(table), names.join(u','), marks.join(u','));
}

// Where each wanted column stands in the old table's columns (letter case ignored).
QList<int> positions(const QStringList &have, const QStringList &wanted)
{
    QList<int> out;
    for (const QString &w : wanted) {
        int at = -1;
        for (int i = 0; i < have.size() && at < 0; ++i) {
            if (have.at(i).compare(w, Qt::CaseInsensitive) == 0)
                at = i;
        }
        out << at;
    }
    return out;
}

// The value kinds of a table's columns, from its declared types.
QHash<QString, ValueKind> declaredKinds(const QSqlDatabase &db, const QString &table, DbError *err)
{
    QHash<QString, ValueKind> out;
    for (const QVariantList &r : sql::readRows(db, QStringLiteral("SELECT name, type FROM pragma_table_info(?)"), {table}, err))
        out.insert(r.at(0).toString().toLower(), kindOfDeclaredType(r.at(1).toString()));
    return out;
}

// The copied tables whose first column names a machine by its key.
bool namesMachine(int step) { return step == State || step == Attachments || step == Additions; }

// Reads the old tables and writes the new rows inside the running transaction.
//
// The old machines bring their own keys, and rows of the file that the take-over leaves as they
// are (moves, depreciation backups, snapshots, the dynamic management's rows of deleted machines)
// may name the same numbers. So every old key moves up by one offset, above every key a row of
// the file still names, and the state history, attachments and value additions follow their
// machine. On a file that no row names a machine in, the keys stay as they were.
class Copier {
public:
    Copier(const QSqlDatabase &db, const Transaction &t, OldDatabase &old, qint64 firstFree)
        : m_db(db), m_t(t), m_old(old), m_firstFree(firstFree), m_offset(firstFree - 1)
    {
    }

    DbError copy(const CopyStep &step, int index)
    {
        DbError e;
        std::unique_ptr<OldTable> table = m_old.table(step.oldTable, &e);
        if (e)
            return e;
        const QList<int> at = positions(table->columns(), step.columns);
        m_kinds = step.newTable == QLatin1String("basedata") ? QHash<QString, ValueKind>()
                                                             : declaredKinds(m_db, step.newTable, &e);
        if (e)
            return e;
        switch (index) {
        case Department:
            return departments(*table, step, at);
        case Basedata:
            return machines(*table, step, at);
        default:
            return plain(*table, step, at, index == Parameter, namesMachine(index));
        }
    }

private:
    ValueKind kindOf(const QString &table, const QString &column) const
    {
        if (table == QLatin1String("basedata"))
            return basedataKind(column);
        if (table == QLatin1String("parameter") && column.compare(QLatin1String("canzhi"), Qt::CaseInsensitive) == 0)
            return ValueKind::Rate;
        return m_kinds.value(column.toLower(), ValueKind::Text);
    }

    // The value of `column` (of kind `kind`) of an old row, as the new column stores it.
    DbError value(const QVariantList &row, int at, const QString &table, const QString &column, ValueKind kind,
                  QVariant *out) const
    {
        const QVariant raw = at >= 0 && at < row.size() ? row.at(at) : QVariant();
        const std::optional<QVariant> v = storedValue(raw, kind);
        if (!v)
            return DbError::make(olderr::kBadValue, QStringLiteral("表“%1”的字段“%2”中的值“%3”不是该字段可以保存的数据。")
                                                         .arg(table, column, raw.toString()));
        *out = *v;
        return {};
    }

    DbError value(const QVariantList &row, int at, const QString &table, const QString &column, QVariant *out) const
    {
        return value(row, at, table, column, kindOf(table, column), out);
    }

    // The kinds of a table's columns, found once for all its rows.
    QList<ValueKind> kindsOf(const QString &table, const QStringList &columns) const
    {
        QList<ValueKind> out;
        for (const QString &c : columns)
            out << kindOf(table, c);
        return out;
    }

    // The values of `columns` of an old row, in order, as the new table stores them.
    DbError values(const QVariantList &row, const QList<int> &at, const QString &table, const QStringList &columns,
                   const QList<ValueKind> &kinds, QVariantList *binds) const
    {
        binds->clear();
        for (int i = 0; i < columns.size(); ++i) {
            QVariant v;
            if (DbError e = value(row, at.at(i), table, columns.at(i), kinds.at(i), &v))
                return e;
            *binds << v;
        }
        return {};
    }

    DbError departments(OldTable &table, const CopyStep &step, const QList<int> &at)
    {
        QList<QVariantList> rows;
        QVariantList row;
        DbError e;
        while (table.next(&row, &e))
            rows << row;
        if (e)
            return e;
        // "order by number": no number first, then the numbers as text without regard to case.
        const int n = at.at(0);
        std::stable_sort(rows.begin(), rows.end(), [n](const QVariantList &a, const QVariantList &b) {
            const QVariant x = a.value(n), y = b.value(n);
            if (x.isNull() || y.isNull())
                return x.isNull() && !y.isNull();
            return x.toString().compare(y.toString(), Qt::CaseInsensitive) < 0;
        });
        qint64 key = sql::nextKey(m_t, QStringLiteral("department"), QStringLiteral("bmnm"), &e);
        if (e)
            return e;
        NativeStatement insert(m_db, insertText(QStringLiteral("department"), {"Number", "Department", "Depart", "memo", "bmnm"}));
        QHash<QString, QString> levelOne; // number in lower case -> own name
        for (const QVariantList &r : rows) {
            QVariant number, name, memo;
            if ((e = value(r, at.at(0), step.newTable, QStringLiteral("Number"), &number))
                || (e = value(r, at.at(1), step.newTable, QStringLiteral("Department"), &name))
                || (e = value(r, at.at(2), step.newTable, QStringLiteral("memo"), &memo)))
                return e;
            const QString num = number.toString();
            const auto parent = levelOne.constFind(num.left(2).toLower());
            const QVariant depart = name.isNull() ? QVariant()
                                                  : QVariant(departDisplayName(num, name.toString(),
                                                                               parent == levelOne.cend() ? QVariant() : QVariant(*parent)));
            if ((e = insert.run({number, name, depart, memo, key++})))
                return e;
            if (num.size() == 2 && !levelOne.contains(num.toLower()))
                levelOne.insert(num.toLower(), name.toString());
        }
        return {};
    }

    DbError machines(OldTable &table, const CopyStep &step, const QList<int> &at)
    {
        // Every department of the new table by its own name; the first of a name counts.
        QHash<QString, qint64> departmentKeys;
        DbError e;
        for (const QVariantList &r :
             sql::readRows(m_db, QStringLiteral("SELECT bmnm, Department FROM department ORDER BY bmnm"), {}, &e)) {
            const QString name = r.at(1).toString().toLower();
            if (!r.at(1).isNull() && !departmentKeys.contains(name))
                departmentKeys.insert(name, r.at(0).toLongLong());
        }
        if (e)
            return e;
        const QStringList &columns = OldVersionImport::machineColumns(); // the key first
        NativeStatement insert(m_db, insertText(step.newTable, columns + QStringList{"BMNM"}));
        const QList<ValueKind> kinds = kindsOf(step.newTable, columns);
        QVariantList row;
        QVariantList binds;
        // Machines without a key, or with a key below 1 (which the offset cannot lift above the
        // keys named), get theirs after the others: above every key given.
        QList<QVariantList> later;
        qint64 largest = m_firstFree - 1;
        while (table.next(&row, &e)) {
            if ((e = values(row, at, step.newTable, columns, kinds, &binds)))
                return e;
            const QVariant used = at.last() >= 0 ? row.value(at.last()) : QVariant();
            const QString usedName = used.isNull() ? QString() : used.toString();
            binds << (usedName.isEmpty() ? 0 : departmentKeys.value(usedName.toLower(), 0));
            const QVariant key = binds.first();
            if (key.isNull() || key.toLongLong() < 1) {
                later << binds;
                continue;
            }
            if (key.toLongLong() > std::numeric_limits<qint64>::max() - 1 - m_offset)
                return DbError::make(olderr::kBadValue, QStringLiteral("表“%1”的字段“%2”中的值“%3”不是该字段可以保存的数据。")
                                                             .arg(step.newTable, columns.first(), key.toString()));
            binds[0] = key.toLongLong() + m_offset;
            largest = std::max(largest, binds.first().toLongLong());
            if ((e = insert.run(binds)))
                return e;
        }
        if (e)
            return e;
        for (QVariantList &b : later) {
            const qint64 given = ++largest;
            if (!b.first().isNull())
                m_moved.insert(b.first().toLongLong(), given);
            b[0] = given;
            if ((e = insert.run(b)))
                return e;
        }
        return {};
    }

    // The key an old row names a machine by, as the machine got it.
    QVariant machineKey(const QVariant &old) const
    {
        if (old.isNull())
            return old;
        const qint64 key = old.toLongLong();
        const auto moved = m_moved.constFind(key);
        if (moved != m_moved.cend())
            return *moved;
        // Moved by the offset, as its machine was. A key no machine of the old file has names no
        // machine after the move either (below 1 it stays below every key given).
        return key > std::numeric_limits<qint64>::max() - m_offset ? old : QVariant(key + m_offset);
    }

    DbError plain(OldTable &table, const CopyStep &step, const QList<int> &at, bool parameter, bool machineFirst)
    {
        QStringList written = step.columns;
        if (parameter)
            written.removeLast(); // `canzhi` goes into every machine, not into the table
        NativeStatement insert(m_db, insertText(step.newTable, written));
        const QList<ValueKind> kinds = kindsOf(step.newTable, written);
        QVariantList row;
        QVariantList binds;
        DbError e;
        while (table.next(&row, &e)) {
            if ((e = values(row, at, step.newTable, written, kinds, &binds)))
                return e;
            if (machineFirst)
                binds[0] = machineKey(binds.first());
            if ((e = insert.run(binds)))
                return e;
            if (parameter) {
                QVariant rate;
                if ((e = value(row, at.last(), step.newTable, QStringLiteral("canzhi"), &rate)))
                    return e;
                // An empty rate empties every machine's rate.
                if ((e = sql::exec(m_db, QStringLiteral("UPDATE basedata SET canzhi = ?"), {rate})))
                    return e;
            }
            if (step.firstRowOnly)
                return {};
        }
        return e;
    }

    QSqlDatabase m_db;
    const Transaction &m_t;
    OldDatabase &m_old;
    QHash<QString, ValueKind> m_kinds;
    const qint64 m_firstFree; // the first machine key no row of the file names
    const qint64 m_offset;    // added to every old machine key of 1 and above
    QHash<qint64, qint64> m_moved; // old keys below 1 -> the keys their machines got
};

QString deleteText(const QString &table)
{
    if (table == QLatin1String("department"))
        return QStringLiteral("DELETE FROM department WHERE Number IS NOT 'X@#'");
    return QStringLiteral("DELETE FROM %1").arg(quoted(table));
}

} // namespace

const QStringList &OldVersionImport::machineColumns()
{
    static const QStringList c{
        "EQUIPMENTID", "EQUIPMENTNO", "EQUIPMENTNAME", "MODEL", "PATTERN", "PRODUCEDDATE", "PRODUCEDNATIONALITY",
        "PRODUCEDWORKS", "PRODUCEDSN", "INSTALLEDDATE", "DATEFROM", "MACHINEQUOTIETY", "ELECTRICQUOTIETY",
        "ELECTROMOTORNUMBER", "TOTALPOWER", "VALUE", "SORT", "LABEL", "CHARACTER", "LIFESPAN", "DEPRECIATEDVALUE",
        "SEALEDDATE", "MAINMOTORNUMBER", "MAINMOTORPOWER", "OUTLINESIZE", "WEIGHT", "REMARK", "MONTHDEPRECIATIONRATE",
        "PUREVALUE", "DEPRECIATEDTIME", "MONTHDEPRECIATIONVALUE", "SEALEDNOW", "SEALEDONCE", "SEALEDTOTAL",
        "NEWQUOTIETY", "MACHINETYPE", "BMXH", "lastvalue", "nextljzj", "c0v0", "c0p0", "c1v1", "c1p1", "c2v2",
        "c2p2", "c3v3", "c3p3", "renxuan"};
    return c;
}

const QStringList &OldVersionImport::questionTables()
{
    static const QStringList t{"basedata", "equipmentstate", "deptable", "fujian", "incident", "maintain",
                               "parameter", "yebianju", "Works", "valuechange", "department"};
    return t;
}

QString OldVersionImport::question(const QString &table)
{
    return QStringLiteral("提示：系统检测到数据库中的%1表中已有数据，要清空吗？").arg(table);
}

bool OldVersionImport::holdsRows(const QString &table, DbError *err) const
{
    // A department without a number is an ordinary department: only the reserved row stays.
    const QString text = table == QLatin1String("department")
        ? QStringLiteral("SELECT 1 FROM department WHERE Number IS NOT 'X@#' LIMIT 1")
        : QStringLiteral("SELECT 1 FROM %1 LIMIT 1").arg(quoted(table));
    return sql::scalar(m_db, text, {}, err).isValid();
}

std::optional<QStringList> OldVersionImport::askToEmpty(const std::function<bool(const QString &)> &ask, DbError *err) const
{
    QStringList agreed;
    for (const QString &table : questionTables()) {
        const bool rows = holdsRows(table, err);
        if (err && *err)
            return std::nullopt;
        if (!rows)
            continue;
        if (!ask(question(table)))
            return std::nullopt;
        agreed << table;
    }
    return agreed;
}

DbError OldVersionImport::check(OldDatabase &old)
{
    const QStringList tables = old.tables();
    for (const CopyStep &step : copySteps()) {
        if (!tables.contains(step.oldTable, Qt::CaseInsensitive))
            return DbError::make(olderr::kTableMissing, QStringLiteral("要导入的数据库中找不到表“%1”。").arg(step.oldTable));
        DbError e;
        std::unique_ptr<OldTable> t = old.table(step.oldTable, &e);
        if (e)
            return e;
        const QList<int> at = positions(t->columns(), step.columns);
        for (int i = 0; i < at.size(); ++i) {
            if (at.at(i) < 0)
                return DbError::make(olderr::kColumnMissing,
                                     QStringLiteral("要导入的数据库的表“%1”中找不到字段“%2”。").arg(step.oldTable, step.columns.at(i)));
        }
    }
    return {};
}

DbError OldVersionImport::run(OldDatabase &old, const QStringList &agreed, const Progress &progress) const
{
    return inTransaction(m_db, [&](const Transaction &t) -> DbError {
        for (const QString &table : questionTables()) {
            DbError e;
            if (agreed.contains(table, Qt::CaseInsensitive)) {
                e = sql::exec(m_db, deleteText(table));
            } else if (holdsRows(table, &e) && !e) {
                e = DbError::make(kChangedMeanwhile,
                                  QStringLiteral("数据库中的%1表刚被其他程序写入了数据，导入没有进行，请重新导入！").arg(table));
            }
            if (e)
                return e;
        }
        DbError e;
        const qint64 firstFree = sql::nextKey(t, QStringLiteral("basedata"), QStringLiteral("EQUIPMENTID"), &e);
        if (e)
            return e;
        Copier copier(m_db, t, old, firstFree);
        for (int i = 0; i < copySteps().size(); ++i) {
            const CopyStep &step = copySteps().at(i);
            if (progress && !step.status.isEmpty())
                progress(step.status);
            if (DbError e = copier.copy(step, i))
                return e;
        }
        return DbError{};
    });
}

} // namespace qorva::ledger

/*
 * Imports the rows of one dBase table file into the basedata equipment table, converting each
 * column by the fixed mapping tables and adding department and state rows where a row needs them.
 * importRows builds a Plan once per run with the file's column positions. For each undeleted row
 * it looks the machine up by its number, asks through the hooks whether an existing one is
 * overwritten, and calls Update_position to convert and store it. Writer owns the batch
 * transaction, which is committed after kBatchRows rows or kBatchMs milliseconds and also before
 * the hooks that wait on the user (askOverwrite, confirmStop, stepFailed). Single-step failures
 * gather in m_failed and are passed to stepFailed only after the row's transaction has been
 * committed.
 */
#include "exchange/DbaseImport.h"

#include "core/Database.h"
#include "core/Transaction.h"
#include "exchange/DbfTable.h"
#include "exchange/ImportValues.h"
#include "exchange/NativeStatement.h"
#include "exchange/OldDatabase.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QHash>

#include <map>
#include <optional>
#include <utility>

namespace qorva::ledger {

namespace {

// Codes attached to queued step failures: one for a column missing from the file, one for a value
// the ledger column cannot take, and one for a category, feature or label that cannot be
// converted.
constexpr int kUnknownColumn = 3265;
constexpr int kBadValue = 3421;
constexpr int kNoConversion = 5;
// Source names attached to failures: kEngine for database errors, kConversion for conversion
// problems.
const QString kEngine = QStringLiteral("SQLite");
const QString kConversion = QStringLiteral("数据转换");

// A batch is committed after this long or this many rows, whichever comes first.
constexpr qint64 kBatchMs = 250;
// rowStored checks both limits after each stored row, so a fast file commits every 5000 rows and a
// slow one about every quarter second.
constexpr int kBatchRows = 5000;

// Copy and Month return without writing when the file lacks the column, so the stored value is
// kept. A missing column reads as null, so the other rules still write their default: empty text,
// or 99.
enum class Rule {
    Copy,           // as read
    EmptyIfNull,    // Null gives empty text
    Month,          // month zero-fill
    EmptyElseMonth, // Null gives empty text, else month zero-fill
    NinetyNine,     // Null gives 99
};

// One file column and the ledger column it fills. When second is set it receives the same
// converted value, so 原值 fills both VALUE and c0v0.
struct Mapping {
    const char *source;
    const char *target;
    const char *second; // a second column that gets the same value
    Rule rule;
};

// The columns of every file, in the order they are written ("使用部门" is written after "原值").
const Mapping kCommon[] = {
    {"设备编号", "EQUIPMENTNO", nullptr, Rule::EmptyIfNull},
    {"设备名称", "EQUIPMENTNAME", nullptr, Rule::Copy},
    {"型号", "MODEL", nullptr, Rule::Copy},
    {"规格", "PATTERN", nullptr, Rule::Copy},
    {"生产年月", "PRODUCEDDATE", nullptr, Rule::Month},
    {"生产国别", "PRODUCEDNATIONALITY", nullptr, Rule::EmptyIfNull},
    {"生产厂名", "PRODUCEDWORKS", nullptr, Rule::Copy},
    {"生产编号", "PRODUCEDSN", nullptr, Rule::Copy},
    {"安装年月", "INSTALLEDDATE", nullptr, Rule::Month},
    {"始用年月", "DATEFROM", nullptr, Rule::EmptyElseMonth},
    {"F机", "MACHINEQUOTIETY", nullptr, Rule::Copy},
    {"F电", "ELECTRICQUOTIETY", nullptr, Rule::Copy},
    {"台", "ELECTROMOTORNUMBER", nullptr, Rule::Copy},
    {"KW", "TOTALPOWER", nullptr, Rule::Copy},
    {"原值", "VALUE", "c0v0", Rule::Copy},
};
// Written after BMNM. The order of the written columns decides the statement text, so it also
// decides which prepared statement is reused.
const Mapping kCommonAfterDepartment[] = {
    {"耐用年限", "LIFESPAN", nullptr, Rule::NinetyNine},
    {"净值", "PUREVALUE", "c0p0", Rule::Copy},
    {"已折旧额", "DEPRECIATEDVALUE", "nextljzj", Rule::Copy},
    {"累计封存", "SEALEDTOTAL", nullptr, Rule::Copy},
    {"新度系数", "NEWQUOTIETY", nullptr, Rule::Copy},
    {"外形尺寸", "OUTLINESIZE", nullptr, Rule::Copy},
    {"重量", "WEIGHT", nullptr, Rule::Copy},
    {"主_台", "MAINMOTORNUMBER", nullptr, Rule::Copy},
    {"主_KW", "MAINMOTORPOWER", nullptr, Rule::Copy},
    {"备注", "REMARK", nullptr, Rule::Copy},
};
// The columns of the ledger file only.
const Mapping kLedgerOnly[] = {
    {"封存年月", "SEALEDDATE", nullptr, Rule::Month},
    {"月折旧率", "MONTHDEPRECIATIONRATE", nullptr, Rule::Copy},
    {"已折旧年月", "DEPRECIATEDTIME", nullptr, Rule::Month},
    {"月折旧额", "MONTHDEPRECIATIONVALUE", nullptr, Rule::Copy},
    {"当前封存", "SEALEDNOW", nullptr, Rule::Copy},
    {"曾经封存", "SEALEDONCE", nullptr, Rule::Copy},
    {"机型数", "MACHINETYPE", nullptr, Rule::Copy},
    {"BMXH", "BMXH", nullptr, Rule::Copy},
};

// Double-quotes a column name so the built statements read it as an identifier.
QString quoted(const QString &name) { return QLatin1Char('"') + name + QLatin1Char('"'); }

} // namespace

// Where the columns the run reads stand in the file (-1: missing), found once per run.
struct DbaseImport::Plan {
    // Left None here and set by importRows from the file's column names after construction.
    DbaseKind kind = DbaseKind::None;
    bool hasBmxh = false;
    // Column indexes of the fields read outside the mapping tables; -1 marks a field the file
    // lacks.
    int no = -1, name = -1, used = -1, bmxh = -1, sort = -1, feature = -1, label = -1, remark = -1, sealed = -1,
        scrapped = -1, transferred = -1, place = -1, price = -1;
    // Entry i holds the index for entry i of the matching mapping table, and Update_position pairs
    // them by position.
    std::vector<int> common, afterDepartment, ledgerOnly; // beside the mapping tables

    explicit Plan(const DbfTable &t)
    {
        // The names are UTF-8 literals and are converted before DbfTable::column looks them up.
        auto at = [&t](const char *name) { return t.column(QString::fromUtf8(name)); };
        no = at("设备编号");
        name = at("设备名称");
        used = at("使用部门");
        bmxh = at("BMXH");
        sort = at("类别");
        feature = at("特征");
        label = at("标识");
        remark = at("备注");
        sealed = at("封存年月");
        scrapped = at("报废日期");
        transferred = at("调拨日期");
        place = at("调拨去向");
        price = at("调拨价");
        hasBmxh = bmxh >= 0;
        for (const Mapping &m : kCommon)
            common.push_back(at(m.source));
        for (const Mapping &m : kCommonAfterDepartment)
            afterDepartment.push_back(at(m.source));
        for (const Mapping &m : kLedgerOnly)
            ledgerOnly.push_back(at(m.source));
    }
};

// The database side of a run: the batch transaction, the statements and the machine being
// converted.
struct DbaseImport::Writer {
    // Prepares the six fixed statements once per run. findDepartment picks the lowest bmnm of a
    // name and skips the reserved number. findParent only matches two-character numbers.
    explicit Writer(const QSqlDatabase &db)
        : db(db),
          findMachine(db, QStringLiteral("SELECT EQUIPMENTID FROM basedata WHERE EQUIPMENTNO = ? LIMIT 1")),
          findDepartment(db, QStringLiteral("SELECT bmnm, Number FROM department WHERE Department = ? "
                                            "AND Number IS NOT 'X@#' ORDER BY bmnm LIMIT 1")),
          findParent(db, QStringLiteral("SELECT Department FROM department WHERE Number = ? AND length(Number) = 2 "
                                        "ORDER BY bmnm LIMIT 1")),
          addDepartment(db, QStringLiteral("INSERT INTO department (bmnm, Number, Department, Depart) VALUES (?,?,?,?)")),
          numberDepartment(db, QStringLiteral("UPDATE department SET Number = ?, Depart = ? WHERE bmnm = ?")),
          addState(db, QStringLiteral("INSERT INTO equipmentstate (EQUIPMENTID, EQUIPMENTTIME, EQUIPMENTMEMO, "
                                      "EQUIPMENTSTATE, EXPLAIN) VALUES (?,?,?,?,?)"))
    {
    }

    // Does nothing while a batch is open, so callers can call it before every step. After a failed
    // open the optional is cleared, so the next call tries again.
    DbError begin()
    {
        if (t)
            return {};
        t.emplace(db);
        if (!t->ok()) {
            const DbError e = t->error();
            t.reset();
            return e;
        }
        // The timer and row count start over for each batch. Zeroing nextMachine makes
        // newMachineKey read the table's next key again inside the new transaction.
        since.start();
        rows = 0;
        nextMachine = 0;
        departments.clear(); // another program may write between two transactions
        return {};
    }
    // Does nothing when no batch is open. t is cleared even when the commit fails, so a later
    // begin opens a fresh transaction.
    DbError commit()
    {
        if (!t)
            return {};
        const DbError e = t->commit();
        t.reset();
        return e;
    }
    DbError rowStored()
    {
        ++rows;
        // With 5000 rows the 5000th call commits, and the next begin opens a new batch.
        return rows >= kBatchRows || since.elapsed() >= kBatchMs ? commit() : DbError{};
    }

    // A key for a new machine: above every key in the table and above the last one given.
    qint64 newMachineKey(DbError *err)
    {
        // Taking the larger value keeps keys unique across batches. If the table's next key is 41
        // but this run already gave 50, the batch starts at 51.
        if (nextMachine == 0)
            nextMachine = std::max(lastGiven + 1, sql::nextKey(*t, QStringLiteral("basedata"), QStringLiteral("EQUIPMENTID"), err));
        lastGiven = nextMachine++;
        return lastGiven;
    }

    // The machine of an equipment number, in the running transaction.
    std::optional<qint64> machine(const QString &no, DbError *err)
    {
        // LIMIT 1 means duplicate numbers give whichever row the engine returns first. err is
        // always assigned, so callers test it; an empty row means no machine.
        QVariantList row;
        *err = findMachine.run({no}, &row);
        return row.isEmpty() ? std::nullopt : std::optional<qint64>(row.at(0).toLongLong());
    }

    // Stores the columns written for machine `id`: a new row, or the changed columns of its row.
    // The rows of a file write the same columns, so the statement is made once.
    DbError store(qint64 id, bool isNew)
    {
        // The binds follow the statement text: the id comes first for an insert (EQUIPMENTID leads
        // the column list) and last for an update (the WHERE parameter).
        std::vector<const char *> columns;
        QVariantList binds;
        columns.reserve(values.size());
        binds.reserve(qsizetype(values.size()) + 1);
        if (isNew)
            binds << id;
        for (const auto &v : values) {
            columns.push_back(v.first);
            binds << v.second;
        }
        if (!isNew)
            binds << id;
        // The column lists are compared by pointer. A pointer mismatch with equal names only costs
        // a lookup in the map keyed by the column text, which gives back the same statement.
        Prepared &last = isNew ? lastInsert : lastUpdate;
        if (!last.statement || last.columns != columns) {
            QStringList names;
            for (const char *c : columns)
                names << QString::fromLatin1(c);
            // The prefix keeps an insert and an update with the same columns from sharing one map
            // entry.
            const QString key = (isNew ? QStringLiteral("+") : QStringLiteral("=")) + names.join(u',');
            std::unique_ptr<NativeStatement> &st = statements[key];
            if (!st) {
                QString text;
                if (isNew) {
                    // One mark more than the names, for EQUIPMENTID.
                    QStringList marks(names.size() + 1, QStringLiteral("?"));
                    QStringList cols{QStringLiteral("\"EQUIPMENTID\"")};
                    for (const QString &n : names)
                        cols << quoted(n);
                    text = QStringLiteral("INSERT INTO basedata (%1) VALUES (%2)").arg(cols.join(u','), marks.join(u','));
                } else {
                    QStringList sets;
                    for (const QString &n : names)
                        sets << quoted(n) + QStringLiteral(" = ?");
                    // When no column was written, the update becomes a one-parameter SELECT. The
                    // id bind still has a place and no row changes.
                    text = sets.isEmpty() ? QStringLiteral("SELECT ?")
                                          : QStringLiteral("UPDATE basedata SET %1 WHERE EQUIPMENTID = ?").arg(sets.join(u','));
                }
                st = std::make_unique<NativeStatement>(db, text);
            }
            last = Prepared{columns, st.get()};
        }
        return last.statement->run(binds);
    }

    // The kind of a ledger column, read once per column.
    ValueKind kind(const char *column)
    {
        // Cached by the pointer of the name, so basedataKind is asked once for each distinct
        // pointer.
        auto it = kinds.find(column);
        if (it == kinds.end())
            it = kinds.emplace(column, basedataKind(QString::fromLatin1(column))).first;
        return it->second;
    }

    void set(const char *column, const QVariant &value) { values.emplace_back(column, value); }

    // The departments met in the running transaction, by name: key and number.
    QHash<QString, QPair<qint64, QString>> departments;

    QSqlDatabase db;
    // Empty while no batch is open; begin and commit are its only setters.
    std::optional<Transaction> t;
    QElapsedTimer since;
    int rows = 0;
    // Zero means no key has been read from the table in this batch yet.
    qint64 nextMachine = 0;
    qint64 lastGiven = 0;
    NativeStatement findMachine, findDepartment, findParent, addDepartment, numberDepartment, addState;
    // Owns every built statement; Prepared only points into it.
    std::map<QString, std::unique_ptr<NativeStatement>> statements;
    struct Prepared {
        std::vector<const char *> columns;
        NativeStatement *statement = nullptr;
    };
    Prepared lastInsert, lastUpdate;
    std::map<const char *, ValueKind> kinds;
    // Cleared at the start of each Update_position call and bound in this order by store.
    std::vector<std::pair<const char *, QVariant>> values; // the machine's columns written so far, in order
};

DbaseImport::DbaseImport(const QSqlDatabase &db) : m_db(db) {}
DbaseImport::~DbaseImport() = default;

QString DbaseImport::formatMessage(const QString &table)
{
    return QStringLiteral("“%1”表的结构不符合转换要求，数据无法导入！").arg(table);
}

QString DbaseImport::unknownColumnMessage(const QString &table)
{
    return QStringLiteral("系统在“%1”表中发现了无法确认的字段，数据转换过程将被终止！").arg(table);
}

QString DbaseImport::endedEarlyMessage(const QString &table, int row, int stored)
{
    // row is counted from one: importRows passes its loop index plus one.
    return formatMessage(table)
        + QStringLiteral("\n文件在第%1条记录处提前结束，此前导入的%2台设备已存入数据库。").arg(row).arg(stored);
}

QString DbaseImport::memoMissingNotice(const QString &table, const QStringList &columns, const QString &memoFile)
{
    return QStringLiteral("“%1”表的备注型字段（%2）的内容存放在文件“%3”中，该文件找不到，这些字段将不导入内容。")
        .arg(table, columns.join(QStringLiteral("、")), QFileInfo(memoFile).fileName());
}

QString DbaseImport::unreadableMemoNotice(const QString &table, int count, const QString &memoFile)
{
    return QStringLiteral("“%1”表有%2个备注型字段的内容在文件“%3”中无法读取，这些字段未导入内容。")
        .arg(table)
        .arg(count)
        .arg(QFileInfo(memoFile).fileName());
}

QString DbaseImport::stepErrorMessage(const DbaseStepError &e)
{
    return QStringLiteral("异常错误 ") + QString::number(e.code) + e.text + QStringLiteral("  来自于") + e.source
        + QStringLiteral("\n本台设备可能无法导入，系统继续导入其它设备！");
}

// A step's failure is told once the row is stored, so no message waits while the database is held.
void DbaseImport::fail(int code, const QString &text, const QString &source)
{
    // Queued with its first field false; read queues a missing column with true.
    m_failed.append(DbaseStepError{false, code, text, source});
}

QVariant DbaseImport::read(const DbfTable &source, int column, const char *name)
{
    // A missing column gives a null value, which the callers' rules treat like an empty cell.
    if (column >= 0)
        return source.value(column);
    // One report of a missing column per run: the file lacks it in every row.
    if (!m_missingReported) {
        m_missingReported = true;
        m_failed.append(DbaseStepError{true, kUnknownColumn, QStringLiteral("找不到字段“%1”").arg(QString::fromUtf8(name)),
                                       kConversion});
    }
    return {};
}

// Returns the bmnm of the department called name, creating it with the table's next key when
// neither the cache nor the table has it. An existing department only gets a number when it has
// none and one is given. On failure it sets *failed and queues the error, but it still returns the
// key of a department it found.
qint64 DbaseImport::departmentFor(const QVariant &name, const QVariant &number, bool *failed)
{
    *failed = false;
    DbError e;
    // A department may be written before the machine row, so the batch must be open first.
    if ((e = m_writer->begin())) {
        *failed = true;
        fail(e.code, e.text, kEngine);
        return 0;
    }
    // Only a four-character number has a parent: "0312" looks up the two-character "03". The
    // lookup error goes into e, which the caller tests afterwards.
    auto parentName = [&](const QString &num) -> QVariant {
        if (num.size() != 4)
            return {};
        QVariantList row;
        e = m_writer->findParent.run({num.left(2)}, &row);
        return row.isEmpty() ? QVariant() : row.at(0);
    };
    // Looked up in the table once per transaction; what the run writes goes into the same memory.
    auto &known = m_writer->departments;
    const QString own = name.toString();
    QVariantList found;
    // A cache hit is turned into the same two-value row the query gives, so both paths share the
    // code below.
    if (const auto hit = known.constFind(own); hit != known.cend())
        found = {hit->first, hit->second};
    else if (!(e = m_writer->findDepartment.run({name}, &found)) && !found.isEmpty())
        known.insert(own, {found.at(0).toLongLong(), found.at(1).toString()});
    if (!e && !found.isEmpty()) {
        const qint64 key = found.at(0).toLongLong();
        const QString has = found.at(1).toString();
        // An existing number is never replaced; only an empty one is filled.
        if (!number.isNull() && has.isEmpty()) {
            const QString num = number.toString();
            const QVariant parent = parentName(num);
            if (!e)
                e = m_writer->numberDepartment.run({num, departDisplayName(num, own, parent), key});
            if (!e)
                known.insert(own, {key, num});
        }
        if (e) {
            fail(e.code, e.text, kEngine);
            *failed = true;
        }
        return key;
    }
    // Only reached when no department was found, or when the lookup failed.
    qint64 key = 0;
    if (!e)
        key = sql::nextKey(*m_writer->t, QStringLiteral("department"), QStringLiteral("bmnm"), &e);
    if (!e) {
        // A null number stays null in the table. Its text is empty, so parentName gives no parent.
        const QVariant num = number.isNull() ? QVariant() : QVariant(number.toString());
        const QVariant parent = parentName(num.toString());
        if (!e)
            e = m_writer->addDepartment.run({key, num, name, departDisplayName(num.toString(), own, parent)});
        // Cached under the name, so later rows of the batch skip the query.
        if (!e)
            known.insert(own, {key, num.toString()});
    }
    if (e) {
        fail(e.code, e.text, kEngine);
        *failed = true;
        return 0;
    }
    return key;
}

void DbaseImport::writeState(qint64 id, const QVariant &time, const QVariant &memo, const StateRow &state)
{
    // The machine's history is kept: the import adds its own row.
    if (DbError e = m_writer->addState.run({id, time, memo, state.state, state.explain}))
        fail(e.code, e.text, kEngine);
}

// Gathers the row's converted columns into Writer::values in a fixed order, then stores them as a
// new or updated basedata row and adds a state row for the file's kind. Every failure is queued in
// m_failed; the row is still stored with the columns that converted.
void DbaseImport::Update_position(const DbfTable &source, qint64 id, bool isNew)
{
    const Plan &p = *m_plan;
    Writer &w = *m_writer;
    w.values.clear();
    auto write = [&](const char *target, const QVariant &value) {
        // storedValue gives nothing when the value does not fit the column's kind. That column is
        // then left out and a failure is queued.
        const std::optional<QVariant> v = storedValue(value, w.kind(target));
        if (!v) {
            fail(kBadValue, QStringLiteral("“%1”不能存入字段“%2”").arg(value.toString(), QString::fromLatin1(target)),
                 kConversion);
            return;
        }
        w.set(target, *v);
    };
    auto apply = [&](const Mapping &m, int c) {
        const QVariant v = read(source, c, m.source);
        QVariant out = v;
        switch (m.rule) {
        case Rule::Copy:
            if (c < 0)
                return; // the column keeps its value
            break;
        case Rule::EmptyIfNull:
            out = v.isNull() ? QVariant(QString()) : v;
            break;
        case Rule::Month:
            if (c < 0)
                return;
            out = monthZeroFill(v);
            break;
        case Rule::EmptyElseMonth:
            out = v.isNull() ? QVariant(QString()) : monthZeroFill(v);
            break;
        case Rule::NinetyNine:
            out = v.isNull() ? QVariant(99) : v;
            break;
        }
        write(m.target, out);
        if (m.second)
            write(m.second, out);
    };

    // Department
    const QVariant used = read(source, p.used, "使用部门");
    // Empty text counts as no department, and BMNM is then written as 0.
    const bool namesDepartment = !used.isNull() && !used.toString().isEmpty();
    // Read with value() instead of read(), so a file without BMXH does not report a missing
    // column.
    const QVariant bmxh = source.value(p.bmxh);
    qint64 department = 0;
    bool departmentFailed = false;
    if (namesDepartment)
        department = departmentFor(used, bmxh, &departmentFailed);

    // Progress
    const QVariant no = source.value(p.no);
    const QVariant name = source.value(p.name);
    if (m_hooks && m_hooks->progress)
        m_hooks->progress(QStringLiteral("正在导入设备： “") + no.toString()
                          + (name.isNull() ? QString() : QStringLiteral(" - ") + name.toString()) + QStringLiteral("”"));

    for (std::size_t i = 0; i < std::size(kCommon); ++i)
        apply(kCommon[i], p.common[i]);
    // When the department failed, BMNM is not written, so an overwritten machine keeps its old
    // department.
    if (!namesDepartment)
        w.set("BMNM", qint64(0));
    else if (!departmentFailed)
        w.set("BMNM", department);
    for (std::size_t i = 0; i < std::size(kCommonAfterDepartment); ++i)
        apply(kCommonAfterDepartment[i], p.afterDepartment[i]);

    // convert reports failed, or written with a code. When neither is set, nothing is written for
    // the target.
    auto code = [&](int column, const char *sourceName, const char *target, CodeResult (*convert)(const QVariant &, QChar),
                    QChar digit) {
        const QVariant v = read(source, column, sourceName);
        const CodeResult r = convert(v, digit);
        if (r.failed)
            fail(kNoConversion, QStringLiteral("“%1”的值“%2”无法转换").arg(QString::fromUtf8(sourceName), v.toString()),
                 kConversion);
        else if (r.written)
            write(target, r.code);
    };
    code(p.sort, "类别", "SORT", [](const QVariant &v, QChar) { return sortCode(v); }, {});
    code(p.feature, "特征", "CHARACTER", [](const QVariant &v, QChar) { return characterCode(v); }, {});

    const QVariant remark = source.value(p.remark);
    std::optional<StateRow> state;
    QVariant stateTime;
    QVariant stateMemo = remark;
    // The state row's memo is the remark unless the transferred case replaces it with one built
    // from destination, price and remark.
    switch (p.kind) {
    case DbaseKind::Ledger: {
        code(p.label, "标识", "LABEL", [](const QVariant &v, QChar) { return ledgerLabel(v); }, {});
        for (std::size_t i = 0; i < std::size(kLedgerOnly); ++i)
            apply(kLedgerOnly[i], p.ledgerOnly[i]);
        // The label decides the state. Only the sealed state takes the sealed date as its time;
        // other states get a null time.
        state = ledgerState(source.value(p.label));
        if (state && state->state == kSealedState.state)
            stateTime = source.value(p.sealed);
        break;
    }
    case DbaseKind::Scrapped:
        code(p.label, "标识", "LABEL", stateLabel, QLatin1Char('1'));
        state = kScrappedState;
        stateTime = monthZeroFill(source.value(p.scrapped));
        break;
    case DbaseKind::Transferred: {
        code(p.label, "标识", "LABEL", stateLabel, QLatin1Char('2'));
        state = kTransferredState;
        stateTime = monthZeroFill(source.value(p.transferred));
        const QVariant place = read(source, p.place, "调拨去向");
        const QVariant price = read(source, p.price, "调拨价");
        stateMemo = transferMemo(place, price, remark);
        break;
    }
    // importRows refuses files of this kind before any row, so returning here stores nothing.
    case DbaseKind::None:
        return; // never stored
    }

    // Opened again because departmentFor only runs for rows that name a department; this does
    // nothing if the batch is already open.
    if (DbError e = w.begin()) {
        fail(e.code, e.text, kEngine);
        return;
    }
    // A failed store also skips the state row, so no history is added for a row that was not
    // written.
    if (DbError e = w.store(id, isNew)) {
        fail(e.code, e.text, kEngine);
        return;
    }
    if (state)
        writeState(id, stateTime, stateMemo, *state);
}

DbaseImport::Outcome DbaseImport::run(const QString &path, const QString &table, const Hooks &hooks)
{
    // The per-run flags are reset here. importRows tests m_running and m_abandoned after each
    // hook.
    Outcome out;
    m_running = true;
    m_abandoned = false;
    m_hooks = &hooks;
    m_failed.clear();
    m_missingReported = false;
    DbError e;
    const std::unique_ptr<DbfTable> source = DbfTable::open(path, &e);
    if (!source) {
        out.end = End::Failed;
        // a data file of the suite is refused in the words every reader uses
        out.message = e.code == olderr::kFileInUse ? e.text : formatMessage(table);
        return out;
    }
    out = importRows(*source, table, hooks);
    // However the run ended, the user hears of the memos that stayed empty.
    out.unreadableMemos = source->unreadableMemos();
    if (out.unreadableMemos > 0)
        out.memoNotice = unreadableMemoNotice(table, out.unreadableMemos, source->memoPath());
    return out;
}

DbaseImport::Outcome DbaseImport::importRows(DbfTable &source, const QString &table, const Hooks &hooks)
{
    Outcome out;
    DbError e;
    // An empty file returns the default outcome, with nothing written.
    if (source.rowCount() == 0)
        return out;

    m_plan = std::make_unique<Plan>(source);
    QStringList names;
    for (const DbfTable::Column &c : source.columns())
        names << c.name;
    m_plan->kind = dbaseKindOf(names);
    // A file of no kind would only make departments: it is refused before anything is written.
    if (m_plan->kind == DbaseKind::None) {
        out.end = End::Failed;
        out.message = formatMessage(table);
        return out;
    }
    // Rows are matched by their number, so a file without that column is refused before anything
    // is written.
    const int noAt = m_plan->no;
    if (noAt < 0) {
        out.end = End::Failed;
        out.message = unknownColumnMessage(table);
        return out;
    }

    // The notice hook may run the event loop, so abandonment is checked right after it.
    if (source.memoFileMissing() && hooks.notice) {
        hooks.notice(memoMissingNotice(table, source.memoColumns(), source.memoPath()));
        if (m_abandoned) {
            out.end = End::Abandoned;
            return out;
        }
    }

    m_writer = std::make_unique<Writer>(m_db);
    Writer &w = *m_writer;
    // Once AllYes or AllNo is chosen, all stays true and flag keeps that answer for every later
    // existing machine.
    bool all = false;  // PdAll
    bool flag = false; // overwrite this machine
    // Commits first, so rows stored in the open batch are kept; the commit's own error is not
    // reported.
    auto failRun = [&](const DbError &err) {
        w.commit(); // what was stored stays
        out.end = End::Failed;
        out.message = QString::number(err.code) + QStringLiteral("  ") + err.text;
        return out;
    };
    // After a hook that may have run the event loop: true when the run was abandoned meanwhile,
    // and ends with what it stored.
    auto abandoned = [&]() {
        if (!m_abandoned)
            return false;
        w.commit(); // nobody is left to hear of a failure
        out.end = End::Abandoned;
        return true;
    };
    // Before a row is stored: a stop request is confirmed or withdrawn. True to go on.
    auto goOn = [&]() {
        if (m_running)
            return true;
        if (DbError err = w.commit()) {
            failRun(err);
            return false;
        }
        const bool stop = hooks.confirmStop && hooks.confirmStop();
        if (abandoned())
            return false;
        if (stop) {
            out.end = End::Stopped;
            return false;
        }
        m_running = true;
        return true;
    };
    // Counted before rowStored, so a failed batch commit still counts this row in out.stored.
    auto stored = [&]() {
        ++out.stored;
        const DbError err = w.rowStored();
        if (hooks.yield)
            hooks.yield();
        return err;
    };

    for (int row = 0; row < source.rowCount(); ++row) {
        // read fails when the file ends before the row count its header gave. Everything stored so
        // far is committed.
        if (!source.read(row)) {
            // The file ended (or could not be read) after its header was checked.
            if ((e = w.commit()))
                return failRun(e);
            out.end = End::Failed;
            out.message = endedEarlyMessage(table, row + 1, out.stored);
            return out;
        }
        // Deleted records are neither counted nor looked up.
        if (source.deleted())
            continue;
        const QVariant no = source.value(noAt);
        // A null number is looked up as empty text.
        const QString number = no.isNull() ? QString() : no.toString();
        if ((e = w.begin()))
            return failRun(e);
        std::optional<qint64> existing = w.machine(number, &e);
        if (e)
            return failRun(e);
        if (existing && !all) {
            // The batch is committed before asking, so nothing is held while the dialog is open.
            if ((e = w.commit()))
                return failRun(e);
            const OverwriteAnswer a = hooks.askOverwrite ? hooks.askOverwrite(QStringLiteral("设备编号%1已存在，覆盖它吗？").arg(number))
                                                         : OverwriteAnswer::No;
            if (abandoned())
                return out;
            if (a == OverwriteAnswer::Closed) {
                out.end = End::Cancelled;
                return out;
            }
            // AllNo gives flag false and all true, so every later existing machine is skipped
            // without a question.
            flag = a == OverwriteAnswer::Yes || a == OverwriteAnswer::AllYes;
            all = a == OverwriteAnswer::AllYes || a == OverwriteAnswer::AllNo;
            // Read again in the transaction that writes: another program may have changed it.
            if ((e = w.begin()))
                return failRun(e);
            existing = w.machine(number, &e);
            if (e)
                return failRun(e);
        }
        // Skipped rows are not counted in out.stored.
        if (existing && !flag)
            continue; // left unchanged
        if (!goOn())
            return out;
        if ((e = w.begin()))
            return failRun(e);
        const bool isNew = !existing;
        // Only a new machine takes a key; an overwrite keeps its row's id.
        const qint64 id = isNew ? w.newMachineKey(&e) : *existing;
        if (e)
            return failRun(e);
        Update_position(source, id, isNew);
        // The failures are told only after the commit. The row still counts as stored with the
        // columns that converted.
        if (!m_failed.isEmpty()) {
            if ((e = w.commit()))
                return failRun(e);
            const QList<DbaseStepError> failed = std::exchange(m_failed, {});
            for (const DbaseStepError &f : failed) {
                if (hooks.stepFailed)
                    hooks.stepFailed(f);
                if (abandoned())
                    return out;
            }
        }
        if ((e = stored()))
            return failRun(e);
        if (abandoned())
            return out;
    }
    // Commits the last partial batch; the loop may end with one still open.
    if ((e = w.commit()))
        return failRun(e);
    return out;
}

} // namespace qorva::ledger

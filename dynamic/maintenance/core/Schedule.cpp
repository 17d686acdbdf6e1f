/*
 * Reads and writes one machine's row in a level's schedule table (cycle, unit, last date, planned
 * cost, downtime, hours), and sets one field for many machines at once. loadSchedule records what
 * the dialog showed. saveSchedule then validates only the number fields whose text differs from
 * that. It inserts a row when none exists yet, and otherwise writes just the changed fields
 * through a conflict-checked RowEdit. For the batch path, checkScheduleInput validates first, and
 * applyScheduleInput updates each still-listed machine in one transaction.
 */
#include "maintenance/core/Schedule.h"

#include "definitions/core/ItemEditor.h"
#include "definitions/core/Kind.h"

#include "core/Database.h"
#include "core/DateMath.h"
#include "core/Numbers.h"
#include "core/Transaction.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace tarvel {

using namespace qorva;

const QStringList &maintenanceUnits()
{
    // Built once and shared; checkScheduleInput accepts a unit only if it is one of these two.
    static const QStringList units{QStringLiteral("月"), QStringLiteral("年")};
    return units;
}

QString scheduleTable(const QString &level)
{
    // Every schedule statement takes its table from here, so both levels use the same columns and
    // differ only in this prefix.
    return maintenanceLevel(level) + QStringLiteral("_sbpymx");
}

ScheduleRow loadSchedule(const QSqlDatabase &db, const QString &level, const MachineRow &machine, DbError *err)
{
    ScheduleRow r;
    const qint64 sbnm = machine.id;
    r.sbnm = sbnm;
    r.no = machine.no;
    QSqlQuery q = sql::run(db, QStringLiteral("SELECT byzq,dw,rq,jhsy,jhtj,jhgs FROM %1 WHERE sbnm=?").arg(scheduleTable(level)),
                           {sbnm}, err);
    // The snapshot is marked absent before the query, so a machine with no schedule row keeps a
    // snapshot saying so, with `stored` false. A found row replaces it with the record as read.
    r.read.setAbsent(true);
    if (q.next()) {
        r.stored = true;
        r.read = RowSnapshot(q.record());
        r.byzq = q.value(0);
        r.dw = q.value(1).toString();
        r.rq = q.value(2).toString();
        r.jhsy = q.value(3);
        r.jhtj = q.value(4);
        r.jhgs = q.value(5);
    }
    return r;
}

namespace {

// An entry field's text as the column takes it: empty gives 0; otherwise the text must be a
// number (whole without `decimals`) from 0 to the column's largest (ItemEditor's numberFits),
// else the save fails with the refusal of that field. A lone point, which the key rule lets
// through, counts 0.
DbError columnValue(const QString &text, bool decimals, const QString &caption, QVariant *out)
{
    const QString t = text.trimmed();
    // A lone point gives 0.0 only for decimal columns. In a whole column, "." falls through to
    // parseWhole and is refused.
    if (t.isEmpty() || (decimals && t == QLatin1String("."))) {
        *out = decimals ? QVariant(0.0) : QVariant(qint64(0));
        return {};
    }
    if (decimals) {
        if (const std::optional<double> v = num::parseNumber(t, 0, num::kMaxFigure)) {
            *out = *v;
            return {};
        }
        // Parsing again without bounds tells the two refusals apart: a number outside 0 to
        // kMaxFigure is out of range, and anything else is not a number. Both carry code 20.
        if (num::parseNumber(t))
            return DbError::make(20, num::outOfRange(caption));
        return DbError::make(20, num::notANumber(caption, t));
    }
    // Whole columns take 0 to kMaxWholeField; text such as "8.5" fails here with notAWhole.
    if (const std::optional<qint64> v = num::parseWhole(t, 0, kMaxWholeField)) {
        *out = *v;
        return {};
    }
    return DbError::make(20, num::notAWhole(caption, t, kMaxWholeField));
}

// The text a number field shows for the value read.
QString shownText(const QVariant &read) { return read.isNull() ? QString() : read.toString(); }

} // namespace

DbError saveSchedule(const QSqlDatabase &db, const QString &level, const ScheduleRow &loaded, const ScheduleEdit &edit,
                     QList<FieldConflict> *conflicts)
{
    if (conflicts)
        conflicts->clear();
    // A key of zero or below means no machine was chosen. It is refused before any parsing or
    // transaction.
    if (loaded.sbnm <= 0)
        return DbError::make(1, QStringLiteral("没有选择设备。"));
    // A number field still showing the value read is neither checked nor written (a stored
    // figure the box's key rule would not let one type, 8.5 hours, stays as it is).
    const struct {
        const QString &text;
        const QVariant &read;
        bool decimals;
        ScheduleField field;
    } numbers[] = {
        {edit.byzq, loaded.byzq, false, ScheduleField::Cycle},
        {edit.jhsy, loaded.jhsy, true, ScheduleField::Cost},
        {edit.jhtj, loaded.jhtj, false, ScheduleField::Downtime},
        {edit.jhgs, loaded.jhgs, false, ScheduleField::Hours},
    };
    QVariant values[4];
    bool changed[4] = {};
    for (int i = 0; i < 4; ++i) {
        const auto &n = numbers[i];
        // Worked case: hours read as 8.5 show as "8.5". Unchanged text makes changed false, so the
        // whole-number check that would refuse 8.5 is skipped; values[3] stays invalid and is
        // never written.
        changed[i] = n.text.trimmed() != shownText(n.read);
        if (!changed[i] && loaded.stored)
            continue;
        // (a row not read is inserted with every field: an empty one gives 0)
        if (DbError e = columnValue(n.text, n.decimals, scheduleFieldTag(n.field), &values[i]))
            return e;
    }
    const QVariant &byzq = values[0], &jhsy = values[1], &jhtj = values[2], &jhgs = values[3];
    // The unit and date fall back to what was read, so an INSERT carries them too. An empty stored
    // date becomes a null QString variant rather than an empty text.
    const QVariant dw = edit.unitChanged ? QVariant(edit.unit) : QVariant(loaded.dw);
    const QVariant rq = edit.dateChanged ? QVariant(toIsoDate(edit.date))
                                         : (loaded.rq.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(loaded.rq));
    const QString table = scheduleTable(level);
    Transaction t(db);
    if (!t.ok())
        return t.error();
    // The machine as the window listed it: one deleted or renumbered since gets nothing.
    DbError e = machineStillThere(db, loaded.sbnm, loaded.no);
    if (e)
        return e;
    // A row the window did not find may have been made meanwhile (by the month's plan or another
    // window): then it is edited like a row read empty.
    const bool stored = loaded.stored
        || sql::scalar(db, QStringLiteral("SELECT 1 FROM %1 WHERE sbnm=?").arg(table), {loaded.sbnm}, &e).isValid();
    if (e)
        return e;
    // This is reached only when loaded.stored is false, so columnValue has filled every entry of
    // values.
    if (!stored) {
        e = sql::exec(db, QStringLiteral("INSERT INTO %1(sbnm,byzq,dw,rq,jhsy,jhtj,jhgs) VALUES(?,?,?,?,?,?,?)").arg(table),
                      {loaded.sbnm, byzq, dw, rq, jhsy, jhtj, jhgs});
        return e ? e : t.commit();
    }
    // Only what the user changed is written: the month's plan and the execution move the last
    // maintenance date while the window is open.
    RowEdit row(table, QStringLiteral("sbnm=?"), {loaded.sbnm}, loaded.read);
    // The order is the same as `numbers`, so index i names the column of values[i] and changed[i].
    const char *const columns[] = {"byzq", "jhsy", "jhtj", "jhgs"};
    for (int i = 0; i < 4; ++i) {
        if (changed[i])
            row.field(QLatin1String(columns[i]), scheduleFieldTag(numbers[i].field), values[i]);
    }
    if (edit.unitChanged)
        row.field(QStringLiteral("dw"), QStringLiteral("保养周期单位"), dw);
    if (edit.dateChanged)
        row.field(QStringLiteral("rq"), scheduleFieldTag(ScheduleField::LastDate), rq);
    const RowEdit::Result r = row.applyChecked(db);
    if (r.error)
        return r.error;
    if (!r.conflicts.isEmpty()) {
        // Without a list to fill, conflicts become a single error so the caller cannot take them
        // for success. With a list, no error is returned and nothing is committed.
        if (!conflicts)
            return DbError::make(1, QStringLiteral("该设备的保养情况已被其他用户或程序修改，未保存。"));
        *conflicts = r.conflicts;
        return {};
    }
    return t.commit();
}

std::optional<ScheduleField> scheduleFieldForTag(const QString &tag)
{
    // Inverse of scheduleFieldTag, by linear search over every field; a caption that matches none
    // gives nullopt.
    for (ScheduleField f : {ScheduleField::Cycle, ScheduleField::LastDate, ScheduleField::Cost, ScheduleField::Downtime,
                            ScheduleField::Hours, ScheduleField::New}) {
        if (scheduleFieldTag(f) == tag)
            return f;
    }
    return std::nullopt;
}

QString scheduleFieldTag(ScheduleField field)
{
    switch (field) {
    case ScheduleField::Cycle:
        return QStringLiteral("保养周期");
    case ScheduleField::LastDate:
        return QStringLiteral("最后保养日期");
    case ScheduleField::Cost:
        return QStringLiteral("计划保养费用");
    case ScheduleField::Downtime:
        return QStringLiteral("计划停机天数");
    case ScheduleField::Hours:
        return QStringLiteral("计划保养工时");
    case ScheduleField::New:
        return QStringLiteral("新增");
    }
    return {};
}

QString checkScheduleInput(ScheduleField field, const ScheduleInput &input)
{
    // A number too large for its column, whichever field the dialog shows.
    const struct {
        const QString &text;
        bool decimals;
        const char16_t *caption;
    } numbers[] = {{input.cycle, false, u"保养周期"},
                   {input.cost, true, u"计划保养费用"},
                   {input.days, false, u"计划停机天数"},
                   {input.hours, false, u"计划保养工时"}};
    // All four sizes are checked before the field's own rule, whichever field is being set, so an
    // oversize value in another box still blocks the input.
    for (const auto &n : numbers) {
        if (!numberFits(n.text, n.decimals))
            return num::outOfRange(QString::fromUtf16(n.caption));
    }
    switch (field) {
    case ScheduleField::Cycle:
        if (input.cycle.isEmpty())
            return QStringLiteral("请输入保养周期！");
        if (input.unit.isEmpty() || !maintenanceUnits().contains(input.unit))
            return QStringLiteral("请输入保养周期单位！");
        break;
    case ScheduleField::Cost:
        if (input.cost.isEmpty())
            return QStringLiteral("请输入计划保养费用！");
        break;
    case ScheduleField::Downtime:
        if (input.days.isEmpty())
            return QStringLiteral("请输入计划停机天数！");
        break;
    case ScheduleField::Hours:
        if (input.hours.isEmpty())
            return QStringLiteral("请输入计划保养工时！");
        break;
    case ScheduleField::New:
        // New requires a known unit but lets each number stay empty; applyScheduleInput then
        // leaves those columns as stored.
        if (!maintenanceUnits().contains(input.unit))
            return QStringLiteral("请输入保养周期单位！");
        break;
    case ScheduleField::LastDate:
        break;
    }
    // An empty text means the input passes; LastDate has no rule beyond the size checks.
    return {};
}

DbError applyScheduleInput(const QSqlDatabase &db, const QString &level, ScheduleField field,
                           const ScheduleInput &input, const MachineRows &machines, QList<qint64> *gone)
{
    const QString table = scheduleTable(level);
    // (column list, values) pairs written per machine, in order
    QList<QPair<QString, QVariantList>> sets;
    const QVariant cycle = numberFromText(input.cycle, false);
    const QVariant cost = numberFromText(input.cost, true);
    const QVariant days = numberFromText(input.days, false);
    const QVariant hours = numberFromText(input.hours, false);
    const QString date = toIsoDate(input.date);
    switch (field) {
    case ScheduleField::Cycle:
        sets << qMakePair(QStringLiteral("byzq=?,dw=?"), QVariantList{cycle, input.unit});
        break;
    case ScheduleField::LastDate:
        sets << qMakePair(QStringLiteral("rq=?"), QVariantList{date});
        break;
    case ScheduleField::Cost:
        sets << qMakePair(QStringLiteral("jhsy=?"), QVariantList{cost});
        break;
    case ScheduleField::Downtime:
        sets << qMakePair(QStringLiteral("jhtj=?"), QVariantList{days});
        break;
    case ScheduleField::Hours:
        sets << qMakePair(QStringLiteral("jhgs=?"), QVariantList{hours});
        break;
    case ScheduleField::New:
        // For New, an empty number adds no SET, so the machine keeps its stored value; the unit
        // and date are always written.
        if (!input.cycle.isEmpty())
            sets << qMakePair(QStringLiteral("byzq=?"), QVariantList{cycle});
        sets << qMakePair(QStringLiteral("dw=?"), QVariantList{input.unit});
        sets << qMakePair(QStringLiteral("rq=?"), QVariantList{date});
        if (!input.cost.isEmpty())
            sets << qMakePair(QStringLiteral("jhsy=?"), QVariantList{cost});
        if (!input.days.isEmpty())
            sets << qMakePair(QStringLiteral("jhtj=?"), QVariantList{days});
        if (!input.hours.isEmpty())
            sets << qMakePair(QStringLiteral("jhgs=?"), QVariantList{hours});
        break;
    }
    Transaction t(db);
    if (!t.ok())
        return t.error();
    DbError err;
    // Machines no longer as listed are left out and go to `gone`; only the rest are written.
    const MachineRows left = machinesToWrite(db, machines, gone, &err);
    if (err)
        return err;
    for (const MachineRow &m : left) {
        // Each pair gives one UPDATE per machine, with the machine key bound last to match WHERE
        // sbnm=?. Rows are only updated, so a machine without a schedule row still has none. The
        // first failure returns before commit.
        for (const auto &[set, values] : sets) {
            QVariantList binds = values;
            binds << m.id;
            if (DbError e = sql::exec(db, QStringLiteral("UPDATE %1 SET %2 WHERE sbnm=?").arg(table, set), binds))
                return e;
        }
    }
    return t.commit();
}

} // namespace tarvel

#include "card/CardStore.h"

#include "core/Database.h"
#include "core/Numbers.h"
#include "core/Transaction.h"
#include "card/CodeBook.h"
#include "card/DepartmentList.h"
#include "card/EntryRules.h"
#include "shared/DeleteGuard.h"

#include <QLocale>

#include <cmath>

namespace qorva::ledger {

namespace {

constexpr int kSqliteMismatch = 20;

QString quoted(const QString &column) { return QLatin1Char('"') + column + QLatin1Char('"'); }

// The field columns, quoted, joined for a SELECT.
QString fieldColumnList()
{
    QStringList cols;
    for (int i = 0; i < kCardFieldCount; ++i)
        cols << quoted(cardColumn(i));
    return cols.join(QStringLiteral(", "));
}

// The write statements over a list of columns, each value bound in column order; the table,
// the columns and the condition come from this file's fixed lists.
QString insertText(const char *table, const QStringList &columns)
{
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(QLatin1String(table), columns.join(QStringLiteral(", ")),
             QStringList(columns.size(), QStringLiteral("?")).join(QStringLiteral(",")));
}

QString updateText(const char *table, const QStringList &columns, const char *where)
{
    return QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3")
        .arg(QLatin1String(table), columns.join(QStringLiteral(" = ?, ")), QLatin1String(where));
}

// One of the three code strings of a card.
const QString &codeOf(const ComposedCodes &codes, CodeString which)
{
    switch (which) {
    case CodeString::Sort:
        return codes.sort;
    case CodeString::Label:
        return codes.label;
    case CodeString::Character:
        break;
    }
    return codes.character;
}

// A numeric field's text as its column takes it: empty is 0. Nothing for a text that is no
// finite number, or for a whole-number field, no whole number the column can hold.
std::optional<QVariant> numericValue(int field, const QString &text)
{
    const bool whole = kCardFields.at(field).kind == FieldKind::Whole;
    if (text.trimmed().isEmpty())
        return whole ? QVariant(qlonglong(0)) : QVariant(0.0);
    if (whole) {
        if (const std::optional<qint64> v = num::parseWhole(text, 0, kWholeFieldMax))
            return QVariant(qlonglong(*v));
        return std::nullopt;
    }
    if (const std::optional<double> v = num::parseNumber(text))
        return QVariant(*v);
    return std::nullopt;
}

SaveOutcome refused(const QString &message, int focus, bool selectAll = false)
{
    SaveOutcome o;
    o.status = SaveOutcome::Status::Refused;
    o.message = message;
    o.focus = focus;
    o.selectAll = selectAll;
    return o;
}

} // namespace

ComposedCodes CardValues::codes() const { return composeCodes(positions); }

std::optional<QSqlRecord> CardStore::machine(qint64 id, DbError *err) const
{
    QSqlQuery q = sql::run(m_db,
                           QStringLiteral("SELECT %1, BMNM, SORT, LABEL, \"CHARACTER\" FROM basedata WHERE EQUIPMENTID = ?")
                               .arg(fieldColumnList()),
                           {id}, err);
    if (!q.next())
        return std::nullopt;
    return q.record();
}

// Whether a machine other than `id` has the number `number` (letter case ignored).
bool CardStore::numberTaken(const QVariant &number, qint64 id) const
{
    DbError e;
    return sql::scalar(m_db, QStringLiteral("SELECT 1 FROM basedata WHERE EQUIPMENTNO = ? AND EQUIPMENTID <> ?"), {number, id}, &e)
        .isValid();
}

SaveOutcome CardStore::save(const SaveRequest &req, const DepartmentList &departments) const
{
    const CardValues &v = req.values;
    // The required entries look at the exact text: a text of blanks passes.
    if (v.text[F_EQUIPMENTNO].isEmpty())
        return refused(QStringLiteral("“设备编号”不能为空！"), F_EQUIPMENTNO);
    if (v.text[F_DATEFROM].isEmpty())
        return refused(QStringLiteral("“始用年月”不能为空！"), F_DATEFROM);
    if (v.text[F_LIFESPAN].isEmpty())
        return refused(QStringLiteral("“耐用年限”不能为空！"), F_LIFESPAN);
    if (v.positions[0].isEmpty())
        return refused(QStringLiteral("“类别码”第一位必需选择！"), kFocusFirstSortBox);
    // Of a machine edited, a field left as the card showed it is not written, so it is not
    // checked again: a stored figure or month the rules would refuse, or a department renamed
    // since, stays as stored.
    const bool editing = req.mode == SaveRequest::Mode::Edit;
    const CardTouched &touched = req.touched;
    SaveOutcome out;
    std::optional<qint64> bmnm = 0;
    // The department picked, as the card's list read it: checked again when it is written.
    std::optional<DepartmentList::Row> department;
    if (!v.department.trimmed().isEmpty()
        && !(editing && !touched.department && v.department == req.shown.department)) {
        department = departments.rowOf(v.department);
        if (!department)
            return refused(QStringLiteral("“%1”部门不存在，请先添加该部门！").arg(v.department), kFocusDepartment, true);
        bmnm = department->bmnm;
    }
    // Inside the save's transaction: the department's key still names the department the list
    // read. Keys of deleted departments are given again, so another program may have deleted it
    // and added another one under its key, or renamed it, since the card read its list.
    const auto departmentStillThere = [&]() -> DbError {
        if (!department)
            return {};
        const DbError e = RowKey(QStringLiteral("department"), QStringLiteral("bmnm = ?"), {department->bmnm})
                              .asRead(QStringLiteral("Depart"), department->depart)
                              .stillThere(m_db);
        out.departmentGone = e.isRowGone();
        return e;
    };

    std::array<QVariant, kCardFieldCount> values;
    for (int i = 0; i < kCardFieldCount; ++i) {
        const QString &text = v.text.at(i);
        if (editing && !touched.text.at(i) && text == req.shown.text.at(i))
            continue;
        if (isNumericField(i)) {
            const std::optional<QVariant> n = numericValue(i, text);
            if (!n) {
                SaveOutcome o;
                o.status = SaveOutcome::Status::Failed;
                o.error = DbError::make(kSqliteMismatch,
                                        kCardFields.at(i).kind == FieldKind::Whole
                                            ? num::notAWhole(cardCaption(i), text, kWholeFieldMax)
                                            : num::notANumber(cardCaption(i), text));
                o.message = cardErrorText(o.error);
                o.focus = i;
                return o;
            }
            values[i] = *n;
            continue;
        }
        QString t = req.trimTexts ? text.trimmed() : text;
        if (kCardFields.at(i).kind == FieldKind::Month && i != F_SEALEDDATE) {
            // A month that is no month never reaches the ledger: depreciation counts from DATEFROM.
            const std::optional<QString> month = checkMonth(t);
            if (!month)
                return refused(kMonthFormatMessage, i);
            t = *month;
        }
        values[i] = t;
    }

    const ComposedCodes codes = v.codes();
    DbError e;
    if (req.mode == SaveRequest::Mode::Add) {
        QStringList columns;
        QVariantList binds;
        for (int i = 0; i < kCardFieldCount; ++i) {
            columns << quoted(cardColumn(i));
            binds << values.at(i);
        }
        columns << QStringLiteral("BMNM") << QStringLiteral("SORT") << QStringLiteral("LABEL")
                << QStringLiteral("\"CHARACTER\"") << QStringLiteral("c0v0") << QStringLiteral("nextljzj");
        binds << *bmnm << codes.sort << codes.label << codes.character << values.at(F_VALUE) << values.at(F_DEPRECIATEDVALUE);
        // The key is drawn inside the writing transaction: another program may add a machine too.
        Transaction t(m_db);
        e = t.error();
        if (!e)
            e = departmentStillThere();
        if (!e)
            out.id = sql::nextKey(t, QStringLiteral("basedata"), QStringLiteral("EQUIPMENTID"), &e);
        if (!e) {
            columns.prepend(QStringLiteral("EQUIPMENTID"));
            binds.prepend(out.id);
            e = sql::exec(m_db, insertText("basedata", columns), binds);
        }
        if (!e)
            e = t.commit();
    } else {
        out.id = req.id;
        // The comparison with the file and the write run in one transaction, so no other program
        // writes between them.
        Transaction t(m_db);
        e = t.error();
        // The accumulated depreciation may be typed only until a depreciation run has booked some.
        bool depreciationEditable = true;
        if (!e) {
            QSqlQuery q = sql::run(m_db, QStringLiteral("SELECT DEPRECIATEDVALUE, nextljzj FROM basedata WHERE EQUIPMENTID = ?"),
                                   {req.id}, &e);
            if (!e && q.next()) {
                const QVariant dv = q.value(0);
                const QVariant next = q.value(1);
                depreciationEditable = next.isNull() || next.toDouble() == 0.0
                    || (!dv.isNull() && dv.toDouble() == next.toDouble());
            }
        }
        if (!e && !depreciationEditable && looseNumber(v.text[F_DEPRECIATEDVALUE]) != req.depreciatedAtEdit)
            out.notices << (v.text[F_DEPRECIATEDVALUE].isEmpty() ? QStringLiteral("已折旧额不允许更改！")
                                                                  : QStringLiteral("“已折旧额”不允许更改！"));
        // The machine the card read: its key may have gone to a machine added since.
        RowEdit edit(machineAsRead(req.id, req.read.value(QStringLiteral("EQUIPMENTNO")).toString()), req.read);
        const CardValues &shown = req.shown;
        // A box the user touched is written even when it ends at the value read.
        const auto put = [&edit](bool touchedBox, const QString &column, const QString &caption, const QVariant &value,
                                 const QList<std::pair<QString, QVariant>> &also = {}) {
            if (touchedBox)
                edit.changed(column, caption, value, also);
            else
                edit.field(column, caption, value, also);
        };
        for (int i = 0; i < kCardFieldCount; ++i) {
            if ((!touched.text.at(i) && v.text.at(i) == shown.text.at(i)) || (i == F_DEPRECIATEDVALUE && !depreciationEditable))
                continue;
            QList<std::pair<QString, QVariant>> also;
            if (i == F_VALUE)
                also << std::pair{QStringLiteral("c0v0"), values.at(i)};
            if (i == F_DEPRECIATEDVALUE)
                also << std::pair{QStringLiteral("nextljzj"), values.at(i)};
            put(touched.text.at(i), cardColumn(i), cardCaption(i), values.at(i), also);
        }
        if (touched.department || v.department != shown.department)
            put(touched.department, QStringLiteral("BMNM"), QStringLiteral("使用部门"), *bmnm);
        const ComposedCodes before = shown.codes();
        for (const CodeStringInfo &ci : kCodeStrings) {
            bool picked = false;
            for (int p = 0; p < ci.length; ++p)
                picked = picked || touched.positions.at(ci.firstBox + p);
            if (picked || codeOf(codes, ci.which) != codeOf(before, ci.which))
                put(picked, QLatin1String(ci.column), QString::fromUtf8(ci.item), codeOf(codes, ci.which));
        }
        if (!e && edit.columns().contains(QStringLiteral("BMNM")))
            e = departmentStillThere();
        if (!e) {
            const RowEdit::Result r = edit.applyChecked(m_db);
            e = r.error;
            if (!e && !r.conflicts.isEmpty()) {
                out.status = SaveOutcome::Status::Conflict;
                out.conflicts = r.conflicts;
                return out;
            }
        }
        if (!e)
            e = t.commit();
    }
    if (e) {
        out.error = e;
        if (e.isUniqueViolation() && numberTaken(values.at(F_EQUIPMENTNO), out.id)) {
            out.status = SaveOutcome::Status::Duplicate;
            out.message = QStringLiteral("关健字重复，编号为%1的设备已经存在！").arg(v.text[F_EQUIPMENTNO]);
            out.focus = F_EQUIPMENTNO;
        } else {
            out.status = SaveOutcome::Status::Failed;
            out.message = cardErrorText(e);
        }
        return out;
    }
    out.status = SaveOutcome::Status::Saved;
    return out;
}

DbError CardStore::deleteMachine(qint64 id, const QString &number, QString *inUse) const
{
    inUse->clear();
    // The checks and the deletes in one transaction: no other program adds a care definition for
    // the machine, or a machine under its key, between them.
    return inTransaction(m_db, [&]() -> DbError {
        const RowKey machine = machineAsRead(id, number);
        if (DbError e = machine.stillThere(m_db))
            return e;
        DbError e;
        if (const std::optional<QString> reason = equipmentInUse(m_db, id, &e)) {
            *inUse = *reason;
            return {};
        }
        if (e || (e = machine.remove(m_db)))
            return e;
        for (const char *table : {"equipmentstate", "EquState_back", "deptable"}) {
            if ((e = sql::exec(m_db, QStringLiteral("DELETE FROM %1 WHERE equipmentid = ?").arg(QLatin1String(table)), {id})))
                return e;
        }
        return {};
    });
}

DbError CardStore::clearAfterLastMachine() const
{
    return inTransaction(m_db, [&]() -> DbError {
        DbError e;
        if (!ledgerIsEmpty(&e) || e)
            return e;
        for (const char *statement : {"DELETE FROM equipmentstate", "DELETE FROM EquState_back",
                                      "DELETE FROM department WHERE Number <> 'X@#'", "DELETE FROM deptable"}) {
            if ((e = sql::exec(m_db, QString::fromLatin1(statement))))
                return e;
        }
        return {};
    });
}

bool CardStore::ledgerIsEmpty(DbError *err) const
{
    return !sql::scalar(m_db, QStringLiteral("SELECT 1 FROM basedata LIMIT 1"), {}, err).isValid();
}

bool CardStore::clipboardHasRow(DbError *err) const
{
    return sql::scalar(m_db, QStringLiteral("SELECT 1 FROM ZanCun LIMIT 1"), {}, err).isValid();
}

DbError CardStore::copyToClipboard(const CardValues &v) const
{
    const ComposedCodes codes = v.codes();
    QStringList columns;
    QVariantList binds;
    for (int i = 0; i < kCardFieldCount; ++i) {
        columns << quoted(cardColumn(i));
        binds << v.text.at(i);
    }
    columns << QStringLiteral("useddepartment") << QStringLiteral("Sort") << QStringLiteral("Label")
            << QStringLiteral("\"Character\"");
    binds << v.department << codes.sort << codes.label << codes.character;
    // The one row is rewritten, or made when there is none, in one transaction: another program
    // copies or empties the clipboard too.
    return inTransaction(m_db, [&]() -> DbError {
        DbError e = sql::execOnRow(m_db, updateText("ZanCun", columns, "rowid = (SELECT MIN(rowid) FROM ZanCun)"), binds);
        if (e.isRowGone())
            e = sql::exec(m_db, insertText("ZanCun", columns), binds);
        return e;
    });
}

std::optional<ClipboardRow> CardStore::readClipboard(DbError *err) const
{
    QSqlQuery q = sql::run(m_db,
                           QStringLiteral("SELECT %1, useddepartment, Sort, Label, \"Character\" FROM ZanCun "
                                          "ORDER BY rowid LIMIT 1")
                               .arg(fieldColumnList()),
                           {}, err);
    if (!q.next())
        return std::nullopt;
    ClipboardRow row;
    for (int i = 0; i < kCardFieldCount; ++i)
        row.text[i] = q.value(i);
    row.department = q.value(kCardFieldCount);
    row.sort = q.value(kCardFieldCount + 1);
    row.label = q.value(kCardFieldCount + 2);
    row.character = q.value(kCardFieldCount + 3);
    return row;
}

double looseNumber(const QString &text) { return num::parseNumber(text).value_or(0.0); }

QString cardErrorText(const DbError &e)
{
    // A machine another program deleted is said in words alone.
    return e.isRowGone() ? e.text : QStringLiteral("错误:  %1  %2").arg(e.code).arg(e.text);
}

std::array<QString, kCardFieldCount> cardTexts(const QSqlRecord &machine)
{
    std::array<QString, kCardFieldCount> out;
    for (int i = 0; i < kCardFieldCount; ++i) {
        const QVariant v = machine.value(i);
        out[i] = isNumericField(i) ? plainNumberText(v) : v.toString();
    }
    return out;
}

QString plainNumberText(const QVariant &v)
{
    if (v.isNull())
        return {};
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return QString::number(v.toLongLong());
    case QMetaType::Double: {
        const double d = v.toDouble();
        if (std::fabs(d) >= 1e15 || d == std::trunc(d))
            return QLocale::c().toString(d, 'f', 0);
        const int intDigits = std::fabs(d) >= 1.0 ? int(std::floor(std::log10(std::fabs(d)))) + 1 : 1;
        QString t = QLocale::c().toString(d, 'f', std::max(0, 15 - intDigits));
        while (t.endsWith(QLatin1Char('0')))
            t.chop(1);
        if (t.endsWith(QLatin1Char('.')))
            t.chop(1);
        return t;
    }
    default:
        return v.toString();
    }
}

} // namespace qorva::ledger

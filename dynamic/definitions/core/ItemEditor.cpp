/*
 * Edits the definition items of one owner (a machine, a category or the kind's work list) through
 * an ItemRowsModel and a list of field values that mirrors the entry boxes. load() reads the rows
 * and picks a current row, whose values fill the fields. Edits mark fields as touched and move the
 * editor into a pending state, which the window follows through stateChanged. saveNew, saveEdit
 * and deleteCurrent check their input, check the file again inside a transaction, then reload. The
 * two flags bound by bindFlags are shared with the window and switched off around each write.
 */
#include "definitions/core/ItemEditor.h"

#include "core/Clock.h"
#include "core/Database.h"
#include "core/DateMath.h"
#include "core/Numbers.h"
#include "core/RowEdit.h"
#include "core/Transaction.h"

#include <cmath>
#include <utility>

namespace tarvel {

using namespace qorva;

namespace {

// The digits (and, with `decimals`, the first point) a typed number begins with.
QString leadingDigits(const QString &text, bool decimals)
{
    // Stops at the first other character. With decimals, "12.5.3" gives "12.5"; without, it gives
    // "12". "x12" gives an empty string. Only ASCII digits count.
    QString digits;
    bool point = false;
    for (const QChar c : text.trimmed()) {
        if (c.isDigit() && c.unicode() < 0x80) {
            digits += c;
        } else if (decimals && c == QLatin1Char('.') && !point) {
            point = true;
            digits += c;
        } else {
            break;
        }
    }
    return digits;
}

} // namespace

QVariant numberFromText(const QString &text, bool decimals)
{
    // Only the leading number counts, so "12kg" reads 12.
    const QString digits = leadingDigits(text, decimals);
    // A number beyond the field's range reads 0 here; numberFits() refuses it before it is stored.
    if (decimals)
        return num::parseNumber(digits, 0, num::kMaxFigure).value_or(0.0);
    return num::parseWhole(digits, 0, kMaxWholeField).value_or(0);
}

bool numberFits(const QString &text, bool decimals)
{
    const QString digits = leadingDigits(text, decimals);
    // Empty text and a lone point pass, so only digits that parse past the limit are refused.
    if (digits.isEmpty() || digits == QLatin1String("."))
        return true;
    return decimals ? num::parseNumber(digits, 0, num::kMaxFigure).has_value()
                    : num::parseWhole(digits, 0, kMaxWholeField).has_value();
}

QVariant numberFromText(const QString &text, bool decimals, int places)
{
    const QVariant v = numberFromText(text, decimals);
    // Without decimals, or with a negative places, the value is returned unrounded.
    if (!decimals || places < 0)
        return v;
    // Rounded on the decimal digits as typed, so 1.005 gives 1.01 although its binary value lies
    // just below.
    const double scale = std::pow(10.0, places);
    // For places 2 and 1.005, the product is 100.49999999999999; printed to 15 digits it reads
    // 100.5, which rounds to 101 and divides back to 1.01.
    const double scaled = QString::number(v.toDouble() * scale, 'g', 15).toDouble();
    return std::round(scaled) / scale;
}

bool isPlainNumber(const QString &text, bool decimals)
{
    // Unlike leadingDigits, any other character, including a sign or a second point, rejects the
    // whole text. "1." is plain; "." and "" are not, because they have no digit.
    int digits = 0;
    bool point = false;
    for (const QChar c : text.trimmed()) {
        if (c.isDigit() && c.unicode() < 0x80)
            ++digits;
        else if (decimals && c == QLatin1Char('.') && !point)
            point = true;
        else
            return false;
    }
    return digits > 0;
}

ItemEditor::ItemEditor(const DefinitionKind &kind, const NumberTexts &texts, QObject *parent)
    : QObject(parent), m_kind(kind), m_texts(texts), m_model(kind)
{
    // The fields hold their defaults before any rows are loaded.
    clearFields();
}

DbError ItemEditor::load(const ItemOwner &owner)
{
    // A failed read returns before the current row or the state changes. Otherwise the first row
    // becomes current, or -1 when the list is empty.
    if (DbError e = loadRows(owner))
        return e;
    setCurrent(m_model.rowCount() > 0 ? 0 : -1);
    Q_EMIT stateChanged();
    return {};
}

bool ItemEditor::ownerSelect(const ItemOwner &owner, QString *select, QVariantList *binds) const
{
    using Source = DefinitionKind::Source;
    using Filter = DefinitionKind::Filter;
    // false means there is nothing to read: no owner, or a category with an empty code. Callers
    // then empty the rows instead of running a query.
    switch (owner.kind) {
    case ItemOwner::None:
        return false;
    case ItemOwner::Machine:
        *select = m_kind.rowsSelect(Source::Items, Filter::Machine);
        *binds = {owner.sbnm};
        return true;
    case ItemOwner::Category:
        if (owner.nbbh.isEmpty())
            return false;
        *select = m_kind.rowsSelect(Source::Items, Filter::Category);
        *binds = {owner.nbbh};
        return true;
    case ItemOwner::WorkList:
        *select = m_kind.rowsSelect(Source::WorkList, Filter::All);
        *binds = {};
        return true;
    }
    return false;
}

DbError ItemEditor::loadRows(const ItemOwner &owner)
{
    QString select;
    QVariantList binds;
    // With nothing to read the model is emptied, but the owner is still recorded, so later reloads
    // read the same owner.
    if (!ownerSelect(owner, &select, &binds)) {
        m_model.clear();
    } else if (DbError err = m_model.load(m_db, select, binds)) {
        return err;
    }
    m_owner = owner;
    Q_EMIT rowsLoaded();
    return {};
}

DbError ItemEditor::reloadKeeping(qint64 key, int row)
{
    if (DbError e = loadRows(m_owner))
        return e;
    // The row is found by key first. If the key is gone, the old position stays current, clamped
    // to the last row: row 5 of 3 remaining rows gives 2, and no rows give -1.
    const int at = m_model.findKey(key);
    setCurrent(at >= 0 ? at : qMin(row, m_model.rowCount() - 1));
    Q_EMIT stateChanged();
    return {};
}

DbError ItemEditor::readFileRows(ItemRowsModel *rows) const
{
    // Reads into a separate model, so the checks inside a save see the file's rows without
    // changing the grid.
    QString select;
    QVariantList binds;
    if (!ownerSelect(m_owner, &select, &binds)) {
        rows->clear();
        return {};
    }
    return rows->load(m_db, select, binds);
}

DbError ItemEditor::showReadOnly(const QString &select, const QVariantList &binds)
{
    if (DbError e = m_model.load(m_db, select, binds))
        return e;
    // The owner becomes None, so afterwards saveNew and deleteCurrent fail with the no-owner
    // message until load() is called.
    m_owner = ItemOwner{};
    Q_EMIT rowsLoaded();
    setCurrent(m_model.rowCount() > 0 ? 0 : -1);
    Q_EMIT stateChanged();
    return {};
}

void ItemEditor::bindFlags(bool *moveComplete, bool *saveAdd)
{
    // Each flag takes the editor's current value first; from then on the editor reads and writes
    // through the caller's bool. A null argument keeps the present binding.
    if (moveComplete) {
        *moveComplete = *m_moveComplete;
        m_moveComplete = moveComplete;
    }
    if (saveAdd) {
        *saveAdd = *m_saveAdd;
        m_saveAdd = saveAdd;
    }
}

void ItemEditor::setCurrent(int row)
{
    // A row past the end clamps to the last row, or to -1 when the model is empty. The fields
    // follow the row only while *m_moveComplete is true, and the saves clear that flag during
    // their transactions.
    if (row >= m_model.rowCount())
        row = m_model.rowCount() - 1;
    m_current = row;
    if (*m_moveComplete)
        fillFromCurrent();
    Q_EMIT currentChanged(m_current);
}

void ItemEditor::setEditing(bool on)
{
    // Turning editing on or off drops any pending change and resets saveAdd.
    m_editing = on;
    m_pending = false;
    m_counted = false;
    *m_saveAdd = true;
    Q_EMIT stateChanged();
}

void ItemEditor::userEdit(int i, const QVariant &value)
{
    // A bad index or an unchanged value is ignored. Outside edit mode the field still takes the
    // value but is not marked or counted.
    if (i < 0 || i >= m_fields.size() || m_fields.at(i) == value)
        return;
    m_fields[i] = value;
    if (!m_editing)
        return;
    m_touched[i] = true;
    countChange();
}

void ItemEditor::userPicked(int i)
{
    if (!m_editing || i < 0 || i >= m_fields.size() || !untouched(i))
        return;
    // A field that shows what the row holds is left as it is.
    if (sameValue(storedFromField(i), m_model.value(m_current, i)))
        return;
    m_touched[i] = true;
    countChange();
}

void ItemEditor::countChange()
{
    // std::exchange tells whether this is the first change since m_counted was reset. On a pending
    // new item the first change only signals again; otherwise the state turns pending, and
    // setState signals only if it was not pending already.
    const bool first = !std::exchange(m_counted, true);
    if (m_pending && first)
        Q_EMIT stateChanged(); // a new item's first change: the grid is disabled now
    else
        setState(true);
}

void ItemEditor::clearFields()
{
    m_fields.clear();
    m_shown.clear();
    // m_shown is emptied, so untouched() is false for every field until a row is shown. Each field
    // then gets its initial value if it is valid, else the first choice, today's date, or an empty
    // string.
    m_touched = QList<bool>(m_kind.fields.size(), false);
    for (const FieldSpec &f : m_kind.fields) {
        if (f.initial.isValid()) {
            m_fields << f.initial;
            continue;
        }
        switch (f.type) {
        case FieldType::Choice:
            m_fields << f.choices.value(0);
            break;
        case FieldType::Date:
            m_fields << Clock::today();
            break;
        default:
            m_fields << QString(QLatin1String(""));
            break;
        }
    }
    Q_EMIT fieldsFilled();
}

void ItemEditor::fillFromCurrent()
{
    if (m_current < 0) {
        clearFields();
        return;
    }
    for (int i = 0; i < m_kind.fields.size(); ++i)
        m_fields[i] = fieldFromValue(i, m_model.value(m_current, i));
    // The shown values and the row key are kept so that untouched() can tell later whether a field
    // still holds exactly what this row showed.
    m_shown = m_fields;
    m_shownKey = m_model.key(m_current);
    m_touched = QList<bool>(m_kind.fields.size(), false);
    Q_EMIT fieldsFilled();
}

bool ItemEditor::untouched(int i) const
{
    // The key comparison matters after a reload: if another row now sits at the current position,
    // no field counts as untouched.
    return m_current >= 0 && m_shownKey == m_model.key(m_current) && i < m_shown.size() && !m_touched.value(i)
        && m_fields.value(i) == m_shown.at(i);
}

DbError ItemEditor::ownerStillThere() const
{
    // Only a machine owner is checked, against its key and its number as read. A gone machine is
    // noted in m_ownerGone, which this const method can set.
    if (m_owner.kind != ItemOwner::Machine)
        return {};
    DbError e = machineStillThere(m_db, m_owner.sbnm, m_owner.no);
    if (e.isRowGone())
        m_ownerGone = true;
    return e;
}

RowKey ItemEditor::rowKey(int row) const
{
    // The row is named by rowid, in the work list or the item table. asRead records the owner
    // column and the item number as read beside it.
    RowKey key(m_owner.kind == ItemOwner::WorkList ? m_kind.workList : m_kind.table, QStringLiteral("rowid=?"),
               {m_model.key(row)});
    if (m_owner.kind == ItemOwner::Machine)
        key.asRead(QStringLiteral("sbnm"), m_owner.sbnm);
    else if (m_owner.kind == ItemOwner::Category)
        key.asRead(QStringLiteral("nbbh"), m_owner.nbbh);
    const QString &number = m_kind.numberColumn();
    return key.asRead(number, m_model.snapshot(row).value(number));
}

EditOutcome ItemEditor::dropGone(const DbError &err, qint64 key, int row)
{
    // Clears the pending add or edit and reloads the rows, then reports the original error; if the
    // reload fails, its error is reported instead.
    m_pending = false;
    m_counted = false;
    *m_saveAdd = true;
    // The rows as the file holds them now; an item renumbered meanwhile stays current with what
    // the file holds.
    if (DbError e = reloadKeeping(key, row))
        return EditOutcome::failed(e);
    return EditOutcome::failed(err);
}

void ItemEditor::resetState()
{
    m_pending = false;
    m_counted = false;
    *m_saveAdd = true;
    Q_EMIT stateChanged();
}

void ItemEditor::setState(bool pending)
{
    // Leaving the pending state also resets the first-change mark; nothing is signalled when the
    // state does not change.
    if (m_pending == pending)
        return;
    m_pending = pending;
    if (!pending)
        m_counted = false;
    Q_EMIT stateChanged();
}

QVariant ItemEditor::fieldFromValue(int i, const QVariant &stored) const
{
    const FieldSpec &f = m_kind.fields.at(i);
    if (f.type == FieldType::Date) {
        // (none for an empty or unreadable date: the box shows none, not a day that is not stored)
        return parseDate(stored.toString());
    }
    if (f.objectName.isEmpty())
        return stored; // a key without an entry keeps its stored value
    // A null stored value shows as an empty string; any other value shows as its text.
    return stored.isNull() ? QString(QLatin1String("")) : stored.toString();
}

QVariant ItemEditor::storedFromField(int i) const
{
    const QVariant &v = m_fields.at(i);
    const FieldSpec &f = m_kind.fields.at(i);
    if (!f.stored())
        return v; // shown, never written
    if (f.objectName.isEmpty())
        return v; // a key set by the window, not typed
    // Number and Text fields are stored as trimmed text. Integer and Real fields are parsed from
    // their leading digits, and Reals are rounded to the field's decimals. For example, an Integer
    // field "  42abc" stores 42.
    switch (f.type) {
    case FieldType::Number:
    case FieldType::Text:
        return v.toString().trimmed();
    case FieldType::Integer:
        return numberFromText(v.toString(), false);
    case FieldType::Real:
        return numberFromText(v.toString(), true, f.decimals);
    case FieldType::Choice:
        return v.toString();
    case FieldType::Date:
        return toIsoDate(v.toDate());
    }
    return v;
}

QVariantList ItemEditor::valuesToStore() const
{
    QVariantList out;
    for (int i = 0; i < m_kind.fields.size(); ++i)
        out << (untouched(i) ? m_model.value(m_current, i) : storedFromField(i));
    return out;
}

QVariantList ItemEditor::storedValues() const
{
    QVariantList out;
    for (int i = 0; i < m_kind.fields.size(); ++i) {
        // Only stored fields, in field order; saveNew pairs these values with storedColumns().
        if (m_kind.fields.at(i).stored())
            out << storedFromField(i);
    }
    return out;
}

void ItemEditor::startAdd()
{
    *m_saveAdd = false;
    clearFields();
    m_pending = true;
    m_counted = false;
    Q_EMIT stateChanged();
}

EditOutcome ItemEditor::checkMalformed() const
{
    // The first pass refuses text that is not a plain number in fields that have a malformed
    // message. The second pass refuses numbers beyond the range of entry fields. Both passes skip
    // untouched fields, so values read from the file are not checked again. The refusal carries
    // the field index for focus.
    for (int i = 0; i < m_kind.fields.size(); ++i) {
        const FieldSpec &f = m_kind.fields.at(i);
        if (f.malformed.isEmpty() || (f.type != FieldType::Real && f.type != FieldType::Integer) || untouched(i))
            continue;
        const QString text = m_fields.value(i).toString();
        if (!text.trimmed().isEmpty() && !isPlainNumber(text, f.type == FieldType::Real))
            return EditOutcome::refused(f.malformed, i);
    }
    // A number too large for its column is never stored as another number (or as inf).
    for (int i = 0; i < m_kind.fields.size(); ++i) {
        const FieldSpec &f = m_kind.fields.at(i);
        if (f.objectName.isEmpty() || (f.type != FieldType::Real && f.type != FieldType::Integer) || untouched(i))
            continue;
        if (!numberFits(m_fields.value(i).toString(), f.type == FieldType::Real))
            return EditOutcome::refused(num::outOfRange(f.label.isEmpty() ? f.caption : f.label), i);
    }
    return EditOutcome::ok();
}

EditOutcome ItemEditor::saveNew()
{
    const QString number = normaliseNumber(m_fields.value(0).toString());
    // The number is checked against the grid's numbers here and against the file's numbers again
    // inside the transaction.
    if (NumberCheck c = checkNew(m_model.numbers(), number); c != NumberCheck::Ok)
        return EditOutcome::refused(numberMessage(c, m_texts), 0);
    if (EditOutcome bad = checkMalformed(); !bad.done())
        return bad;

    QString table = m_kind.table;
    QStringList cols = m_kind.storedColumns();
    QVariantList binds = storedValues();
    // Machine and category rows get their owner key as the first column; work-list rows go to the
    // work-list table without one.
    switch (m_owner.kind) {
    case ItemOwner::Machine:
        cols.prepend(QStringLiteral("sbnm"));
        binds.prepend(m_owner.sbnm);
        break;
    case ItemOwner::Category:
        cols.prepend(QStringLiteral("nbbh"));
        binds.prepend(m_owner.nbbh);
        break;
    case ItemOwner::WorkList:
        table = m_kind.workList;
        break;
    case ItemOwner::None:
        return EditOutcome::failed(DbError::make(1, QStringLiteral("没有选择设备或类别。")));
    }
    const QString insert = QStringLiteral("INSERT INTO %1(%2) VALUES(%3)")
                               .arg(table, cols.join(u','), QStringList(cols.size(), QStringLiteral("?")).join(u','));
    QString refusal;
    *m_moveComplete = false;
    const DbError err = inTransaction(m_db, [&]() -> DbError {
        // The machine and the numbers as the file holds them now: another program may have
        // deleted or renumbered the machine, or given the number, since the rows were read.
        if (DbError e = ownerStillThere())
            return e;
        ItemRowsModel file(m_kind);
        if (DbError e = readFileRows(&file))
            return e;
        // A refusal returns no error, so the transaction ends without the insert and the refusal
        // is reported afterwards.
        if (NumberCheck c = checkNew(file.numbers(), number); c != NumberCheck::Ok) {
            refusal = numberMessage(c, m_texts);
            return {};
        }
        return sql::exec(m_db, insert, binds);
    });
    *m_moveComplete = true;
    if (err.isRowGone()) // the machine: the new item goes with it
        return dropGone(err, 0, m_current);
    if (err)
        return EditOutcome::failed(err);
    if (!refusal.isEmpty())
        return EditOutcome::refused(refusal, 0);

    m_pending = false;
    m_counted = false;
    *m_saveAdd = true;
    if (DbError e = reload())
        return EditOutcome::failed(e);
    // The new row is looked up by its normalised number after the reload.
    setCurrent(m_model.find(number));
    Q_EMIT stateChanged();
    return EditOutcome::ok(0);
}

EditOutcome ItemEditor::saveEdit()
{
    const QString newNumber = normaliseNumber(m_fields.value(0).toString());
    // With no current row, the edit reports the row as gone.
    if (m_current < 0)
        return EditOutcome::failed(DbError::rowGone());
    const QString oldNumber = m_model.value(m_current, 0).toString();
    const NumberCheck c = checkRenumber(m_model.numbers(), oldNumber, newNumber);
    // Both of these refusals put the old number back into field 0; Renumber00 sends the focus to
    // field 1, the other to field 0.
    if (c == NumberCheck::Renumber00 || c == NumberCheck::RenumberGroupHasItems) {
        m_fields[0] = oldNumber;
        Q_EMIT fieldsFilled();
        return EditOutcome::refused(numberMessage(c, m_texts, true), c == NumberCheck::Renumber00 ? 1 : 0);
    }
    if (c != NumberCheck::Ok)
        return EditOutcome::refused(numberMessage(c, m_texts, true), 0);
    if (EditOutcome bad = checkMalformed(); !bad.done())
        return bad;

    const QVariantList values = valuesToStore();
    // Values are compared as text, so a value equal in text but of another type leaves the model
    // row unchanged.
    for (int i = 0; i < values.size(); ++i) {
        if (values.at(i).toString() != m_model.value(m_current, i).toString())
            m_model.setValue(m_current, i, values.at(i));
    }
    const qint64 key = m_model.key(m_current);
    const RowKey row = rowKey(m_current);
    QList<FieldConflict> conflicts;
    NumberCheck renumber = NumberCheck::Ok;
    *m_moveComplete = false;
    const DbError err = inTransaction(m_db, [&]() -> DbError {
        if (DbError e = ownerStillThere())
            return e;
        // The file is read again only when the number changes, and the renumber is checked only
        // while the row's key is still among the owner's rows.
        if (newNumber != oldNumber) {
            // The numbers as the file holds them now: another program may have given the new
            // number, or an item to the group renumbered, since the rows were read.
            ItemRowsModel file(m_kind);
            if (DbError e = readFileRows(&file))
                return e;
            if (file.findKey(key) >= 0) {
                renumber = checkRenumber(file.numbers(), oldNumber, newNumber);
                if (renumber != NumberCheck::Ok)
                    return {};
            }
        }
        return m_model.writeRow(m_db, row, m_current, &conflicts);
    });
    *m_moveComplete = true;
    if (err.isRowGone())
        return dropGone(err, key, m_current);
    // Any error, conflict or refusal reverts the grid row; only RenumberGroupHasItems also puts
    // the old number back in field 0.
    if (err || !conflicts.isEmpty() || renumber != NumberCheck::Ok) {
        // The grid shows the row as read; the fields keep what the user typed.
        m_model.revertRow(m_current);
        if (renumber == NumberCheck::RenumberGroupHasItems) {
            m_fields[0] = oldNumber;
            Q_EMIT fieldsFilled();
        }
        if (renumber != NumberCheck::Ok && !err)
            return EditOutcome::refused(numberMessage(renumber, m_texts, true), 0);
        return err ? EditOutcome::failed(err) : EditOutcome::conflicted(conflicts);
    }
    setState(false);
    // The rows as the file holds them now, another program's changes among them; the fields show
    // the saved item (a field whose stored value the user took shows it).
    if (DbError e = reloadKeeping(m_model.key(m_current), m_current))
        return EditOutcome::failed(e);
    return EditOutcome::ok();
}

EditOutcome ItemEditor::undo()
{
    int focus = -1;
    // After an abandoned add the focus goes to field 1; otherwise it is -1. The fields show the
    // current row again, or the defaults when there is none.
    if (!*m_saveAdd) {
        *m_saveAdd = true;
        focus = 1;
    }
    fillFromCurrent();
    m_pending = false;
    m_counted = false;
    Q_EMIT stateChanged();
    return EditOutcome::ok(focus);
}

EditOutcome ItemEditor::checkDelete() const
{
    // Applies the group rules to the grid's numbers only; deleteCurrent checks them again on the
    // file's numbers.
    if (m_current < 0)
        return EditOutcome::failed(DbError::rowGone());
    const QString number = m_model.value(m_current, 0).toString();
    if (NumberCheck c = tarvel::checkDelete(m_model.numbers(), number); c != NumberCheck::Ok)
        return EditOutcome::refused(numberMessage(c, m_texts), -1);
    return EditOutcome::ok();
}

EditOutcome ItemEditor::deleteCurrent()
{
    const EditOutcome allowed = checkDelete();
    if (!allowed.done())
        return allowed;
    const qint64 key = m_model.key(m_current);
    const QString number = m_model.value(m_current, 0).toString(); // as the group rules see it
    const RowKey row = rowKey(m_current);
    // The owner is checked after checkDelete, so with no owner a refusal by the grid's numbers is
    // reported first.
    if (m_owner.kind == ItemOwner::None)
        return EditOutcome::failed(DbError::make(1, QStringLiteral("没有选择设备或类别。")));
    QString refusal;
    *m_moveComplete = false;
    const DbError err = inTransaction(m_db, [&]() -> DbError {
        // The item and its group as the file holds them now: another program may have deleted
        // or renumbered the item (and given its key to another owner's new item), or given its
        // group an item, since the rows were read.
        if (DbError e = ownerStillThere())
            return e;
        // The row is checked before the group rules, so an item already gone reports rowGone and
        // not a refusal.
        if (DbError e = row.stillThere(m_db))
            return e;
        ItemRowsModel file(m_kind);
        if (DbError e = readFileRows(&file))
            return e;
        if (NumberCheck c = tarvel::checkDelete(file.numbers(), number); c != NumberCheck::Ok) {
            refusal = numberMessage(c, m_texts);
            return {};
        }
        // The row read, by its key: another item of the owner with the same number (an older
        // file, another program) stays.
        return row.remove(m_db);
    });
    *m_moveComplete = true;
    // A gone row or a refusal reloads and keeps the item current by key if it still exists; other
    // errors return without a reload.
    if (err.isRowGone() || !refusal.isEmpty()) {
        // The rows as the file holds them now; the item stays current where it still is.
        if (DbError e = reloadKeeping(key, m_current))
            return EditOutcome::failed(e);
        return err ? EditOutcome::failed(err) : EditOutcome::refused(refusal, -1);
    }
    if (err)
        return EditOutcome::failed(err);
    if (DbError e = reload())
        return EditOutcome::failed(e);
    return EditOutcome::ok();
}

} // namespace tarvel

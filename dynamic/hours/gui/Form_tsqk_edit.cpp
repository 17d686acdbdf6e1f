/*
 * Builds a two-column grid from a span of Field descriptors: an editable line for each edited
 * field and a sunken read-only label for each shown one. On 确  定 it gathers only the changed
 * fields, checks figures and saves them through gui::saveSettling. The save runs against the
 * snapshot taken when the dialog opened and calls the subclass's write. m_fields, m_edits and
 * m_typed share one index per field. Form_tsqk_edit and Form_tsqk_edit_bm each supply a field
 * table, the owner's current row, and their own write, calculate and readAgain.
 */
#include "hours/gui/Form_tsqk_edit.h"

#include "core/Numbers.h"
#include "gui/EditConflicts.h"
#include "gui/MessageBox.h"
#include "hours/core/HoursEdits.h"
#include "hours/gui/Form_tsqk.h"
#include "plans/gui/WindowParts.h"
#include "shared/FixedDialog.h"
#include "shell/Submain.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

using namespace qorva;

namespace tarvel {

namespace {

QString columnName(HoursField f)
{
    // Indexed by the HoursField value, so the order must match the enum's declaration:
    // HoursField::Jhts (4) gives "jhts". The names are used in widget object names and as the
    // column names passed to write.
    static const char *const names[] = {"sybm", "sbbh", "sbmc", "sbxh", "jhts", "zdts",
                                        "sdts", "gztj", "sgtj", "sgcs", "bz"};
    return QString::fromLatin1(names[int(f)]);
}

using Field = HoursEditDialog::Field;

// Table order is grid order. Identification, planned hours and system hours are only shown; actual
// hours, downtimes, accident count and remark are edited.
constexpr Field kMachineFields[] = {
    {u"设备编号：", HoursField::Sbbh, false},     {u"设备名称：", HoursField::Sbmc, false},
    {u"型    号：", HoursField::Sbxh, false},     {u"使用部门：", HoursField::Sybm, false},
    {u"计划工作台时：", HoursField::Jhts, false}, {u"制度工作台时：", HoursField::Zdts, false},
    {u"实际工作台时：", HoursField::Sdts, true},  {u"故障停机台时：", HoursField::Gztj, true},
    {u"事故停机台时：", HoursField::Sgtj, true},  {u"事故次数：", HoursField::Sgcs, true},
    {u"备注：", HoursField::Bz, true},
};

// A department row shows only its department; all six figures and the remark are edited.
constexpr Field kDepartmentFields[] = {
    {u"使用部门：", HoursField::Sybm, false},    {u"计划工作台时：", HoursField::Jhts, true},
    {u"制度工作台时：", HoursField::Zdts, true}, {u"实际工作台时：", HoursField::Sdts, true},
    {u"故障停机台时：", HoursField::Gztj, true}, {u"事故停机台时：", HoursField::Sgtj, true},
    {u"事故次数：", HoursField::Sgcs, true},     {u"备注：", HoursField::Bz, true},
};

} // namespace

HoursEditDialog::HoursEditDialog(Form_tsqk *owner, const HoursRow &row, std::span<const Field> fields)
    : QDialog(owner), m_owner(owner), m_row(row), m_read(hoursSnapshot(row)), m_fields(fields)
{
    setWindowTitle(QStringLiteral("台时修改"));
    auto *g = new QGridLayout;
    for (int i = 0; i < int(fields.size()); ++i) {
        const Field &f = fields[i];
        g->addWidget(new QLabel(f.caption.toString(), this), i, 0, Qt::AlignRight);
        const QString text = fieldText(row, f.field);
        QLineEdit *edit = nullptr;
        if (f.edited) {
            edit = new QLineEdit(text, this);
            edit->setObjectName(QStringLiteral("Text_") + columnName(f.field));
            // The lambda captures the index, so typing marks its own field. textEdited fires only
            // on user edits, not on programmatic setText.
            connect(edit, &QLineEdit::textEdited, this, [this, i] { m_typed[i] = true; });
            edit->setMinimumWidth(180);
            g->addWidget(edit, i, 1);
        } else {
            auto *shown = new QLabel(text, this);
            shown->setObjectName(QStringLiteral("Label_") + columnName(f.field));
            shown->setFrameShape(QFrame::Panel);
            shown->setFrameShadow(QFrame::Sunken);
            shown->setMinimumWidth(180);
            g->addWidget(shown, i, 1);
        }
        // Shown-only fields get a null entry here, which keeps m_edits aligned with the field
        // index.
        m_edits.append(edit);
        m_typed.append(false);
    }
    QPushButton *ok = namedButton(this, "Command1", "确  定");
    QPushButton *cancel = namedButton(this, "Command2", "取  消");
    auto *v = new QVBoxLayout(this);
    v->addLayout(g);
    v->addLayout(buttonRow({ok, cancel}));
    connect(ok, &QPushButton::clicked, this, &HoursEditDialog::Command1_Click);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    makeFixedDialog(this);
}

void HoursEditDialog::Command1_Click()
{
    QList<HoursEditValue> values; // the fields the user typed in
    for (int i = 0; i < int(m_fields.size()); ++i) {
        const Field &f = m_fields[i];
        if (!f.edited)
            continue;
        const QString text = m_edits.at(i)->text();
        QString caption = f.caption.toString();
        // The caption ends in a single full-width colon, so "实际工作台时：" becomes "实际工作台时" for
        // messages.
        caption.chop(1); // the colon
        // A field counts as changed if the user typed in it, even when the text ends up as shown,
        // or if its text differs from the row.
        const bool changed = m_typed.at(i) || text != fieldText(m_row, f.field);
        if (!changed)
            continue; // a figure left as shown is not checked again: it stays as stored
        if (!isFigure(f.field)) {
            values.append({columnName(f.field), caption, text});
            continue;
        }
        // Only the accident count (事故次数) must be a whole number.
        const bool whole = f.field == HoursField::Sgcs;
        const std::optional<double> value = parseEditedFigure(text, whole);
        if (!value) {
            const std::optional<double> number = num::parseNumber(text);
            // Picks the message for a refused figure. A number that is acceptable in kind (a
            // decimal, or a whole number where one is needed) must have failed on range. For the
            // whole-number field, "2.5" has trunc 2 ≠ 2.5 and gets "必须为数字", as does "abc".
            const bool outOfRange = number && (!whole || std::trunc(*number) == *number);
            msg::warning(this, outOfRange ? num::outOfRange(caption) : QStringLiteral("%1必须为数字！").arg(caption),
                         msg::kTitleOperation);
            m_edits.at(i)->setFocus();
            return;
        }
        // The accident count is passed as qint64, every other figure as a double.
        values.append({columnName(f.field), caption, whole ? QVariant(qint64(*value)) : QVariant(*value)});
    }
    const gui::SettledSave saved =
        gui::saveSettling(this, m_read, [&](QList<FieldConflict> *conflicts) { return write(values, conflicts); });
    if (saved.error)
        msg::warning(this, saved.error.text, msg::kTitleOperation);
    // A gone row re-reads the owner's rows, disables 确  定 and makes every edit read-only, so the
    // dialog can still be read and then cancelled.
    if (saved.error.isRowGone()) {
        // The window shows what the file holds; this row is shown for reading only.
        readAgain();
        findChild<QPushButton *>(QStringLiteral("Command1"))->setEnabled(false);
        for (QLineEdit *edit : std::as_const(m_edits)) {
            if (edit)
                edit->setReadOnly(true);
        }
        return;
    }
    // Any other outcome without a save keeps the dialog open for another try.
    if (!saved.saved())
        return;
    // Indicators are recomputed before closing, only after a successful save.
    calculate();
    accept();
}

Form_tsqk_edit::Form_tsqk_edit(Form_tsqk *owner)
    : HoursEditDialog(owner, owner->currentMachine().value_or(HoursRow{}), kMachineFields)
{
    setObjectName(QStringLiteral("Form_tsqk_edit"));
}

DbError Form_tsqk_edit::write(const QList<HoursEditValue> &values, QList<FieldConflict> *conflicts)
{
    // A machine row is written by its mainId within the owner's month.
    return writeHoursMachine(shared_connection(), month()->il_id, month()->il_dates, row().mainId, read(), values, conflicts);
}

void Form_tsqk_edit::calculate() { month()->calc_zb(); }

void Form_tsqk_edit::readAgain()
{
    // Rows are only re-read while the owner still shows the same month.
    if (month()->monthStillShown())
        month()->Adodc_sb_requery();
}

Form_tsqk_edit_bm::Form_tsqk_edit_bm(Form_tsqk *owner)
    : HoursEditDialog(owner, owner->currentDepartment().value_or(HoursRow{}), kDepartmentFields)
{
    setObjectName(QStringLiteral("Form_tsqk_edit_bm"));
}

DbError Form_tsqk_edit_bm::write(const QList<HoursEditValue> &values, QList<FieldConflict> *conflicts)
{
    // A department row is addressed by sybmRead rather than sybm.
    return writeHoursDepartment(shared_connection(), month()->il_id, month()->il_dates, row().sybmRead, read(), values,
                                conflicts);
}

void Form_tsqk_edit_bm::calculate() { month()->calc_zb_bm(); }

void Form_tsqk_edit_bm::readAgain()
{
    if (month()->monthStillShown())
        month()->refresh_bm(row().sybm);
}

} // namespace tarvel

/*
 * Builds the department add, change and delete dialogs on BaseCodeDialog and sends their OK button
 * to the Departments rules. The constructor lays out the number box, a name box (an editable combo
 * box for add and change, a text box for delete) and the memo. load fills the name choices and,
 * except when adding, reads the list's current row into m_loaded and m_read. OK then either saves
 * through Departments::add or applyEdit, or deletes through checkDelete and remove, and after a
 * successful write it rereads the list before closing. load must run before OK, because saving and
 * deleting work from m_loaded and m_read.
 */
#include "basecodes/DepartDialogs.h"

#include "gui/ByteLimitGuard.h"
#include "gui/MessageBox.h"
#include "basecodes/FieldLimits.h"
#include "basecodes/FormDepartment.h"
#include "shared/Session.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace qorva::ledger {

DepartDialog::DepartDialog(FormDepartment &list, Mode mode, const QString &form)
    : BaseCodeDialog(list, mode, form, QStringLiteral("使用部门")),
      m_rules(list.session().equipment(), list.session().users())
{
    // The change dialog takes up to 8 bytes so that a wrong length can be told apart.
    m_number = addLine(QStringLiteral("部门编号"), QStringLiteral("txtDepartNo"), mode == Mode::Edit ? limits::kDepartmentNumberEdit : limits::kDepartmentNumber);
    // Delete shows the name as plain text, while add and change get a combo box that load fills
    // with the existing names.
    if (mode == Mode::Delete) {
        m_nameText = addLine(QStringLiteral("部门名称"), QStringLiteral("txtDepartName"), 0);
    } else {
        m_name = new QComboBox(m_frame);
        m_name->setObjectName(QStringLiteral("ComDepartment"));
        m_name->setEditable(true);
        // NoInsert keeps typed text out of the list of choices, and with no completer the typing
        // is not completed to an existing name.
        m_name->setInsertPolicy(QComboBox::NoInsert);
        m_name->setCompleter(nullptr);
        ByteLimitGuard::attach(m_name, limits::kDepartmentName);
        addRow(QStringLiteral("部门名称"), m_name);
    }
    m_memo = new QPlainTextEdit(m_frame);
    m_memo->setObjectName(QStringLiteral("txtmemo"));
    m_memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_memo->setTabChangesFocus(true);
    m_memo->setFixedHeight(m_number->sizeHint().height() * 3);
    ByteLimitGuard::attach(m_memo, limits::kDepartmentMemo);
    addRow(QStringLiteral("备注："), m_memo);
    // The delete dialog only shows the row, so every box is disabled.
    if (mode == Mode::Delete) {
        m_number->setEnabled(false);
        m_nameText->setEnabled(false);
        m_memo->setEnabled(false);
    }
}

bool DepartDialog::load()
{
    DbError e;
    // m_name is null in the delete dialog, so only add and change fetch choices. When adding, an
    // error here is dropped and the dialog opens with no choices; when changing, it stops the read
    // below.
    if (m_name) {
        const QStringList names = m_rules.nameChoices(&e);
        m_name->addItems(names);
        // Index -1 and empty text make the box start blank instead of at the first name.
        m_name->setCurrentIndex(-1);
        m_name->setEditText(QString());
    }
    if (m_mode == Mode::Add)
        return true;
    // m_read receives the columns as read; applyEdit later compares them with the file to find
    // others' changes.
    std::optional<DepartmentRow> row = e ? std::nullopt
                                         : m_rules.byKey(m_list.currentValue(QStringLiteral("bmnm")).toLongLong(), &e, &m_read);
    // The key names the department the list shows only while it holds the number shown.
    if (row && row->number.compare(m_list.currentValue(QStringLiteral("Number")).toString(), Qt::CaseInsensitive) != 0)
        row.reset();
    if (e || !row) {
        showError(e ? e : DbError::rowGone());
        return false;
    }
    m_loaded = *row;
    m_number->setText(row->number);
    if (m_name)
        m_name->setEditText(row->department);
    else
        m_nameText->setText(row->department);
    m_memo->setPlainText(row->memo);
    // Only the change dialog watches edits, so that saveTyped can tell which boxes the user
    // touched.
    if (m_mode == Mode::Edit)
        watchEdits();
    return true;
}

QWidget *DepartDialog::fieldWidget(int field) const
{
    // Only Name maps to the name box; every other field, Memo included, points at the number box.
    // In the delete dialog m_name is null.
    return field == Departments::Name ? static_cast<QWidget *>(m_name) : static_cast<QWidget *>(m_number);
}

void DepartDialog::cmdOK_Click()
{
    if (m_mode == Mode::Delete)
        deleteLoaded();
    else
        saveTyped();
}

void DepartDialog::saveTyped()
{
    // A box the user left alone keeps what is stored: a name longer than its box shows empty.
    Given given;
    // Example: in a change where only the memo was edited, given holds only Memo. The number then
    // stays m_loaded.number, and applyEdit leaves Number and Department as stored.
    for (const auto &[box, field] : {std::pair<const QWidget *, Departments::Field>{m_number, Departments::Number},
                                     {m_name, Departments::Name},
                                     {m_memo, Departments::Memo}}) {
        if (m_mode == Mode::Add || touched(box))
            given.insert(field);
    }
    const QString number = given.contains(Departments::Number) ? m_number->text() : m_loaded.number;
    // The name is always taken from the box; checkEdit and applyEdit ignore it when Name is not in
    // given.
    const QString name = m_name->currentText();
    // The checks run inside the save's writing transaction, against the table as it is then.
    if (m_mode == Mode::Add) {
        DbError e;
        Check refusal;
        m_rules.add(number, name, m_memo->toPlainText(), &e, &refusal);
        // Returning without accept keeps the dialog open with what the user typed.
        if (stopsSave(e, refusal))
            return;
    } else {
        Departments::EditResult r;
        // The lambda gives saveChange the departments outcome and the conflicts; r keeps the whole
        // result for the refusal and users tests below.
        const bool saved = saveChange(m_read, [&](const RowSnapshot &read, QList<FieldConflict> *conflicts) {
            r = m_rules.applyEdit(read, m_loaded, number, name, m_memo->toPlainText(), given);
            *conflicts = r.conflicts;
            return r.departments; // rolled back; the dialog stays open
        });
        if (!saved)
            return;
        if (r.refusal) {
            refuse(*r.refusal);
            return;
        }
        if (r.users)
            showError(r.users); // the departments stay changed; the users keep their former text
    }
    // The predicate matches the row that now holds the saved number, compared without case.
    m_list.reread([&](int row) {
        return m_list.value(row, QStringLiteral("Number")).toString().compare(number, Qt::CaseInsensitive) == 0;
    });
    accept();
}

void DepartDialog::deleteLoaded()
{
    DbError e;
    // A refusal or an error found before asking closes the dialog with nothing deleted.
    const Check refusal = m_rules.checkDelete(m_loaded, &e);
    if (e || refusal) {
        if (e)
            showError(e);
        else
            msg::warning(this, refusal->message);
        accept();
        return;
    }
    // A 2-character number is level 1, so its sub-departments go with it; that is why it gets the
    // stronger warning.
    const bool levelOne = m_loaded.number.size() == 2;
    const bool yes = msg::askWarning(this, levelOne ? QStringLiteral("该部门是一级部门，其下可能还存在二级部门，若继续将一同删除！")
                                               : QStringLiteral("确实要删除该部门吗？"));
    if (yes) {
        // The row index is taken before the delete, for the reread after a level-2 delete.
        const int row = m_list.currentRow();
        Check stays;
        // remove runs the checks again inside its transaction, so a refusal can still come here.
        if ((e = m_rules.remove(m_loaded, &stays)) || stays) {
            if (e)
                showError(e);
            else
                msg::warning(this, stays->message);
            accept();
            return;
        }
        const QString removed = m_loaded.number;
        // After a level-1 delete, the predicate matches the rows whose number sorts after the
        // removed one.
        if (levelOne)
            m_list.reread(
                [&](int r) {
                    return m_list.value(r, QStringLiteral("Number")).toString().compare(removed, Qt::CaseInsensitive) > 0;
                },
                m_list.rowCount() + 1000000);
        else
            m_list.reread({}, row);
    }
    accept();
}

} // namespace qorva::ledger

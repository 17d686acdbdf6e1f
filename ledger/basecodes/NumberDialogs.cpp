/*
 * Runs the add, change and delete dialogs of the category numbers over FormBianHao's list. load
 * copies the selected row into the boxes and keeps it both as m_stored and as the RowSnapshot
 * m_read. cmdOK_Click hands the values to CategoryNumbers, whose checks run in the save's own
 * transaction, then rereads the list and selects the number saved.
 */
#include "basecodes/NumberDialogs.h"

#include "gui/MessageBox.h"
#include "basecodes/FieldLimits.h"
#include "basecodes/FormBianHao.h"
#include "shared/Session.h"

#include <QLineEdit>

namespace qorva::ledger {

NumberDialog::NumberDialog(FormBianHao &list, Mode mode, const QString &form)
    : BaseCodeDialog(list, mode, form, QStringLiteral("编号代码")), m_rules(list.session().equipment())
{
    m_number = addLine(QStringLiteral("类别编号"), QStringLiteral("txtCode"), limits::kCategoryNumber);
    m_name = addLine(QStringLiteral("类别名称"), QStringLiteral("txtExplain"), limits::kCategoryName);
    if (mode == Mode::Delete) {
        m_number->setEnabled(false);
        m_name->setEnabled(false);
    }
}

bool NumberDialog::load()
{
    if (m_mode == Mode::Add)
        return true;
    // Change and delete need a selected row; with none selected, load reports failure.
    if (m_list.currentRow() < 0)
        return false;
    m_rowid = m_list.currentValue(QStringLiteral("rid")).toLongLong();
    m_loadedNumber = m_list.currentValue(QStringLiteral("nbbh")).toString();
    const QString name = m_list.currentValue(QStringLiteral("nbmc")).toString();
    // The snapshot is built from the list's values, not read anew from the table.
    m_read = CategoryNumbers::snapshot(CategoryRow{m_rowid, m_loadedNumber, name});
    m_number->setText(m_loadedNumber);
    m_name->setText(name);
    m_stored = CategoryRow{m_rowid, m_loadedNumber, name};
    // Only the change dialog watches edits, because touched() decides which of its fields are
    // given.
    if (m_mode == Mode::Edit)
        watchEdits();
    return true;
}

// Every refusal of a category number is about the number.
QWidget *NumberDialog::fieldWidget(int) const { return m_number; }

void NumberDialog::cmdOK_Click()
{
    if (m_mode == Mode::Delete) {
        if (msg::askWarning(this, QStringLiteral("确实要删除该类别编号吗？"))) {
            const int row = m_list.currentRow();
            Check refusal;
            if (DbError e = m_rules.remove(m_rowid, m_loadedNumber, &refusal)) {
                showError(e);
                return;
            }
            // A refusal closes the dialog without rereading the list.
            if (refusal) {
                msg::warning(this, refusal->message);
                accept();
                return;
            }
            m_list.reread({}, row);
        }
        accept();
        return;
    }
    // A box the user left alone keeps what is stored: a text too long for its box shows empty.
    Given given;
    // An add gives both fields; a change gives only the boxes the user touched.
    if (m_mode == Mode::Add || touched(m_number))
        given.insert(CategoryNumbers::Number);
    if (m_mode == Mode::Add || touched(m_name))
        given.insert(CategoryNumbers::Name);
    // An untouched number is taken as stored, so the reread below can still find the row under its
    // saved number.
    const QString number = given.contains(CategoryNumbers::Number) ? m_number->text() : m_stored.number;
    // The checks run inside the save's writing transaction, against the table as it is then.
    Check refusal;
    if (m_mode == Mode::Add) {
        if (stopsSave(m_rules.add(number, m_name->text(), &refusal), refusal))
            return;
    } else if (!saveChange(m_read, [&](const RowSnapshot &read, QList<FieldConflict> *conflicts) {
                   return m_rules.update(read, m_stored, number, m_name->text(), given, conflicts, &refusal);
               })
               || stopsSave({}, refusal)) {
        return;
    }
    // Selects the row whose number matches the one saved, ignoring letter case.
    m_list.reread([&](int row) {
        return m_list.value(row, QStringLiteral("nbbh")).toString().compare(number, Qt::CaseInsensitive) == 0;
    });
    accept();
}

} // namespace qorva::ledger

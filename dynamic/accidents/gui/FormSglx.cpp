/*
 * Shows one type list in a read-only, single-selection grid and opens FormSglxEdit in add, edit or
 * delete mode for the three buttons. After a dialog, requery reads the list again into m_entries
 * and rebuilds the model row by row in the same order, so grid row i always stands for
 * m_entries[i]. It then makes current the entry named by the dialog's resultEntry. Edit and delete
 * stay disabled while the list is empty, and their state is derived again each time the window
 * becomes active.
 */
#include "accidents/gui/FormSglx.h"

#include "accidents/gui/FormSglxEdit.h"
#include "gui/MessageBox.h"
#include "gui/Modal.h"
#include "repairs/gui/Placement.h"
#include "shell/Submain.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

using namespace qorva;

namespace tarvel {

FormSglx::FormSglx(const TypeListMember &member, QWidget *owner) : QDialog(owner), m_member(member)
{
    setObjectName(member.form);
    setWindowTitle(member.caption());
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    placeOnMainWindowWhenShown(this, 1200);

    m_model = new QStandardItemModel(0, 2, this);
    m_model->setHorizontalHeaderLabels({member.nameLabel, QStringLiteral("备注")});
    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("DataGrid1"));
    m_grid->setModel(m_model);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->horizontalHeader()->setStretchLastSection(true);
    m_grid->setColumnWidth(0, 200);
    m_grid->verticalHeader()->setVisible(false);
    m_grid->verticalHeader()->setDefaultSectionSize(22);

    auto *add = new QPushButton(QStringLiteral("添  加"), this);
    add->setObjectName(QStringLiteral("cmdAddNew"));
    m_edit = new QPushButton(QStringLiteral("修  改"), this);
    m_edit->setObjectName(QStringLiteral("cmdEdit"));
    m_delete = new QPushButton(QStringLiteral("删  除"), this);
    m_delete->setObjectName(QStringLiteral("cmdDelete"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton *b : {add, m_edit, m_delete}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    buttons->addStretch();
    connect(add, &QPushButton::clicked, this, &FormSglx::addEntry);
    connect(m_edit, &QPushButton::clicked, this, &FormSglx::editEntry);
    connect(m_delete, &QPushButton::clicked, this, &FormSglx::deleteEntry);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_grid, 1);
    layout->addLayout(buttons);
    resize(460, 360);

    // A null name makes the first entry current on opening.
    requery(QString());
}

const TypeEntry *FormSglx::currentEntry() const
{
    const int row = m_grid->currentIndex().row();
    // Any row outside m_entries, such as -1 when the grid has no current index, gives nullptr.
    return row >= 0 && row < m_entries.size() ? &m_entries.at(row) : nullptr;
}

void FormSglx::requery(const QString &name)
{
    DbError err;
    // On a read error the warning is shown and the grid is still rebuilt from the list returned.
    m_entries = readTypeEntries(shared_connection(), m_member.lxqf, &err);
    if (err)
        msg::warning(this, err.text);
    m_model->setRowCount(0);
    // Defaults to the last row, or -1 for an empty list so nothing is selected; e.g. three entries
    // and no matching name give row 2.
    int current = int(m_entries.size()) - 1;
    for (int i = 0; i < m_entries.size(); ++i) {
        const TypeEntry &e = m_entries.at(i);
        m_model->appendRow({new QStandardItem(e.name), new QStandardItem(e.memo)});
        // Matching ignores letter case because names in a list differ only beyond case; should two
        // match anyway, the later one wins.
        if (!name.isNull() && e.name.compare(name, Qt::CaseInsensitive) == 0)
            current = i;
    }
    // Only a null name picks the first row; a non-null name that matches nothing keeps the last
    // row.
    if (name.isNull() && !m_entries.isEmpty())
        current = 0;
    if (current >= 0)
        m_grid->setCurrentIndex(m_model->index(current, 0));
    setButtons();
}

void FormSglx::setButtons()
{
    m_edit->setEnabled(!m_entries.isEmpty());
    m_delete->setEnabled(!m_entries.isEmpty());
}

void FormSglx::addEntry()
{
    // An add starts from an empty entry and no following name; when accepted, the new entry's name
    // becomes current.
    qorva::gui::Modal dialog(new FormSglxEdit(m_member, FormSglxEdit::Mode::Add, {}, {}, this));
    if (dialog->exec() == QDialog::Accepted)
        requery(dialog->resultEntry());
}

void FormSglx::editEntry()
{
    const TypeEntry *e = currentEntry();
    if (!e)
        return;
    qorva::gui::Modal dialog(new FormSglxEdit(m_member, FormSglxEdit::Mode::Edit, *e, {}, this));
    // A dialog closed because the entry was gone is rejected but still triggers a requery, so the
    // grid shows what is stored now; resultEntry then names the entry as it was read.
    if (dialog->exec() == QDialog::Accepted || (dialog && dialog->rowGone()))
        requery(dialog->resultEntry());
}

void FormSglx::deleteEntry()
{
    const TypeEntry *e = currentEntry();
    if (!e)
        return;
    // E.g. deleting row 1 of three makes row 2's name current next; deleting the only row leaves a
    // null name, and requerying an empty list selects nothing.
    const int row = m_grid->currentIndex().row();
    // The entry that follows takes the current row; after the last, the one before it.
    const QString following = row + 1 < m_entries.size() ? m_entries.at(row + 1).name
                              : row > 0                  ? m_entries.at(row - 1).name
                                                         : QString();
    qorva::gui::Modal dialog(new FormSglxEdit(m_member, FormSglxEdit::Mode::Delete, *e, following, this));
    if (dialog->exec() == QDialog::Accepted || (dialog && dialog->rowGone()))
        requery(dialog->resultEntry());
    // Checked after any requery, so it fires only when the list read back is empty, whether after
    // this delete or after finding the entry gone.
    if (dialog && m_entries.isEmpty()) {
        setButtons();
        msg::warning(this, m_member.allDeleted());
    }
}

bool FormSglx::event(QEvent *e)
{
    // Each activation derives the edit and delete buttons again from the entries currently held.
    if (e->type() == QEvent::WindowActivate)
        setButtons();
    return QDialog::event(e);
}

} // namespace tarvel

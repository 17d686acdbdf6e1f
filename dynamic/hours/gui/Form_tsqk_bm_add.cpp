/*
 * Lists the departments the owner's month can still take as tickable items and, on 确  定, adds a
 * row for each ticked one through addHoursDepartments. m_choices is read once, at construction,
 * and List1 holds one item per choice in the same order, so item i always stands for m_choices[i].
 * After a successful write the owner re-reads its department rows and the dialog accepts. A failed
 * write leaves the dialog open, unless the row is gone and the owner no longer shows the month.
 */
#include "hours/gui/Form_tsqk_bm_add.h"

#include "gui/BusyCursor.h"
#include "gui/MessageBox.h"
#include "hours/core/HoursEdits.h"
#include "hours/gui/Form_tsqk.h"
#include "plans/gui/WindowParts.h"
#include "shared/FixedDialog.h"
#include "shell/Submain.h"

#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

using namespace qorva;

namespace tarvel {

Form_tsqk_bm_add::Form_tsqk_bm_add(Form_tsqk *owner) : QDialog(owner), m_owner(owner)
{
    const BusyCursor busy; // until the list is filled
    setObjectName(QStringLiteral("Form_tsqk_bm_add"));
    setWindowTitle(QStringLiteral("添加部门"));
    List1 = new QListWidget(this);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setMinimumSize(280, 300);
    List1->setUniformItemSizes(true);
    QPushButton *ok = namedButton(this, "Command1", "确  定");
    QPushButton *cancel = namedButton(this, "Command2", "取  消");
    auto *v = new QVBoxLayout(this);
    v->addWidget(List1, 1);
    v->addLayout(buttonRow({ok, cancel}));
    connect(ok, &QPushButton::clicked, this, &Form_tsqk_bm_add::Command1_Click);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    makeFixedDialog(this);

    DbError err;
    m_choices = departmentsToAdd(shared_connection(), owner->il_id, &err);
    if (err)
        msg::warning(this, err.text, msg::kTitleOperation);
    // Items are appended in m_choices order, so Command1_Click can map a ticked row index straight
    // back to its choice.
    for (const DepartmentChoice &d : std::as_const(m_choices)) {
        auto *item = new QListWidgetItem(QStringLiteral("%1、%2").arg(d.bmnm).arg(d.depart), List1);
        item->setData(Qt::UserRole, d.bmnm);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
}

void Form_tsqk_bm_add::Command1_Click()
{
    QList<DepartmentChoice> ticked;
    // Walks the items by index and takes the choice at the same index.
    for (int i = 0; i < List1->count(); ++i) {
        if (List1->item(i)->checkState() == Qt::Checked)
            ticked.append(m_choices.at(i));
    }
    // Nothing ticked: the dialog accepts without writing and without asking the owner to refresh.
    if (ticked.isEmpty()) {
        accept();
        return;
    }
    DbError err;
    {
        const BusyCursor busy;
        // The write sits in its own block so the busy cursor is gone before any warning box
        // appears.
        err = addHoursDepartments(shared_connection(), m_owner->il_id, m_owner->il_dates, ticked);
    }
    if (err) {
        msg::warning(this, err.text, msg::kTitleOperation);
        // A month no longer the one listed: the month window shows the newest, this dialog closes.
        if (err.isRowGone() && !m_owner->monthStillShown())
            reject();
        return;
    }
    // The refresh positions on the last ticked entry in list order: ticking items 2 and 5 passes
    // item 5's department.
    m_owner->refresh_bm(ticked.last().depart);
    accept();
}

} // namespace tarvel

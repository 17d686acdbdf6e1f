/*
 * Builds the parts that the plan dialogs and print windows share. One is the centred 确  定 / 取  消
 * row, where only 取  消 is wired (it rejects the dialog) and the caller connects the returned 确  定
 * itself. The other is the department row, with choices that are filled once the list has been
 * read.
 */
#include "plans/gui/DialogParts.h"

#include "gui/MessageBox.h"
#include "reports/core/NoticeQueries.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>

namespace tarvel {

QPushButton *addOkCancel(QDialog *dialog, QBoxLayout *layout)
{
    auto *buttons = new QHBoxLayout;
    auto *ok = new QPushButton(QStringLiteral("确  定"), dialog);
    ok->setObjectName(QStringLiteral("Command1"));
    auto *cancel = new QPushButton(QStringLiteral("取  消"), dialog);
    cancel->setObjectName(QStringLiteral("Command2"));
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addStretch();
    layout->addLayout(buttons);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    return ok;
}

QComboBox *addDepartmentRow(QWidget *parent, QBoxLayout *layout)
{
    auto *department = new QHBoxLayout;
    department->addWidget(new QLabel(QStringLiteral("部门："), parent));
    auto *combo = new QComboBox(parent);
    combo->setObjectName(QStringLiteral("Combo1"));
    combo->setMinimumWidth(200);
    department->addWidget(combo, 1);
    layout->addLayout(department);
    return combo;
}

void addDepartmentChoices(QWidget *window, QComboBox *combo, const QStringList &departments, const qorva::DbError &err)
{
    // After a failed reading the combo is left as it was, with no choices added.
    if (err) {
        qorva::msg::warning(window, err.text);
        return;
    }
    if (departments.isEmpty())
        return;
    // The all-departments entry goes first, so index 0 selects it.
    combo->addItem(kAllDepartments);
    combo->addItems(departments);
    combo->setCurrentIndex(0);
}

} // namespace tarvel

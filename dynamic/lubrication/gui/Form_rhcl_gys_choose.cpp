/*
 * Lists the distinct non-empty suppliers already used in rh_cldy, sorted, and writes the one
 * chosen into the owning Form_rhcl through setSupplier().
 */
#include "lubrication/gui/Form_rhcl_gys_choose.h"

#include "lubrication/gui/Form_rhcl.h"
#include "plans/gui/DialogParts.h"
#include "shell/Submain.h"

#include "core/Database.h"
#include "gui/MessageBox.h"

#include <QListWidget>
#include <QPushButton>
#include <QSqlQuery>
#include <QVBoxLayout>

using namespace qorva;

namespace tarvel {

Form_rhcl_gys_choose::Form_rhcl_gys_choose(Form_rhcl *owner) : QDialog(owner, kFixedDialog), m_owner(owner)
{
    setObjectName(QStringLiteral("Form_rhcl_gys_choose"));
    setWindowTitle(QStringLiteral("材料供应商"));
    List1 = new QListWidget(this);
    List1->setObjectName(QStringLiteral("List1"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(List1);
    QPushButton *ok = addOkCancel(this, layout);
    connect(ok, &QPushButton::clicked, this, &Form_rhcl_gys_choose::Command1_Click);
    connect(List1, &QListWidget::itemDoubleClicked, this, &Form_rhcl_gys_choose::Command1_Click);
    setFixedSize(320, 360);

    DbError err;
    // gys<>'' also drops Null suppliers, since a comparison with Null is never true.
    QSqlQuery q = sql::run(shared_connection(), QStringLiteral("SELECT DISTINCT gys FROM rh_cldy WHERE gys<>'' ORDER BY gys"), {},
                           &err);
    while (q.next())
        List1->addItem(q.value(0).toString());
    if (err)
        msg::warning(this, err.text, msg::kTitleOperation);
}

void Form_rhcl_gys_choose::Command1_Click()
{
    // With suppliers listed but none selected, the supplier entry is cleared. With an empty list
    // it is left as it is. Either way the dialog closes.
    if (List1->count() > 0) {
        const QList<QListWidgetItem *> chosen = List1->selectedItems();
        m_owner->setSupplier(chosen.isEmpty() ? QString() : chosen.first()->text());
    }
    accept();
}

} // namespace tarvel

/*
 * Builds the department chooser from the owner's rs_bm, with kAllDepartments first and selected; 确
 * 定 writes the chosen text straight into the owner's is_bm before accepting.
 */
#include "intactness/gui/Form_whtz_print_bm.h"

#include "intactness/gui/Form_whtz_print.h"
#include "plans/gui/DialogParts.h"
#include "reports/core/NoticeQueries.h"

#include <QComboBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace tarvel {

Form_whtz_print_bm::Form_whtz_print_bm(Form_whtz_print *owner) : QDialog(owner, kFixedDialog), m_owner(owner)
{
    setObjectName(QStringLiteral("Form_whtz_print_bm"));
    setWindowTitle(QStringLiteral("部门选择"));
    auto *layout = new QVBoxLayout(this);
    Combo1 = new QComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setMinimumWidth(220);
    Combo1->addItem(kAllDepartments);
    // The owner must have filled rs_bm before this constructor runs.
    Combo1->addItems(owner->rs_bm);
    Combo1->setCurrentIndex(0);
    layout->addWidget(Combo1);
    QPushButton *ok = addOkCancel(this, layout);
    connect(ok, &QPushButton::clicked, this, &Form_whtz_print_bm::Command1_Click);
}

void Form_whtz_print_bm::Command1_Click()
{
    // is_bm is written only on this path, so any other way of closing leaves the owner's value as
    // it was.
    m_owner->is_bm = Combo1->currentText();
    accept();
}

} // namespace tarvel

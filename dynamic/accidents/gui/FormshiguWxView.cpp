/*
 * Builds a read-only dialog for one record: a group of four machine boxes, then the plan rows,
 * then a close button. The machine is read by the record's sbnm, then the plan in force by the
 * record's nm and jhnm. The plan part starts with the yearly captions and switches to the monthly
 * ones only when the plan read is monthly. A failed read leaves its boxes empty, and a warning is
 * shown once the dialog is filled.
 */
#include "accidents/gui/FormshiguWxView.h"

#include "accidents/core/RecordPlans.h"
#include "gui/MessageBox.h"
#include "repairs/core/MachineFacts.h"
#include "repairs/core/Messages.h"
#include "repairs/gui/Placement.h"
#include "shell/Submain.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace qorva;

namespace tarvel {

FormshiguWxView::FormshiguWxView(const RecordKind &kind, const RecordRow &record, QWidget *owner) : QDialog(owner)
{
    setObjectName(kind.viewForm);
    setWindowTitle(QStringLiteral("查看设备维修计划"));
    // With the fixed-size hint and the layout's fixed size constraint below, the dialog cannot be
    // resized.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    centreOnScreenWhenShown(this);

    // Every box is read-only and at least 150 pixels wide, and takes the object name it is given.
    auto box = [this](const QString &name, QWidget *parent) {
        auto *e = new QLineEdit(parent);
        e->setObjectName(name);
        e->setReadOnly(true);
        e->setMinimumWidth(150);
        return e;
    };
    auto *machine = new QGroupBox(QStringLiteral("设备信息"), this);
    auto *mg = new QGridLayout(machine);
    QLineEdit *machineBoxes[4];
    const char *machineLabels[] = {"设备编号", "设备名称", "型    号", "使用部门"};
    for (int i = 0; i < 4; ++i) {
        machineBoxes[i] = box(QStringLiteral("Text1(%1)").arg(i), machine);
        // The four pairs fill a two-by-two grid: row i / 2, label in column (i % 2) * 2 and box
        // just right of it; for i = 3 that is row 1, label in column 2, box in column 3.
        mg->addWidget(new QLabel(QString::fromUtf8(machineLabels[i]), machine), i / 2, (i % 2) * 2);
        mg->addWidget(machineBoxes[i], i / 2, (i % 2) * 2 + 1);
    }

    auto *heading = new QLabel(QStringLiteral("年度维修计划："), this);
    heading->setObjectName(QStringLiteral("Label_bt"));
    heading->setStyleSheet(QStringLiteral("color: blue;"));
    auto *periodLabel = new QLabel(QStringLiteral("计划年度"), this);
    periodLabel->setObjectName(QStringLiteral("Label_nd"));
    QLineEdit *plan[3];
    for (int i = 0; i < 3; ++i) {
        plan[i] = box(QStringLiteral("Text2(%1)").arg(i), this);
        // The plan boxes are disabled as well as read-only, like the repaired check box.
        plan[i]->setEnabled(false);
    }
    auto *repaired = new QCheckBox(QStringLiteral("已维修"), this);
    repaired->setObjectName(QStringLiteral("Check1"));
    repaired->setEnabled(false);
    auto *form = new QGridLayout;
    form->addWidget(heading, 0, 0, 1, 4);
    form->addWidget(periodLabel, 1, 0);
    form->addWidget(plan[0], 1, 1);
    form->addWidget(new QLabel(QStringLiteral("计划单编号"), this), 1, 2);
    form->addWidget(plan[1], 1, 3);
    form->addWidget(new QLabel(QStringLiteral("计划维修日期"), this), 2, 0);
    form->addWidget(plan[2], 2, 1);
    form->addWidget(repaired, 2, 3);

    auto *buttons = new QDialogButtonBox(this);
    QPushButton *closeButton = buttons->addButton(QStringLiteral("关  闭"), QDialogButtonBox::RejectRole);
    closeButton->setObjectName(QStringLiteral("cmdClose"));
    closeButton->setDefault(true);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(machine);
    layout->addLayout(form);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    const QSqlDatabase db = shared_connection();
    DbError err;
    // When no machine is found for sbnm, the four boxes stay empty.
    if (const std::optional<MachineFacts> m = readMachine(db, record.sbnm, &err)) {
        const QString values[] = {m->no, m->name, m->model, m->depart};
        for (int i = 0; i < 4; ++i)
            machineBoxes[i]->setText(values[i]);
    }
    PlanInForce p;
    // The plan is read only after a good machine read, so a machine error is never overwritten by
    // a later one.
    if (!err)
        p = readPlanInForce(db, record.nm, record.jhnm, &err);
    // Without a plan in force, the yearly captions and empty boxes stay.
    if (p.found) {
        if (p.monthly) {
            heading->setText(QStringLiteral("月度维修计划："));
            periodLabel->setText(QStringLiteral("计划年月"));
        }
        plan[0]->setText(p.jhnd);
        plan[1]->setText(p.jhdbh);
        plan[2]->setText(p.jhrq);
        repaired->setChecked(p.ifwx);
    }
    // The warning comes after the form is filled, so the user sees it over whatever could be read.
    if (err)
        msg::warning(this, unknownErrorText(err));
}

} // namespace tarvel

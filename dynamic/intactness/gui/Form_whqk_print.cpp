/*
 * Lets the user pick a class and a department for printing one month's intactness report. The
 * month key is taken from the owner when it is a PlanNumberHolder. Each click on a class option
 * reads that class's departments for the month again. Printing needs a department entry, sets the
 * caller tag and then opens the preview window.
 */
#include "intactness/gui/Form_whqk_print.h"

#include "intactness/core/MonthStatus.h"
#include "plans/gui/DialogParts.h"
#include "plans/gui/WindowParts.h"
#include "reports/ReportPrinter.h"
#include "shell/Submain.h"
#include "shell/WindowCatalog.h"

#include "gui/Printing.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace qorva;

namespace tarvel {

Form_whqk_print::Form_whqk_print(QWidget *owner) : QDialog(owner, kFixedDialog)
{
    setObjectName(QStringLiteral("Form_whqk_print"));
    setWindowTitle(QStringLiteral("设备完好情况打印"));
    // dynamic_cast gives null for any other owner, and then il_id is not set here.
    if (const auto *month = dynamic_cast<const PlanNumberHolder *>(owner))
        il_id = month->il_id;
    auto *layout = new QVBoxLayout(this);
    QGroupBox *frame = namedFrame(this, "Frame1", QStringLiteral("类别"));
    auto *options = new QHBoxLayout(frame);
    Option1 = new QRadioButton(QStringLiteral("完好设备"), frame);
    Option1->setObjectName(QStringLiteral("Option1"));
    Option2 = new QRadioButton(QStringLiteral("不完好设备"), frame);
    Option2->setObjectName(QStringLiteral("Option2"));
    options->addWidget(Option1);
    options->addWidget(Option2);
    // Checked before fillDepartments runs at the end of the constructor, so the first list holds
    // the departments of the machines that are not intact.
    Option2->setChecked(true);
    layout->addWidget(frame);
    Combo1 = addDepartmentRow(this, layout);
    QPushButton *print = namedButton(this, "Command1", "打  印");
    QPushButton *setup = namedButton(this, "Command_printset", "打印机设置");
    auto *buttons = buttonRow({print, setup});
    layout->addLayout(buttons);
    for (QRadioButton *o : {Option1, Option2})
        connect(o, &QRadioButton::clicked, this, &Form_whqk_print::fillDepartments);
    connect(print, &QPushButton::clicked, this, &Form_whqk_print::Command1_Click);
    connect(setup, &QPushButton::clicked, this, &Form_whqk_print::Command_printset_Click);
    fillDepartments();
    // The window keeps its layout's size, but is never narrower than 320 pixels.
    setFixedSize(sizeHint().expandedTo(QSize(320, 0)));
}

void Form_whqk_print::fillDepartments()
{
    // Cleared before each read, so a class switch never mixes the departments of both classes.
    Combo1->clear();
    DbError err;
    // The class goes to the query as "是" for Option1 and "否" otherwise; any read error is handed
    // on to addDepartmentChoices with the list.
    const QStringList departments = printDepartments(shared_connection(), il_id,
                                                     Option1->isChecked() ? QStringLiteral("是") : QStringLiteral("否"), &err);
    addDepartmentChoices(this, Combo1, departments, err);
}

void Form_whqk_print::Command1_Click()
{
    if (Combo1->currentText().isEmpty())
        return; // no machine of the class in the month
    // The tag is set before showWindow, so it is already in place when the preview window opens.
    caller_tag() = QStringLiteral("form_whqk_print");
    showWindow(QStringLiteral("Form_print_preview"), this);
}

void Form_whqk_print::Command_printset_Click()
{
    printing::printerSetup(reportPrinter(), this, QStringLiteral("打印机设置"));
}

} // namespace tarvel

/*
 * Offers the choice between the two figures for the ticked machines, with planned hours preset. On
 * confirm it stores the choice as the caller tag, jh or zd, and opens Form_tsdy_define, whose
 * prepare reads that tag to pick its box.
 */
#include "hours/gui/Form_tsdy_define_choose.h"

#include "hours/gui/Form_tsdy_define.h"
#include "plans/gui/WindowParts.h"
#include "shell/Submain.h"

#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

namespace tarvel {

Form_tsdy_define_choose::Form_tsdy_define_choose(const QSqlDatabase &db, QWidget *owner)
    : DefineChooseDialog(db, owner, QStringLiteral("Form_tsdy_define_choose"), QStringLiteral("多台设备台时定义选择"))
{
    QGroupBox *frame = namedFrame(this, "Frame1", QStringLiteral("设备运行台时"));
    frame->setMinimumWidth(240); // the caption fits the title bar
    auto *options = new QVBoxLayout(frame);
    Option1 = new QRadioButton(QStringLiteral("计划工作台时"), frame);
    Option1->setObjectName(QStringLiteral("Option1"));
    Option1->setChecked(true);
    Option2 = new QRadioButton(QStringLiteral("制度工作台时"), frame);
    Option2->setObjectName(QStringLiteral("Option2"));
    options->addWidget(Option1);
    options->addWidget(Option2);
    body()->addWidget(frame);
    finishLayout();
}

void Form_tsdy_define_choose::Command1_Click()
{
    // The tag must be set before openEditor, because the editor chooses its box from it. Option2
    // needs no test of its own: the two radio buttons share a frame and one starts checked.
    caller_tag() = Option1->isChecked() ? QStringLiteral("jh") : QStringLiteral("zd");
    openEditor<Form_tsdy_define>();
}

} // namespace tarvel

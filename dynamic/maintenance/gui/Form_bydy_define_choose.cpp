/*
 * Offers the five schedule fields as radio buttons. The confirm handler puts the checked caption
 * into the caller tag and opens Form_bydy_define1, which reads that tag to pick the field it
 * edits.
 */
#include "maintenance/gui/Form_bydy_define_choose.h"

#include "maintenance/gui/Form_bydy_define1.h"
#include "shell/Submain.h"

#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

namespace tarvel {

Form_bydy_define_choose::Form_bydy_define_choose(const QSqlDatabase &db, QWidget *owner)
    : DefineChooseDialog(db, owner, QStringLiteral("Form_bydy_define_choose"), QStringLiteral("多台设备保养定义选择"))
{
    auto *frame = new QGroupBox(QStringLiteral("设备保养明细"), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    frame->setMinimumWidth(240); // the caption fits the title bar
    auto *fv = new QVBoxLayout(frame);
    // The captions become the caller tag, so they must match the tags Form_bydy_define1 maps to
    // schedule fields.
    const char *const captions[] = {"保养周期", "最后保养日期", "计划保养费用", "计划停机天数", "计划保养工时"};
    for (int i = 0; i < 5; ++i) {
        m_options[i] = new QRadioButton(QString::fromUtf8(captions[i]), frame);
        m_options[i]->setObjectName(QStringLiteral("Option_mx%1").arg(i + 1));
        fv->addWidget(m_options[i]);
    }
    // The buttons share one frame and exclude each other, and the first starts checked, so
    // Command1_Click always finds a checked option and sets the tag.
    m_options[0]->setChecked(true);
    body()->addWidget(frame);
    finishLayout();
}

void Form_bydy_define_choose::Command1_Click()
{
    for (QRadioButton *o : m_options) {
        if (o->isChecked())
            caller_tag() = o->text();
    }
    openEditor<Form_bydy_define1>();
}

} // namespace tarvel

#include "maintenance/gui/Form_bydy_define_choose.h"

#include "maintenance/gui/Form_bydy_define1.h"
#include "shared/FixedDialog.h"
#include "shell/Submain.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace tarvel {

Form_bydy_define_choose::Form_bydy_define_choose(const QSqlDatabase &db, QWidget *owner) : QDialog(owner), m_db(db)
{
    setObjectName(QStringLiteral("Form_bydy_define_choose"));
    setWindowTitle(QStringLiteral("多台设备保养定义选择"));
    auto *v = new QVBoxLayout(this);
    auto *label = new QLabel(QStringLiteral("请选择多台设备定义内容："), this);
    label->setObjectName(QStringLiteral("Label1"));
    label->setStyleSheet(QStringLiteral("color: red;"));
    v->addWidget(label);
    auto *frame = new QGroupBox(QStringLiteral("设备保养明细"), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    frame->setMinimumWidth(240); // the caption fits the title bar
    auto *fv = new QVBoxLayout(frame);
    const char *const captions[] = {"保养周期", "最后保养日期", "计划保养费用", "计划停机天数", "计划保养工时"};
    for (int i = 0; i < 5; ++i) {
        m_options[i] = new QRadioButton(QString::fromUtf8(captions[i]), frame);
        m_options[i]->setObjectName(QStringLiteral("Option_mx%1").arg(i + 1));
        fv->addWidget(m_options[i]);
    }
    m_options[0]->setChecked(true);
    v->addWidget(frame);
    auto *h = new QHBoxLayout;
    auto *ok = new QPushButton(QStringLiteral("确  定"), this);
    ok->setObjectName(QStringLiteral("Command1"));
    auto *cancel = new QPushButton(QStringLiteral("取  消"), this);
    cancel->setObjectName(QStringLiteral("Command2"));
    h->addStretch();
    h->addWidget(ok);
    h->addWidget(cancel);
    v->addLayout(h);
    connect(ok, &QPushButton::clicked, this, &Form_bydy_define_choose::Command1_Click);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    makeFixedDialog(this);
}

void Form_bydy_define_choose::Command1_Click()
{
    for (QRadioButton *o : m_options) {
        if (o->isChecked())
            caller_tag() = o->text();
    }
    accept();
    Form_bydy_define1 editor(m_db, parentWidget());
    editor.exec();
}

} // namespace tarvel

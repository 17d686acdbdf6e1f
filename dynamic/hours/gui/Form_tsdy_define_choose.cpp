#include "hours/gui/Form_tsdy_define_choose.h"

#include "hours/gui/Form_tsdy_define.h"
#include "plans/gui/WindowParts.h"
#include "shared/FixedDialog.h"
#include "shell/Submain.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace tarvel {

Form_tsdy_define_choose::Form_tsdy_define_choose(const QSqlDatabase &db, QWidget *owner) : QDialog(owner), m_db(db)
{
    setObjectName(QStringLiteral("Form_tsdy_define_choose"));
    setWindowTitle(QStringLiteral("多台设备台时定义选择"));
    auto *v = new QVBoxLayout(this);
    auto *label = new QLabel(QStringLiteral("请选择多台设备定义内容："), this);
    label->setObjectName(QStringLiteral("Label1"));
    label->setStyleSheet(QStringLiteral("color: red;"));
    v->addWidget(label);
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
    v->addWidget(frame);
    QPushButton *ok = namedButton(this, "Command1", "确  定");
    QPushButton *cancel = namedButton(this, "Command2", "取  消");
    v->addLayout(buttonRow({ok, cancel}));
    connect(ok, &QPushButton::clicked, this, &Form_tsdy_define_choose::Command1_Click);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    makeFixedDialog(this);
}

void Form_tsdy_define_choose::Command1_Click()
{
    caller_tag() = Option1->isChecked() ? QStringLiteral("jh") : QStringLiteral("zd");
    accept();
    Form_tsdy_define define(m_db, parentWidget());
    define.exec();
}

} // namespace tarvel

/*
 * Asks what the ticked machines are given together: the item list, or one of four not-intact
 * criteria. The criterion radios sit in Frame1, which is enabled only while Option_bz is ticked.
 * Command1_Click opens the item editor. Otherwise it sets the caller tag from the ticked criterion
 * and opens the criterion editor, which reads that tag in its prepare().
 */
#include "intactness/gui/Form_whdy_define_choose.h"

#include "intactness/gui/Form_whdy_define.h"
#include "intactness/gui/Form_whdy_define1.h"
#include "shell/Submain.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace tarvel {

Form_whdy_define_choose::Form_whdy_define_choose(const QSqlDatabase &db, QWidget *owner)
    : DefineChooseDialog(db, owner, QStringLiteral("Form_whdy_define_choose"), QStringLiteral("多台设备完好定义选择"))
{
    QVBoxLayout *v = body();

    auto *top = new QButtonGroup(this);
    Option_xm = new QRadioButton(QStringLiteral("完好项目定义"), this);
    Option_xm->setObjectName(QStringLiteral("Option_xm"));
    Option_bz = new QRadioButton(QStringLiteral("不完好标准定义"), this);
    Option_bz->setObjectName(QStringLiteral("Option_bz"));
    top->addButton(Option_xm);
    top->addButton(Option_bz);
    v->addWidget(Option_xm);
    v->addWidget(Option_bz);

    Frame1 = new QGroupBox(QStringLiteral("不完好标准"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setMinimumWidth(260);
    auto *g = new QGridLayout(Frame1);
    const char *const names[] = {"Option_zxs", "Option_fxs", "Option_zxs1", "Option_fs"};
    const char *const captions[] = {"主项不合格数", "辅项不合格数", "主项不合格数", "合格总分"};
    // This uses the same two-row layout as the criterion editor: zxs and fxs sit on row 0 after
    // "1、", zxs1 and fs on row 1 after "2、", in columns 1 and 2.
    for (int i = 0; i < 4; ++i) {
        m_criteria[i] = new QRadioButton(QString::fromUtf8(captions[i]), Frame1);
        m_criteria[i]->setObjectName(QString::fromLatin1(names[i]));
        g->addWidget(m_criteria[i], i / 2, 1 + i % 2);
    }
    auto *label2 = new QLabel(QStringLiteral("1、"), Frame1);
    label2->setObjectName(QStringLiteral("Label2"));
    auto *label3 = new QLabel(QStringLiteral("2、"), Frame1);
    label3->setObjectName(QStringLiteral("Label3"));
    g->addWidget(label2, 0, 0);
    g->addWidget(label3, 1, 0);
    v->addWidget(Frame1);

    // The defaults are the item list chosen, the first criterion ticked and the frame disabled.
    // The toggled connection then keeps the frame enabled exactly while Option_bz is ticked.
    Option_xm->setChecked(true);
    m_criteria[0]->setChecked(true);
    Frame1->setEnabled(false);
    connect(Option_bz, &QRadioButton::toggled, Frame1, &QWidget::setEnabled);
    finishLayout();
}

void Form_whdy_define_choose::Command1_Click()
{
    if (Option_xm->isChecked()) {
        openEditor<Form_whdy_define>();
        return;
    }
    // The tags line up with m_criteria by index. The radios share Frame1 as parent, so Qt makes
    // them exclusive and one stays ticked. The tag is set before the editor opens.
    static const char *const tags[] = {"zxs", "fxs", "zxs1", "fs"};
    for (int i = 0; i < 4; ++i) {
        if (m_criteria[i]->isChecked())
            caller_tag() = QString::fromLatin1(tags[i]);
    }
    openEditor<Form_whdy_define1>();
}

} // namespace tarvel

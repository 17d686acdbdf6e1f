/*
 * Shows one item of the machine window in its own dialog and stores the user's result for it
 * through that window. The constructor copies the heading texts and the current item into its
 * boxes, and keeps the item's key as read. Clicks on a verdict and typing in the score set flags,
 * so a box the user touched counts as changed even if it ends as shown. Command1_Click builds an
 * ItemResult and hands it to save_qk, then calls auto_calc only after a successful store.
 */
#include "intactness/gui/Form_whqk_define.h"

#include "intactness/core/MonthStatus.h"
#include "intactness/gui/Form_whqk_qk.h"
#include "plans/gui/DialogParts.h"
#include "plans/gui/WindowParts.h"

#include "gui/ByteLimitGuard.h"
#include "definitions/core/ItemEditor.h" // numberFits
#include "core/Numbers.h"
#include "gui/MessageBox.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace qorva;

namespace tarvel {

Form_whqk_define::Form_whqk_define(Form_whqk_qk *owner) : QDialog(owner, kFixedDialog), m_owner(owner)
{
    setObjectName(QStringLiteral("Form_whqk_define"));
    setWindowTitle(QStringLiteral("完好项目情况"));
    auto *layout = new QVBoxLayout(this);
    auto *grid = new QGridLayout;
    const HeadingLabels h = addMachineHeading(this, grid, 0);
    const QStringList heading = owner->headingTexts();
    int i = 0;
    // The labels take the owner's texts in this order: number, name, model, pattern, department;
    // value() gives an empty text for any missing entry.
    for (QLabel *l : {h.no, h.name, h.model, h.pattern, h.department})
        l->setText(heading.value(i++));
    const Form_whqk_qk::Item item = owner->currentItem();
    // The key is fixed at opening, so the store targets this item even if the owner's grid moves
    // to another row later.
    m_item = item.key();
    addCaptioned(this, grid, 3, 0, QStringLiteral("项目编号："), "Label_xmbh")->setText(item.xmbh);
    addCaptioned(this, grid, 3, 2, QStringLiteral("项目名称："), "Label_xmmc")->setText(item.xmmc);
    grid->addWidget(new QLabel(QStringLiteral("分数："), this), 4, 0, Qt::AlignRight);
    Text_fs = new QLineEdit(QString::number(item.fs), this);
    Text_fs->setObjectName(QStringLiteral("Text_fs"));
    grid->addWidget(Text_fs, 4, 1);
    layout->addLayout(grid);

    QGroupBox *frame = namedFrame(this, "Frame1", QStringLiteral("是否完好"));
    auto *options = new QHBoxLayout(frame);
    Option1 = new QRadioButton(QStringLiteral("完好"), frame);
    Option1->setObjectName(QStringLiteral("Option1"));
    Option2 = new QRadioButton(QStringLiteral("不完好"), frame);
    Option2->setObjectName(QStringLiteral("Option2"));
    options->addWidget(Option1);
    options->addWidget(Option2);
    options->addStretch();
    (item.wh == QStringLiteral("否") ? Option2 : Option1)->setChecked(true);
    // Recorded after the programmatic check, so Command1_Click can tell a verdict the user changed
    // from one left as shown.
    m_shownIntact = Option1->isChecked();
    for (QRadioButton *b : {Option1, Option2})
        connect(b, &QRadioButton::clicked, this, [this] { m_whPicked = true; });
    connect(Text_fs, &QLineEdit::textEdited, this, [this] { m_fsTyped = true; });
    layout->addWidget(frame);

    auto *remark = new QHBoxLayout;
    remark->addWidget(new QLabel(QStringLiteral("备注："), this));
    Text_bz = new QLineEdit(item.bz, this);
    Text_bz->setObjectName(QStringLiteral("Text_bz"));
    ByteLimitGuard::attach(Text_bz, 50, {QStringLiteral("输入内容长度不能超过50个字符！")})->accept(item.bz);
    remark->addWidget(Text_bz, 1);
    layout->addLayout(remark);

    QPushButton *ok = addOkCancel(this, layout);
    connect(ok, &QPushButton::clicked, this, &Form_whqk_define::Command1_Click);
    setMinimumWidth(520);
}

void Form_whqk_define::Command1_Click()
{
    const Form_whqk_qk::Item item = m_owner->currentItem();
    // a score left as shown is the one read, and is not checked again
    const bool scoreShown = !m_fsTyped && Text_fs->text() == QString::number(item.fs) && item.mainId == m_item.mainId;
    if (!scoreShown && !numberFits(Text_fs->text(), true)) {
        msg::warning(this, num::outOfRange(QStringLiteral("分数")));
        Text_fs->setFocus();
        return;
    }
    // A score left as shown passes on the stored value itself, including a Null one, rather than a
    // value parsed back from its text.
    const QVariant fs = scoreShown ? item.read.value(QStringLiteral("fs")) : QVariant(scoreFromText(Text_fs->text()));
    ItemResult r{Option1->isChecked() ? QStringLiteral("是") : QStringLiteral("否"), Text_bz->text(), fs};
    // a verdict left as shown (one not "否" shows as "完好") keeps what is stored
    r.whChosen = m_whPicked || Option1->isChecked() != m_shownIntact;
    bool gone = false;
    // save_qk gives false on any failure and sets gone only when the item's row no longer exists.
    if (!m_owner->save_qk(m_item, r, &gone)) {
        if (gone) {
            // told, and the machine window lists what the file holds: this item is shown only
            findChild<QPushButton *>(QStringLiteral("Command1"))->setEnabled(false);
            for (QWidget *w : std::initializer_list<QWidget *>{Option1, Option2, Text_fs, Text_bz})
                w->setEnabled(false);
        }
        return; // the error is shown; the window keeps what was typed
    }
    // The machine's verdict is computed again only from items that were actually stored; accept
    // then closes the window.
    m_owner->auto_calc();
    accept();
}

} // namespace tarvel

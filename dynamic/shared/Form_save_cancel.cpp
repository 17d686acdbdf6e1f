/*
 * Builds the save prompt, a question icon and text above three buttons made from one table of
 * object name, caption and handler, and routes the buttons to the opener. Both save buttons go
 * through save(), which acts only for a tag in knownTags() whose opener is found as a SaveTarget.
 * It closes the prompt through leave() and then calls that opener's saver. m_leaving is the state
 * that leave(), closeEvent() and reject() share: until a button sets it, every other way of
 * closing is refused.
 */
#include "shared/Form_save_cancel.h"

#include "openers/DefinitionWindow.h"
#include "openers/OpenerLookup.h"
#include "shared/FixedDialog.h"
#include "shell/Submain.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace tarvel {

// The caller tag is read once, here; save() later looks the opener up by this copy.
Form_save_cancel::Form_save_cancel(QWidget *owner) : QDialog(owner), m_tag(caller_tag())
{
    setObjectName(QStringLiteral("Form_save_cancel"));
    setWindowTitle(QStringLiteral("提示信息"));

    auto *layout = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    auto *image = new QLabel(this);
    image->setObjectName(QStringLiteral("Image1"));
    image->setPixmap(QApplication::style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(32, 32));
    image->setAlignment(Qt::AlignTop);
    top->addWidget(image);
    auto *text = new QLabel(
        QStringLiteral("请选择下列操作，是保存并返回修改状态、保存并新增下一条记录，还是取消当前操作？"), this);
    text->setObjectName(QStringLiteral("Label1"));
    text->setWordWrap(true);
    top->addWidget(text, 1);
    layout->addLayout(top);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    // The table order is the order on screen, after the stretch: save-and-add, save, cancel.
    const struct {
        const char *name;
        const char *caption;
        void (Form_save_cancel::*slot)();
    } defs[] = {{"Command2", "保存并新增(&N)", &Form_save_cancel::Command2_Click},
                {"Command1", "保  存(&S)", &Form_save_cancel::Command1_Click},
                {"Command3", "取  消(&C)", &Form_save_cancel::Command3_Click}};
    for (const auto &d : defs) {
        auto *b = new QPushButton(QString::fromUtf8(d.caption), this);
        b->setObjectName(QString::fromLatin1(d.name));
        // With auto-default off, Enter does not press whichever button has focus, so an Enter held
        // over from the definition row cannot answer the prompt.
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, d.slot);
        buttons->addWidget(b);
    }
    layout->addLayout(buttons);
    setWindowFlags(fixedDialogFlags(false));
    setFixedSize(397, 105); // 5955 by 1575 twips
}

const QStringList &Form_save_cancel::knownTags()
{
    static const QStringList tags{
        QStringLiteral("form_bydy"),   QStringLiteral("form_bydy_define"),   QStringLiteral("form_whdy"),
        QStringLiteral("form_whdy_define"), QStringLiteral("form_djdy"),     QStringLiteral("form_djdy_define"),
        QStringLiteral("form_ztjcdy"), QStringLiteral("form_ztjcdy_define"), QStringLiteral("form_rhcl"),
        QStringLiteral("form_rhdy"),   QStringLiteral("form_rhdy_define"),
    };
    return tags;
}

void Form_save_cancel::Command1_Click() { save(false); }

void Form_save_cancel::Command2_Click() { save(true); }

void Form_save_cancel::Command3_Click() { leave(); }

void Form_save_cancel::save(bool andAdd)
{
    // An unknown tag, or no opener found for it, returns with the prompt still open and nothing
    // saved.
    if (!knownTags().contains(m_tag))
        return;
    auto *target = findOpenerAs<SaveTarget>(parentWidget(), m_tag);
    if (!target)
        return;
    // The prompt goes first, so whatever the save shows stands over the opener alone.
    leave();
    if (andAdd)
        target->save_and_add();
    else
        target->save_add();
}

void Form_save_cancel::leave()
{
    // The flag must be set before done(), since closeEvent() and reject() turn every close away
    // while it is false. The result is Accepted for all three buttons, so it does not tell which
    // one was pressed.
    m_leaving = true;
    done(QDialog::Accepted);
}

void Form_save_cancel::closeEvent(QCloseEvent *e)
{
    // Ignoring the event keeps the title-bar close button and the system close key from dismissing
    // the prompt.
    if (m_leaving)
        e->accept();
    else
        e->ignore();
}

void Form_save_cancel::reject()
{
    // Escape reaches QDialog through reject(), so skipping the base call keeps the prompt open.
    if (m_leaving)
        QDialog::reject();
}

} // namespace tarvel

#include "plans/gui/Form_byss2_bz.h"

#include "gui/MessageBox.h"
#include "openers/OpenerLookup.h"
#include "plans/gui/DialogParts.h"
#include "openers/PlanWindows.h"
#include "plans/core/Remark.h"
#include "shell/Submain.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace qorva;

namespace tarvel {

namespace {

// The month of the opener: its il_id, when it has one.
PlanNumberHolder *monthOf(QWidget *opener) { return dynamic_cast<PlanNumberHolder *>(opener); }

} // namespace

Form_byss2_bz::Form_byss2_bz(QWidget *owner)
    : QDialog(owner, kFixedDialog),
      m_tag(caller_tag()), m_kind(careKindOfWindowTag(m_tag))
{
    setObjectName(QStringLiteral("Form_byss2_bz"));
    setWindowTitle(QStringLiteral("备注"));
    Text_bz = new QPlainTextEdit(this);
    Text_bz->setObjectName(QStringLiteral("Text_bz"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Text_bz);
    QPushButton *ok = addOkCancel(this, layout);
    connect(ok, &QPushButton::clicked, this, &Form_byss2_bz::Command1_Click);
    setFixedSize(360, 200);

    PlanNumberHolder *month = monthOf(opener());
    if (m_kind && month) {
        DbError err;
        Text_bz->setPlainText(readRemark(shared_connection(), *m_kind, month->il_id, &err));
        if (err)
            msg::warning(this, err.text);
    }
}

QWidget *Form_byss2_bz::opener() const { return findOpener(parentWidget(), m_tag); }

void Form_byss2_bz::Command1_Click()
{
    QWidget *window = opener();
    PlanNumberHolder *month = monthOf(window);
    if (m_kind && month) {
        const QString text = Text_bz->toPlainText();
        if (const DbError err = writeRemark(shared_connection(), *m_kind, month->il_id, text)) {
            if (m_tag == QStringLiteral("form_rhss"))
                msg::warning(this, QStringLiteral("保存出错！"));
            msg::warning(this, err.text);
        } else if (auto *shows = dynamic_cast<RemarkWindow *>(window)) {
            shows->remarkLabel()->setText(text);
        }
    }
    accept();
}

} // namespace tarvel

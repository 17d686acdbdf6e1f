#include "plans/gui/Form_byss2_bz.h"

#include "gui/EditConflicts.h"
#include "gui/MessageBox.h"
#include "openers/OpenerLookup.h"
#include "plans/gui/DialogParts.h"
#include "openers/PlanWindows.h"
#include "plans/core/Remark.h"
#include "plans/gui/PlanLists.h"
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

    QWidget *window = opener();
    PlanNumberHolder *month = monthOf(window);
    if (m_kind && month) {
        DbError err;
        const QString remark = readRemark(shared_connection(), *m_kind, month->il_id, &err, &m_read);
        m_read.set(QStringLiteral("bz"), remark);
        // The month is the one the opener lists: its date as the opener read it.
        if (auto *list = dynamic_cast<PlanListWindow *>(window); list && list->monthList()) {
            const QStringList dates = chosenHeaderDates(list->monthList());
            if (!dates.isEmpty())
                m_read.set(QStringLiteral("jhsj"), dates.first());
        }
        Text_bz->setPlainText(remark);
        m_shown = Text_bz->toPlainText();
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
        // a remark left as shown keeps its stored text, line ends and all
        const QString typed = Text_bz->toPlainText();
        const QString text = typed == m_shown ? m_read.value(QStringLiteral("bz")).toString() : typed;
        const gui::SettledSave saved = gui::saveSettling(this, m_read, [&](QList<FieldConflict> *conflicts) {
            return writeRemark(shared_connection(), *m_kind, month->il_id, m_read, text, conflicts);
        });
        if (saved.cancelled)
            return; // back to the text
        if (const DbError &err = saved.error) {
            if (m_tag == QStringLiteral("form_rhss"))
                msg::warning(this, QStringLiteral("保存出错！"));
            msg::warning(this, err.text);
            // A month another program deleted (or made again under its number): the opener shows
            // the months the file holds.
            auto *list = dynamic_cast<PlanListWindow *>(window);
            if (err.isRowGone() && list && list->monthList())
                showNewestMonth(window, list, *m_kind);
        } else if (auto *shows = dynamic_cast<RemarkWindow *>(window)) {
            // the remark as the file now holds it: the user's, or another program's that the user
            // took or left as shown
            DbError readError;
            const QString stored = readRemark(shared_connection(), *m_kind, month->il_id, &readError);
            const bool taken = m_read.givesUp(QStringLiteral("bz"), text);
            shows->remarkLabel()->setText(!readError ? stored : taken ? m_read.value(QStringLiteral("bz")).toString() : text);
        }
    }
    accept();
}

} // namespace tarvel

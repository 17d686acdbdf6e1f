/*
 * Edits one not-intact criterion for the machines ticked in the owner window. The four digit
 * fields are built disabled. prepare() reads the caller tag and opens only the matching field.
 * save() checks that field's text, hands the value with the ticked machines to one store call,
 * then reports the machines found gone.
 */
#include "intactness/gui/Form_whdy_define1.h"

#include "shell/Submain.h"
#include "core/Numbers.h"
#include "definitions/core/ItemEditor.h" // numberFits

#include "gui/BusyCursor.h"
#include "gui/MessageBox.h"

#include <QAction>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace tarvel {

using namespace qorva;

Form_whdy_define1::Form_whdy_define1(const QSqlDatabase &db, QWidget *owner)
    : TickedMachinesDialog(db, owner, QStringLiteral("form_whdy"), QStringLiteral("Form_whdy_define1"),
                           QStringLiteral("设备不完好标准定义"))
{
    QGridLayout *g = grid();
    const char *const names[] = {"Text_zxs", "Text_fxs", "Text_zxs1", "Text_fs"};
    const char *const captions[] = {"主项不合格数", "辅项不合格数", "主项不合格数", "合格分数"};
    // i/2 gives the row and i%2 the pair. Text_zxs and Text_fxs share row 0 after "1、", and
    // Text_zxs1 and Text_fs share row 1 after "2、", so each row matches one of the two criteria
    // sentences.
    for (int i = 0; i < 4; ++i) {
        m_fields[i] = new QLineEdit(this);
        m_fields[i]->setObjectName(QString::fromLatin1(names[i]));
        m_fields[i]->setEnabled(false);
        digitsOnly(m_fields[i], false);
        // Saving is enabled once any field is typed in.
        connect(m_fields[i], &QLineEdit::textEdited, m_save, [this] { m_save->setEnabled(true); });
        auto *label = new QLabel(QString::fromUtf8(captions[i]), this);
        label->setBuddy(m_fields[i]);
        g->addWidget(label, i / 2, 1 + (i % 2) * 2, Qt::AlignRight);
        g->addWidget(m_fields[i], i / 2, 2 + (i % 2) * 2);
    }
    auto *label2 = new QLabel(QStringLiteral("1、"), this);
    label2->setObjectName(QStringLiteral("Label2"));
    auto *label3 = new QLabel(QStringLiteral("2、"), this);
    label3->setObjectName(QStringLiteral("Label3"));
    g->addWidget(label2, 0, 0);
    g->addWidget(label3, 1, 0);
    finishLayout();
}

void Form_whdy_define1::prepare()
{
    m_kind = criterionOfTag(caller_tag());
    // An unknown or missing tag leaves m_kind empty, so no field opens and save() returns at once.
    if (!m_kind) {
        wrongChoice();
        return;
    }
    // The criterion value indexes m_fields directly, so its order must stay zxs, fxs, zxs1, fs.
    QLineEdit *field = m_fields[int(*m_kind)];
    field->setEnabled(true);
    field->setFocus();
}

void Form_whdy_define1::save()
{
    if (!m_kind)
        return;
    const QString text = m_fields[int(*m_kind)]->text().trimmed();
    // An empty field is refused only when the criterion has a refusal text. Otherwise it goes on
    // to the checks and the conversion like any other text.
    if (text.isEmpty()) {
        if (const QString refusal = emptyCriterionRefusal(*m_kind); !refusal.isEmpty()) {
            msg::information(this, refusal, msg::kTitleInfo);
            return;
        }
    }
    if (!numberFits(text, false)) {
        msg::information(this, num::outOfRange(QStringLiteral("不完好标准")), msg::kTitleInfo);
        return;
    }
    QList<qint64> gone;
    DbError e;
    {
        const BusyCursor busy;
        // The busy cursor is scoped to the write alone, so it is gone before any message box
        // appears.
        e = setMachinesCriterion(m_db, *m_kind, criterionFromText(text), tickedMachines(), &gone);
    }
    if (e) {
        msg::warning(this, e.text, msg::kTitleOperation);
        return;
    }
    showSaved(gone);
}

} // namespace tarvel

#include "intactness/gui/Form_whdy_define1.h"

#include "definitions/gui/ItemFields.h"
#include "definitions/gui/Toolbar.h"
#include "openers/DefinitionWindow.h"
#include "openers/MachineList.h"
#include "openers/OpenerLookup.h"
#include "shared/FixedDialog.h"
#include "shell/Submain.h"

#include "gui/BusyCursor.h"
#include "gui/MessageBox.h"

#include <QAction>
#include <QCoreApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolBar>
#include <QVBoxLayout>

namespace tarvel {

using namespace qorva;

Form_whdy_define1::Form_whdy_define1(const QSqlDatabase &db, QWidget *owner) : QDialog(owner), m_db(db)
{
    m_opener = findOpenerAs<DefinitionWindow>(owner, QStringLiteral("form_whdy"));
    setObjectName(QStringLiteral("Form_whdy_define1"));
    setWindowTitle(QStringLiteral("设备不完好标准定义"));
    auto *v = new QVBoxLayout(this);
    QHash<QString, QAction *> actions;
    v->addWidget(makeToolbar(this, {{"save", "保存", ""}, {"exit", "关闭", ""}}, &actions,
                             [this](const QString &key) { toolbarClick(key); }));
    m_save = actions.value(QStringLiteral("save"));

    auto *g = new QGridLayout;
    v->addLayout(g);
    const char *const names[] = {"Text_zxs", "Text_fxs", "Text_zxs1", "Text_fs"};
    const char *const captions[] = {"主项不合格数", "辅项不合格数", "主项不合格数", "合格分数"};
    for (int i = 0; i < 4; ++i) {
        m_fields[i] = new QLineEdit(this);
        m_fields[i]->setObjectName(QString::fromLatin1(names[i]));
        m_fields[i]->setEnabled(false);
        m_fields[i]->installEventFilter(this);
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
    m_save->setEnabled(false);
    makeFixedDialog(this);
}

void Form_whdy_define1::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_prepared) {
        m_prepared = true;
        activated();
    }
}

void Form_whdy_define1::activated()
{
    m_kind = criterionOfTag(caller_tag());
    if (!m_kind) {
        msg::show(this, QStringLiteral("选择出错"), QCoreApplication::applicationName(), msg::Icon::None);
        return;
    }
    QLineEdit *field = m_fields[int(*m_kind)];
    field->setEnabled(true);
    field->setFocus();
}

bool Form_whdy_define1::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        for (QLineEdit *f : m_fields) {
            if (watched == f)
                return refuseDigitKey(f, static_cast<QKeyEvent *>(event), false);
        }
    }
    return QDialog::eventFilter(watched, event);
}

void Form_whdy_define1::toolbarClick(const QString &key)
{
    if (key == QLatin1String("save") && m_save->isEnabled())
        save();
    else if (key == QLatin1String("exit"))
        close();
}

void Form_whdy_define1::save()
{
    if (!m_kind)
        return;
    const QString text = m_fields[int(*m_kind)]->text().trimmed();
    if (text.isEmpty()) {
        if (const QString refusal = emptyCriterionRefusal(*m_kind); !refusal.isEmpty()) {
            msg::information(this, refusal, msg::kTitleInfo);
            return;
        }
    }
    const BusyCursor busy;
    QList<qint64> machines;
    if (m_opener) {
        for (const qint32 key : tickedKeys(m_opener->machineList(MachineListId::List1)))
            machines << key;
    }
    if (DbError e = setMachinesCriterion(m_db, *m_kind, criterionFromText(text), machines)) {
        msg::warning(this, e.text, msg::kTitleOperation);
        return;
    }
    if (m_opener)
        m_opener->List1_Click();
    m_save->setEnabled(false);
}

void Form_whdy_define1::reject()
{
    if (m_save->isEnabled() && !msg::askYesNo(this, QStringLiteral("是否放弃本次修改？"), msg::kTitleInfo, QMessageBox::No))
        return;
    QDialog::reject();
}

} // namespace tarvel

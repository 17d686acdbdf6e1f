#include "hours/gui/Form_tsdy_define.h"

#include "definitions/gui/ItemFields.h"
#include "definitions/gui/Toolbar.h"
#include "gui/BusyCursor.h"
#include "gui/MessageBox.h"
#include "openers/DefinitionWindow.h"
#include "openers/MachineList.h"
#include "openers/OpenerLookup.h"
#include "shared/FixedDialog.h"
#include "shell/Submain.h"

#include <QAction>
#include <QCoreApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolBar>
#include <QVBoxLayout>

using namespace qorva;

namespace tarvel {

Form_tsdy_define::Form_tsdy_define(const QSqlDatabase &db, QWidget *owner) : QDialog(owner), m_db(db)
{
    m_opener = findOpenerAs<DefinitionWindow>(owner, QStringLiteral("form_tsdy"));
    setObjectName(QStringLiteral("Form_tsdy_define"));
    setWindowTitle(QStringLiteral("多个设备台时定义"));
    auto *v = new QVBoxLayout(this);
    QHash<QString, QAction *> actions;
    v->addWidget(makeToolbar(this, toolButtons({QStringLiteral("save"), QStringLiteral("exit")}, {}), &actions,
                             [this](const QString &key) { toolbarClick(key); }));
    m_save = actions.value(QStringLiteral("save"));
    auto *g = new QGridLayout;
    v->addLayout(g);
    auto entry = [&](int row, const char *caption, const char *name) {
        g->addWidget(new QLabel(QString::fromUtf8(caption), this), row, 0, Qt::AlignRight);
        auto *e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        e->setEnabled(false); // the button face until the figure is chosen
        e->installEventFilter(this);
        connect(e, &QLineEdit::textChanged, this, [this] { m_save->setEnabled(m_figure.has_value()); });
        g->addWidget(e, row, 1);
        return e;
    };
    Text_jhts = entry(0, "计划工作台时", "Text_jhts");
    Text_zdts = entry(1, "制度工作台时", "Text_zdts");
    m_save->setEnabled(false);
    makeFixedDialog(this);
}

QLineEdit *Form_tsdy_define::box() const { return m_figure == HoursFigure::System ? Text_zdts : Text_jhts; }

void Form_tsdy_define::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_prepared) {
        m_prepared = true;
        prepare();
    }
}

void Form_tsdy_define::prepare()
{
    const QString tag = caller_tag();
    if (tag == QLatin1String("jh"))
        m_figure = HoursFigure::Planned;
    else if (tag == QLatin1String("zd"))
        m_figure = HoursFigure::System;
    if (!m_figure) {
        msg::show(this, QStringLiteral("选择出错"), QCoreApplication::applicationName(), msg::Icon::None);
        return;
    }
    box()->setEnabled(true);
    box()->setFocus();
}

bool Form_tsdy_define::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && (watched == Text_jhts || watched == Text_zdts))
        return refuseDigitKey(static_cast<QLineEdit *>(watched), static_cast<QKeyEvent *>(event), false);
    return QDialog::eventFilter(watched, event);
}

void Form_tsdy_define::toolbarClick(const QString &key)
{
    if (key == QLatin1String("save") && m_save->isEnabled())
        save();
    else if (key == QLatin1String("exit"))
        close();
}

void Form_tsdy_define::save()
{
    if (!m_figure)
        return;
    if (box()->text().isEmpty()) {
        msg::information(this,
                         m_figure == HoursFigure::Planned ? QStringLiteral("请输入计划工作台时！")
                                                          : QStringLiteral("请输入制度工作台时！"),
                         msg::kTitleInfo);
        return;
    }
    QString refusal;
    const std::optional<qint64> value = parseHoursFigure(box()->text(), &refusal);
    if (!value) {
        msg::information(this, refusal, msg::kTitleInfo);
        return;
    }
    const QList<qint32> keys = m_opener ? tickedKeys(m_opener->machineList(MachineListId::List1)) : QList<qint32>{};
    DbError err;
    {
        const BusyCursor busy;
        err = setHoursFigure(m_db, *m_figure, double(*value), keys);
    }
    if (err) {
        msg::warning(this, err.text, msg::kTitleOperation);
        return;
    }
    if (m_opener)
        m_opener->List1_Click();
    m_save->setEnabled(false);
}

void Form_tsdy_define::reject()
{
    if (m_save->isEnabled() && !msg::askYesNo(this, QStringLiteral("是否放弃本次修改？"), msg::kTitleInfo, QMessageBox::No))
        return;
    QDialog::reject();
}

} // namespace tarvel

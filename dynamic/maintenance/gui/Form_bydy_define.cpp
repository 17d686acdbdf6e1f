#include "maintenance/gui/Form_bydy_define.h"

#include "maintenance/core/WorkList.h"
#include "maintenance/gui/Form_bydy_mod.h"
#include "maintenance/gui/ItemFields.h"
#include "maintenance/gui/Toolbar.h"
#include "openers/MachineListWidget.h"
#include "shared/SharedDialogs.h"
#include "openers/OpenerLookup.h"
#include "shell/Submain.h"

#include "core/Clock.h"
#include "core/DateMath.h"
#include "gui/MessageBox.h"

#include <QAction>
#include <QTableView>
#include <QVBoxLayout>

namespace tarvel {

using namespace qorva;

Form_bydy_define::Form_bydy_define(const QSqlDatabase &db, QWidget *owner) : QDialog(owner), m_db(db)
{
    m_opener = findOpenerAs<DefinitionWindow>(owner, QStringLiteral("form_bydy"));
    is_string = maintenanceLevel(m_opener ? m_opener->is_string : QString());
    ib_save_add = true;
    const DefinitionKind &kind = maintenanceKind(is_string);
    m_editor = new ItemEditor(kind, kind.workListTexts, this);
    m_editor->setDatabase(db);
    setObjectName(QStringLiteral("Form_bydy_define"));
    setWindowTitle(QStringLiteral("多台设备保养项目定义"));
    resize(720, 480);

    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(4, 4, 4, 4);
    v->addWidget(makeToolbar(this,
                             {{"save", "保存", "保存多台设备保养项目定义"},
                              {"undo", "取消", "取消上次保存之后的修改"},
                              {"add", "添加", "添加保养项目"},
                              {"delete", "删除", "删除保养项目"},
                              {"gain", "模板", "对模板进行删除、改名、应用"},
                              {"exit", "关闭", "退出多台设备定义窗口"}},
                             &m_actions, [this](const QString &key) { toolbarClick(key); }));

    m_fields = new ItemFields(m_editor, this);
    v->addWidget(m_fields->grid(), 1);
    v->addWidget(m_fields->makeForm(this, 2));
    m_fields->grid()->setColumnWidth(0, 100);
    m_fields->grid()->setColumnWidth(1, 160);
    m_fields->grid()->setColumnWidth(2, 240);
    connect(m_fields, &ItemFields::enterPressed, this, &Form_bydy_define::enter);
    connect(m_editor, &ItemEditor::stateChanged, this, &Form_bydy_define::updateCommands);
    m_editor->bindFlags(nullptr, &ib_save_add);

    // Opening: the work list starts anew with the group "00"; no machine is touched yet.
    m_fields->setEntriesOpen(true);
    if (DbError e = seedWorkList(db, kind, toIsoDate(Clock::today())))
        msg::warning(this, e.text, msg::kTitleOperation);
    else
        retrieve_temp();
    updateCommands();
}

void Form_bydy_define::retrieve_temp()
{
    if (DbError e = m_editor->load(ItemOwner::workList()))
        msg::warning(this, e.text, msg::kTitleOperation);
    updateCommands();
}

DbError Form_bydy_define::multidefine()
{
    if (!m_opener)
        return {};
    const QList<qint32> keys = tickedKeys(m_opener->machineList(MachineListId::List2));
    const DbError err = applyWorkList(m_db, m_editor->kind(), QList<qint64>(keys.cbegin(), keys.cend()));
    if (err) {
        msg::warning(this, err.text, msg::kTitleOperation);
        return err;
    }
    m_opener->List2_Click();
    return {};
}

bool Form_bydy_define::afterWrite(const EditOutcome &outcome)
{
    if (!m_fields->report(outcome, this))
        return false;
    multidefine();
    return true;
}

void Form_bydy_define::save_add() { afterWrite(m_editor->saveNew()); }

void Form_bydy_define::save_and_add()
{
    if (afterWrite(m_editor->saveNew())) {
        m_editor->startAdd();
        m_fields->focusField(0);
    }
}

void Form_bydy_define::saveEdit() { afterWrite(m_editor->saveEdit()); }

void Form_bydy_define::afterTemplateApplied()
{
    m_editor->resetState();
    updateCommands();
}

void Form_bydy_define::toolbarClick(const QString &key)
{
    if (QAction *a = m_actions.value(key); !a || !a->isEnabled())
        return;
    if (key == QLatin1String("save")) {
        if (ib_save_add)
            saveEdit();
        else
            save_add();
    } else if (key == QLatin1String("undo")) {
        m_fields->report(m_editor->undo(), this);
    } else if (key == QLatin1String("add")) {
        m_editor->startAdd();
        m_fields->focusField(0);
    } else if (key == QLatin1String("delete")) {
        if (!m_fields->report(m_editor->checkDelete(), this))
            return;
        if (!msg::askYesNo(this, m_editor->kind().workListTexts.deleteQuestion, msg::kTitleInfo, QMessageBox::No))
            return;
        afterWrite(m_editor->deleteCurrent());
    } else if (key == QLatin1String("gain")) {
        caller_tag() = QStringLiteral("form_bydy_define");
        Form_bydy_mod manager(m_db, this);
        manager.exec();
    } else if (key == QLatin1String("exit")) {
        close();
    }
}

void Form_bydy_define::updateCommands()
{
    const bool pending = m_editor->pending();
    m_actions["save"]->setEnabled(pending);
    m_actions["undo"]->setEnabled(pending);
    m_actions["add"]->setEnabled(!pending);
    m_actions["delete"]->setEnabled(m_editor->canDelete());
}

void Form_bydy_define::enter()
{
    if (ib_save_add) {
        if (msg::show(this, QStringLiteral("是否保存当前修改？"), msg::kTitleInfo, msg::Icon::Question,
                      QMessageBox::Ok | QMessageBox::Cancel)
            == QMessageBox::Ok)
            saveEdit();
        return;
    }
    caller_tag() = QStringLiteral("form_bydy_define");
    showSavePrompt(this);
}

void Form_bydy_define::reject()
{
    if (m_actions["save"]->isEnabled()
        && !msg::askYesNo(this, QStringLiteral("是否放弃自上次保存之后的修改？"), msg::kTitleInfo, QMessageBox::No))
        return;
    QDialog::reject();
}

} // namespace tarvel

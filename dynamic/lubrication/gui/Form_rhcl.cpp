/*
 * Edits lubricant material definitions in a dialog whose grid and eight entries mirror a
 * MaterialEditor. The editor holds the rows, the current row, the field texts and the pending
 * state. It signals rowsLoaded, fieldsFilled, currentChanged and stateChanged, and the dialog
 * answers by refilling the grid model, the entries, the grid selection and the toolbar. User edits
 * flow back through userEdit and grid clicks through setCurrent. m_filling and m_syncing stop the
 * dialog's own updates from being sent back. Each command's EditOutcome passes through report(),
 * which shows its message, moves focus and refreshes the toolbar.
 */
#include "lubrication/gui/Form_rhcl.h"

#include "gui/GridColumns.h"
#include "definitions/gui/Toolbar.h"
#include "definitions/gui/SaveAsking.h"
#include "gui/Modal.h"
#include "lubrication/gui/Form_rhcl_gys_choose.h"
#include "lubrication/gui/RowsGrid.h"
#include "shared/SharedDialogs.h"
#include "shell/Submain.h"

#include "gui/KeyFilter.h"
#include "gui/MessageBox.h"

#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

using namespace qorva;

namespace tarvel {

namespace {

// These index both m_entries and kEntries, so kEntries must stay in MaterialField order.
constexpr int kCode = int(MaterialField::Code);
constexpr int kPrice = int(MaterialField::Price);
// Six, matching the too-long message of the code rule.
constexpr int kCodeDigits = 6;

// The entries in the order of MaterialField, with their labels.
constexpr const char *kEntries[][2] = {
    {"Text_clbh", "材料编号"}, {"Text_clmc", "材料名称"}, {"Text_clph", "材料牌号"}, {"Text_sccj", "生产厂家"},
    {"Text_dw", "计量单位"},   {"Text_dj", "计划单价"},   {"Text_gys", "供应商"},    {"Text_zt", "目前状况"},
};

// No is passed as the default button of the question.
bool ask(QWidget *parent, const QString &text) { return msg::askYesNo(parent, text, msg::kTitleInfo, QMessageBox::No); }

} // namespace

Form_rhcl::Form_rhcl(const QSqlDatabase &db, QWidget *owner) : QDialog(owner), m_editor(new MaterialEditor(db, this))
{
    setObjectName(QStringLiteral("Form_rhcl"));
    setWindowTitle(QStringLiteral("润滑材料定义"));
    QToolBar *toolbar = makeToolbar(this,
                                    {{QStringLiteral("save"), QStringLiteral("保存"), QStringLiteral("保存材料定义")},
                                     {QStringLiteral("undo"), QStringLiteral("取消"), QStringLiteral("取消上次保存之后的修改")},
                                     {QStringLiteral("add"), QStringLiteral("添加"), QStringLiteral("添加材料定义")},
                                     {QStringLiteral("delete"), QStringLiteral("删除"), QStringLiteral("删除材料定义")},
                                     {QStringLiteral("exit"), QStringLiteral("关闭"), QStringLiteral("关闭材料定义窗口")}},
                                    &m_actions, [this](const QString &key) { toolbarClick(key); });
    // This separates the exit button from the editing commands.
    toolbar->insertSeparator(m_actions.value(QStringLiteral("exit")));

    m_rows = new FormattedRowsModel({QStringLiteral("编号"), QStringLiteral("名称"), QStringLiteral("牌号"),
                                     QStringLiteral("生产厂家"), QStringLiteral("供应商"), QStringLiteral("目前状态"),
                                     QStringLiteral("计量单位"), QStringLiteral("计划单价")},
                                    this);
    // Column 7 is the planned price, shown with thousands separators and two decimals, for example
    // 1234.5 as 1,234.50.
    m_rows->setFormat(7, QStringLiteral("#,##0.00"));
    DataGrid1 = makeRowsGrid(this, m_rows);
    qorva::gui::fitColumnsToContents(DataGrid1);
    // A row change made by syncGrid, or one to the row already current, is not sent back to the
    // editor.
    connect(DataGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex &cur) {
        if (!m_syncing && cur.isValid() && cur.row() != m_editor->current())
            m_editor->setCurrent(cur.row());
    });

    auto *form = new QGridLayout;
    // Entries are laid out three per grid row. Entry i goes to row i/3, with its label in column
    // (i%3)*2 and the entry beside it. For example, field 7 lands on row 2, in columns 2 and 3.
    for (int i = 0; i < kMaterialFields; ++i) {
        auto *edit = new QLineEdit(this);
        edit->setObjectName(QString::fromLatin1(kEntries[i][0]));
        // The code and price rules judge each key first; Enter is the window's (eventFilter).
        if (i == kCode)
            DigitFilter::attach(edit, DigitRule{.maxChars = kCodeDigits,
                                                .notDigit = QStringLiteral("材料编号必须为阿拉伯数字！"),
                                                .tooLong = QStringLiteral("材料编号只有6位！")});
        else if (i == kPrice)
            DigitFilter::attach(edit, DigitRule{.point = true});
        // Every key of every entry reaches eventFilter first, where Enter is handled.
        edit->installEventFilter(this);
        // i is captured by value, so each entry reports its own field.
        connect(edit, &QLineEdit::textChanged, this, [this, i](const QString &text) {
            // Skipped while fillEntries writes the editor's own texts, so that filling is not
            // taken for a user edit.
            if (!m_filling)
                m_editor->userEdit(MaterialField(i), text);
        });
        m_entries << edit;
        auto *label = new QLabel(QString::fromUtf8(kEntries[i][1]), this);
        label->setBuddy(edit);
        form->addWidget(label, i / 3, (i % 3) * 2, Qt::AlignRight);
        form->addWidget(edit, i / 3, (i % 3) * 2 + 1);
    }
    m_entries.at(kPrice)->setAlignment(Qt::AlignRight);
    // The supplier with its chooser beside it.
    Command_cl = new QToolButton(this);
    Command_cl->setObjectName(QStringLiteral("Command_cl"));
    Command_cl->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    // Supplier is field 6, which is row 2, entry column 1. Its entry is taken out of the grid and
    // put back in the same cell, inside a row with the chooser button.
    const int supplier = int(MaterialField::Supplier);
    auto *pair = new QHBoxLayout;
    pair->setSpacing(2);
    form->removeWidget(m_entries.at(supplier));
    pair->addWidget(m_entries.at(supplier), 1);
    pair->addWidget(Command_cl);
    form->addLayout(pair, supplier / 3, (supplier % 3) * 2 + 1);
    connect(Command_cl, &QToolButton::clicked, this, [this] {
        // The chooser writes back through setSupplier. That changes the entry text and so reaches
        // the editor as a user edit.
        qorva::gui::Modal chooser(new Form_rhcl_gys_choose(this));
        chooser->exec();
    });

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(toolbar);
    layout->addWidget(DataGrid1, 1);
    layout->addLayout(form);
    resize(900, 560);

    // The grid follows its header order, not MaterialField: supplier and status come before unit
    // and price.
    connect(m_editor, &MaterialEditor::rowsLoaded, this, [this] {
        QList<QVariantList> rows;
        for (const Material &m : m_editor->rows())
            rows << QVariantList{m.clbh, m.clmc, m.clph, m.sccj, m.gys, m.zt, m.dw, m.dj};
        m_rows->setRows(rows);
    });
    connect(m_editor, &MaterialEditor::fieldsFilled, this, &Form_rhcl::fillEntries);
    connect(m_editor, &MaterialEditor::currentChanged, this, &Form_rhcl::syncGrid);
    connect(m_editor, &MaterialEditor::stateChanged, this, &Form_rhcl::updateCommands);

    // Opening: rows 1 and 2 on an empty table, then the materials.
    if (const DbError e = m_editor->open())
        msg::warning(this, e.text, msg::kTitleOperation);
    // Sets the toolbar for the state after opening, whether or not open() failed.
    updateCommands();
}

void Form_rhcl::retrieve_cldy()
{
    if (const DbError e = m_editor->reload())
        msg::warning(this, e.text, msg::kTitleOperation);
}

void Form_rhcl::fillEntries()
{
    m_filling = true;
    for (int i = 0; i < kMaterialFields; ++i) {
        m_entries.at(i)->setText(m_editor->fields().value(i));
        // Cursor position 0 shows the start of texts longer than the entry.
        m_entries.at(i)->setCursorPosition(0);
    }
    m_filling = false;
}

void Form_rhcl::syncGrid(int row)
{
    m_syncing = true;
    // m_syncing keeps this selection change from being sent back to the editor as a user's choice.
    setCurrentGridRow(DataGrid1, row);
    m_syncing = false;
}

void Form_rhcl::updateCommands()
{
    // Copies the editor's saveAdd() into ib_save_add on each state change.
    ib_save_add = m_editor->saveAdd();
    const bool pending = m_editor->pending();
    // Save and undo are enabled only while changes are pending. Add and delete are enabled only
    // when none are, and delete also needs a current row (current() >= 0).
    m_actions[QStringLiteral("save")]->setEnabled(pending);
    m_actions[QStringLiteral("undo")]->setEnabled(pending);
    m_actions[QStringLiteral("add")]->setEnabled(!pending);
    m_actions[QStringLiteral("delete")]->setEnabled(!pending && m_editor->current() >= 0);
    DataGrid1->setEnabled(m_editor->gridEnabled());
}

void Form_rhcl::focusField(int field)
{
    // QList::value gives nullptr for an index out of range, so a negative or too-large field does
    // nothing.
    if (QLineEdit *e = m_entries.value(field)) {
        e->setFocus();
        e->selectAll();
    }
}

// Refused shows its message as information. Failed prefers the database error text and falls back
// to the message. The returned done() tells callers whether to go on.
bool Form_rhcl::report(const EditOutcome &outcome)
{
    if (outcome.status == EditOutcome::Refused)
        msg::information(this, outcome.message, msg::kTitleInfo);
    else if (outcome.status == EditOutcome::Failed)
        msg::warning(this, outcome.error.text.isEmpty() ? outcome.message : outcome.error.text, msg::kTitleOperation);
    if (outcome.focus >= 0)
        focusField(outcome.focus);
    updateCommands();
    return outcome.done();
}

void Form_rhcl::toolbarClick(const QString &key)
{
    // A key without an action, or with a disabled one, is ignored, so callers of toolbarClick get
    // the same rules as the buttons.
    if (QAction *a = m_actions.value(key); !a || !a->isEnabled())
        return;
    if (key == QLatin1String("save"))
        saveCommand();
    else if (key == QLatin1String("undo"))
        report(m_editor->undo());
    else if (key == QLatin1String("add"))
        addCommand();
    else if (key == QLatin1String("delete"))
        deleteCommand();
    else if (key == QLatin1String("exit"))
        close();
}

void Form_rhcl::saveCommand()
{
    // With saveAdd set the save goes through saveAsking; otherwise the entries are saved as a new
    // material at once.
    if (m_editor->saveAdd())
        report(saveAsking(*m_editor, this));
    else
        save_add();
}

void Form_rhcl::save_add() { report(m_editor->saveNew()); }

void Form_rhcl::save_and_add()
{
    // Adding starts only after the save succeeded.
    if (report(m_editor->saveNew()))
        addCommand();
}

void Form_rhcl::addCommand()
{
    m_editor->startAdd();
    focusField(kCode);
}

void Form_rhcl::deleteCommand()
{
    // checkDelete may refuse with its message before the user is asked anything.
    if (!report(m_editor->checkDelete()))
        return;
    if (!ask(this, QStringLiteral("是否删除当前材料？")))
        return;
    report(m_editor->deleteCurrent());
}

// Setting the text fires textChanged, so the editor receives the supplier as an edit.
void Form_rhcl::setSupplier(const QString &supplier) { m_entries.at(int(MaterialField::Supplier))->setText(supplier); }

void Form_rhcl::enter()
{
    // Without saveAdd, the shared save prompt is shown with tag form_rhcl and calls back save_add
    // or save_and_add. With saveAdd, an OK/Cancel question leads to saveAsking.
    if (!m_editor->saveAdd()) {
        caller_tag() = QStringLiteral("form_rhcl");
        showSavePrompt(this);
        return;
    }
    if (msg::show(this, QStringLiteral("是否保存当前修改？"), msg::kTitleInfo, msg::Icon::Question,
                  QMessageBox::Ok | QMessageBox::Cancel)
        == QMessageBox::Ok)
        report(saveAsking(*m_editor, this));
}

bool Form_rhcl::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    // Only the eight entries are handled; keys on any other watched object pass through.
    const int field = int(m_entries.indexOf(static_cast<QLineEdit *>(watched)));
    if (field < 0)
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    const bool enterKey = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    // Enter with pending changes is taken over by enter(), whatever the field.
    if (enterKey && m_editor->pending()) {
        enter();
        return true;
    }
    // Enter never reaches the entry; the code and price rules refuse it with their messages.
    return enterKey && field != kCode && field != kPrice;
}

void Form_rhcl::reject()
{
    // Closing with pending changes asks first; answering No keeps the dialog open.
    if (m_editor->pending() && !ask(this, QStringLiteral("是否放弃自上次保存之后的修改？")))
        return;
    QDialog::reject();
}

} // namespace tarvel

// The design window's printed fields (page "字段打印列表") and condition with its preview (page
// "打印内容").
#include "core/Database.h"
#include "freereport/FreeReports.h"
#include "freereport/PreviewModel.h"
#include "freereport/ReportCatalogue.h"
#include "freereport/ReportStatement.h"
#include "freereport/frmReport.h"
#include "freereport/frmRptDesign.h"
#include "gui/InputBox.h"
#include "gui/EditConflicts.h"
#include "gui/MessageBox.h"
#include "gui/Modal.h"
#include "picker/ConditionPanel.h"
#include "shared/Session.h"

#include <QComboBox>
#include <QContextMenuEvent>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTableView>
#include <QVBoxLayout>

namespace qorva::ledger {

namespace {

// Every button made here has auto-default off, so focusing one never makes it the dialog's default
// button, and Enter does not press it.
QPushButton *fieldButton(QWidget *parent, const char *name, const QString &caption, const QString &tip = {})
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    b->setToolTip(tip);
    return b;
}

// An invisible line edit that holds clause text without showing it. This page keeps txtorder this
// way, and the content page keeps txtSelect, txtWhere and txtSQL.
QLineEdit *hiddenBox(QWidget *parent, const char *name)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setVisible(false);
    return box;
}

// An item counts only while it is both current and selected. After clearSelection() the current
// item stays but no longer counts, so the buttons and the context menu treat the list as having no
// choice (-1).
int selectedRow(const QListWidget *list)
{
    const QListWidgetItem *item = list->currentItem();
    return item && item->isSelected() ? list->row(item) : -1;
}

// After an entry left `list` from `row`: the entry at the same place, else the first, else none.
void selectAfterRemoval(QListWidget *list, int row)
{
    // Example: with three entries, removing row 2 leaves two. Row 2 is not below the count of 2,
    // so row 0 becomes current. Removing row 1 instead selects the entry that moved up into row 1.
    if (list->count() == 0) {
        list->setCurrentRow(-1);
        return;
    }
    list->setCurrentRow(row < list->count() ? row : 0);
}

const QString kRenameFieldTitle = QStringLiteral("更改字段名");

} // namespace

// Builds the page of the two field lists. Each item's Qt::UserRole holds its catalogue index k,
// which the handlers below use to reach m_captions, reportCatalogue() and the condition's field
// list.
QWidget *frmRptDesign::fieldPage()
{
    auto *page = new QWidget;
    lstTotalFields = new QListWidget(page);
    lstTotalFields->setObjectName(QStringLiteral("lstTotalFields"));
    lstPrintFields = new QListWidget(page);
    lstPrintFields->setObjectName(QStringLiteral("lstPrintFields"));
    lstPrintFields->setContextMenuPolicy(Qt::CustomContextMenu);
    for (QListWidget *l : {lstTotalFields, lstPrintFields}) {
        l->setUniformItemSizes(true);
        l->setMinimumSize(170, 280);
    }
    QPushButton *add = fieldButton(page, "cmdAdd", QStringLiteral(">"), QStringLiteral("增加"));
    QPushButton *remove = fieldButton(page, "cmdRemove", QStringLiteral("<"), QStringLiteral("删除"));
    QPushButton *addAll = fieldButton(page, "cmdAddAll", QStringLiteral(">>"), QStringLiteral("全部增加"));
    QPushButton *removeAll = fieldButton(page, "cmdRemoveAll", QStringLiteral("<<"), QStringLiteral("全部删除"));
    QPushButton *up = fieldButton(page, "Command1", QStringLiteral("上  移"));
    QPushButton *down = fieldButton(page, "Command2", QStringLiteral("下  移"));
    QPushButton *rename = fieldButton(page, "Command3", QStringLiteral("重命名"));
    cmdorder = fieldButton(page, "cmdorder", QStringLiteral("排  序"), QStringLiteral("设置排序"));
    txtorder = hiddenBox(page, "txtorder");
    connect(add, &QPushButton::clicked, this, &frmRptDesign::cmdAdd_Click);
    connect(remove, &QPushButton::clicked, this, &frmRptDesign::cmdRemove_Click);
    connect(addAll, &QPushButton::clicked, this, &frmRptDesign::cmdAddAll_Click);
    connect(removeAll, &QPushButton::clicked, this, &frmRptDesign::cmdRemoveAll_Click);
    connect(up, &QPushButton::clicked, this, &frmRptDesign::Command1_Click);
    connect(down, &QPushButton::clicked, this, &frmRptDesign::Command2_Click);
    connect(rename, &QPushButton::clicked, this, &frmRptDesign::Command3_Click);
    connect(cmdorder, &QPushButton::clicked, this, &frmRptDesign::cmdorder_Click);
    // Both signals are needed because selectedRow requires an item that is current and selected,
    // and either of the two can change without the other.
    connect(lstPrintFields, &QListWidget::currentRowChanged, this, &frmRptDesign::updateOrderTip);
    connect(lstPrintFields, &QListWidget::itemSelectionChanged, this, &frmRptDesign::updateOrderTip);
    // The menu opens only over a printed field that is already selected. Its single action runs
    // the same sort handler as the button, which reads the selection of lstPrintFields.
    connect(lstPrintFields, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        QListWidgetItem *item = lstPrintFields->itemAt(at);
        if (!item || !item->isSelected())
            return;
        lstTotalFields->clearSelection();
        qorva::gui::Modal popup(new QMenu(this));
        popup->addAction(QStringLiteral("排序"), this, &frmRptDesign::cmdorder_Click);
        popup->exec(lstPrintFields->viewport()->mapToGlobal(at));
    });

    auto *grid = new QGridLayout(page);
    grid->addWidget(new QLabel(QStringLiteral("侯选字段列表："), page), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("打印字段列表："), page), 0, 2);
    grid->addWidget(lstTotalFields, 1, 0);
    auto *moves = new QVBoxLayout;
    moves->addStretch();
    for (QPushButton *b : {add, remove, addAll, removeAll})
        moves->addWidget(b);
    moves->addStretch();
    grid->addLayout(moves, 1, 1);
    grid->addWidget(lstPrintFields, 1, 2);
    auto *edits = new QVBoxLayout;
    for (QPushButton *b : {up, down, rename, cmdorder})
        edits->addWidget(b);
    edits->addStretch();
    grid->addLayout(edits, 1, 3);
    return page;
}

// Builds the condition panel and the preview grid. Every change to the condition rebuilds m_terms
// and the where text, then refreshes the preview through showPreview.
QWidget *frmRptDesign::contentPage()
{
    auto *page = new QWidget;
    picker::ConditionPanelNames names;
    names.field = QStringLiteral("cboFieldName");
    names.op = QStringLiteral("cboOperator");
    names.value = QStringLiteral("cboValue");
    names.valueEdit = QStringLiteral("txtValue");
    names.logic = QStringLiteral("cboLogic");
    names.reset = QStringLiteral("cmdReset");
    names.fieldLabel = QStringLiteral("字段名称：");
    names.opLabel = QStringLiteral("比较符：");
    names.valueLabel = QStringLiteral("比较值：");
    // Each operator of the report's list is paired with its index in the builder, so the panel can
    // show the report's operators while the builder works with its own.
    for (const QString &op : reportOperators())
        names.operators.append({op, termOperator(op)});
    // The builder starts with no captions.
    m_condition = new picker::ConditionPanel(reportTermCondition({}), names, page);
    for (const char *list : {"cboFieldName", "cboOperator"})
        m_condition->findChild<QComboBox *>(QString::fromLatin1(list))
            ->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // Each time the panel asks for a field's value list, the distinct non-empty values of that
    // catalogue column are read fresh from the equipment connection. Only the first column of each
    // row is used.
    m_condition->setValueSource([this](const picker::TermField &f) {
        const SqlStatement s = distinctValuesStatement(cataloguePosition(f.column));
        QStringList values;
        for (const QVariantList &row : sql::readRows(m_owner.cnnEquipment(), s.sql, s.binds))
            values << row.value(0).toString();
        return values;
    });
    // The preview runs only when printed fields exist, because showPreview with no fields switches
    // the tab widget to page 6 and clears the grid. A condition edit alone should not move the
    // user there.
    connect(m_condition, &picker::ConditionPanel::conditionChanged, this, [this] {
        m_terms = reportTerms(m_condition->condition());
        m_termsBuilt = true;
        txtWhere->setText(whereClauseText(m_terms));
        if (lstPrintFields->count() > 0)
            showPreview();
    });
    // Clearing the value box can make the panel refuse the term again. m_emptying, set only for
    // the scope of the clear, lets that second refusal return silently instead of warning a second
    // time. The rollback restores the flag's old value on leaving the scope.
    connect(m_condition, &picker::ConditionPanel::termRefused, this, [this] {
        if (m_emptying)
            return;
        msg::warning(this, kNoFieldsLeft);
        const QScopedValueRollback quiet(m_emptying, true);
        m_condition->findChild<QComboBox *>(QStringLiteral("cboValue"))->setEditText(QString());
    });

    m_preview = new PreviewModel(this);
    datgrdPrintContent = new QTableView(page);
    datgrdPrintContent->setObjectName(QStringLiteral("datgrdPrintContent"));
    datgrdPrintContent->setModel(m_preview);
    datgrdPrintContent->setEditTriggers(QAbstractItemView::NoEditTriggers);
    datgrdPrintContent->verticalHeader()->setDefaultSectionSize(datgrdPrintContent->fontMetrics().height() + 6);
    datgrdPrintContent->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    datgrdPrintContent->horizontalHeader()->setResizeContentsPrecision(100); // the first rows set the widths
    datgrdPrintContent->setMinimumSize(620, 240);
    txtSelect = hiddenBox(page, "txtSelect");
    txtWhere = hiddenBox(page, "txtWhere");
    txtSQL = hiddenBox(page, "txtSQL");

    auto *layout = new QVBoxLayout(page);
    layout->addWidget(m_condition);
    layout->addWidget(new QLabel(QStringLiteral("预览待打印的字段和记录："), page));
    layout->addWidget(datgrdPrintContent, 1);
    return page;
}

// The item itself moves, so its UserRole catalogue index goes with it. It is appended to the end
// of the target list.
void frmRptDesign::moveItem(QListWidget *from, QListWidget *to, int row)
{
    QListWidgetItem *item = from->takeItem(row);
    to->addItem(item);
}

void frmRptDesign::fieldsChanged()
{
    build_select_clause();
}

// The add is refused once the printed list holds kMaxPrintedFields entries. The field stays among
// the candidates.
void frmRptDesign::cmdAdd_Click()
{
    const int row = selectedRow(lstTotalFields);
    if (row < 0)
        return;
    if (lstPrintFields->count() >= kMaxPrintedFields) {
        msg::warning(this, kMaxFieldsMessage);
        return;
    }
    moveItem(lstTotalFields, lstPrintFields, row);
    selectAfterRemoval(lstTotalFields, row);
    fieldsChanged();
}

void frmRptDesign::cmdRemove_Click()
{
    const int row = selectedRow(lstPrintFields);
    if (row < 0)
        return;
    moveItem(lstPrintFields, lstTotalFields, row);
    selectAfterRemoval(lstPrintFields, row);
    fieldsChanged();
}

// Moves from the front of the candidates until they run out or the printed list reaches
// kMaxPrintedFields. The warning shows only when candidates remain, that is when the cap stopped
// the loop.
void frmRptDesign::cmdAddAll_Click()
{
    while (lstTotalFields->count() > 0 && lstPrintFields->count() < kMaxPrintedFields)
        moveItem(lstTotalFields, lstPrintFields, 0);
    fieldsChanged();
    if (lstTotalFields->count() > 0)
        msg::warning(this, kMaxFieldsMessage);
}

void frmRptDesign::cmdRemoveAll_Click()
{
    while (lstPrintFields->count() > 0)
        moveItem(lstPrintFields, lstTotalFields, 0);
    fieldsChanged();
}

// Example: with four printed fields, row 2 goes to row 1. Row 0 goes to row 3: after takeItem
// three items remain, and insertItem(3) appends at the end.
void frmRptDesign::Command1_Click()
{
    const int row = selectedRow(lstPrintFields);
    if (row < 0)
        return;
    // The first field goes up to the last place.
    const int to = row == 0 ? lstPrintFields->count() - 1 : row - 1;
    lstPrintFields->insertItem(to, lstPrintFields->takeItem(row));
    lstPrintFields->setCurrentRow(to);
    fieldsChanged();
}

// Example: with four printed fields, row 3 wraps to row 0, and row 1 moves to row 2.
void frmRptDesign::Command2_Click()
{
    const int row = selectedRow(lstPrintFields);
    if (row < 0)
        return;
    // The last field goes down to the first place.
    const int to = row == lstPrintFields->count() - 1 ? 0 : row + 1;
    lstPrintFields->insertItem(to, lstPrintFields->takeItem(row));
    lstPrintFields->setCurrentRow(to);
    fieldsChanged();
}

// Renames a printed field's caption in storage and then in every copy held here. A blank answer at
// any prompt abandons the rename without changing anything.
void frmRptDesign::Command3_Click()
{
    const int row = selectedRow(lstPrintFields);
    if (row < 0)
        return;
    QListWidgetItem *item = lstPrintFields->item(row);
    const int k = item->data(Qt::UserRole).toInt();
    QString caption = inputBox(this, QStringLiteral("您欲将  ") + item->text() + QStringLiteral("  更名为："),
                               kRenameFieldTitle, item->text());
    const FreeReports reports(m_owner.session().equipment());
    for (;;) {
        if (caption.trimmed().isEmpty())
            return;
        bool taken = false;
        QList<FieldConflict> conflicts;
        // renameCaption checks the caption against the stored ones, reports a caption already
        // taken through `taken`, and reports stored captions changed since m_read was taken
        // through `conflicts`.
        if (const DbError e = reports.renameCaption(m_name, k, caption, &m_read.captions, &taken, &conflicts, m_rowid)) {
            // The report itself gone closes the window; a report without captions of its own stays.
            if (e.isRowGone() && FreeReports::reportKey(m_rowid, m_name).stillThere(m_owner.session().equipment()).isRowGone())
                return closeGone(e);
            msg::warning(this, e.text);
            return;
        }
        if (taken) {
            caption = inputBox(this, duplicateCaptionMessage(caption), kRenameFieldTitle, caption);
            continue;
        }
        if (conflicts.isEmpty())
            break;
        // Another window or program renamed the field meanwhile: the user decides.
        const gui::ConflictAnswer answer = gui::askEditConflicts(this, conflicts);
        if (answer == gui::ConflictAnswer::Cancel)
            return;
        // Once the user has decided, the conflicting captions in m_read are settled. Any answer
        // other than Cancel or TakeStored retries the rename with the same caption.
        m_read.captions.settle(conflicts, false);
        if (answer == gui::ConflictAnswer::TakeStored) {
            caption = conflicts.first().stored.toString();
            break;
        }
    }
    // The caption is kept in three copies (the design's, the report's and the shown one), all
    // indexed by the catalogue index k. Each must change, or they would disagree.
    m_captions[k] = caption;
    m_report.captions[k] = caption;
    m_shown.captions[k] = caption;
    item->setText(caption);
    // The condition's field list is indexed by catalogue position, so item k carries the same
    // field's caption.
    m_condition->findChild<QComboBox *>(QStringLiteral("cboFieldName"))->setItemText(k, caption);
    lstPrintFields->setCurrentRow(row);
    updateOrderTip();
    fieldsChanged();
}

// The order is replaced by a single field, the selected printed one, and is not added to any
// existing order.
void frmRptDesign::cmdorder_Click()
{
    const int row = selectedRow(lstPrintFields);
    if (row < 0) {
        msg::warning(this, QStringLiteral("请在要打印的字段列表中选择要排序的字段!"));
        return;
    }
    const int k = lstPrintFields->item(row)->data(Qt::UserRole).toInt();
    m_order = {ReportOrder{reportCatalogue().at(k).column, false}};
    txtorder->setText(orderClauseText(m_order));
    showPreview();
}

void frmRptDesign::updateOrderTip()
{
    const int row = selectedRow(lstPrintFields);
    cmdorder->setToolTip(row < 0 ? QStringLiteral("设置排序")
                                 : QStringLiteral("按 ") + lstPrintFields->item(row)->text() + QStringLiteral(" 排序"));
}

// Collects the printed fields' catalogue indexes in list order, which becomes the column order of
// the select text and the preview.
void frmRptDesign::build_select_clause()
{
    QList<int> fields;
    for (int i = 0; i < lstPrintFields->count(); ++i)
        fields << lstPrintFields->item(i)->data(Qt::UserRole).toInt();
    txtSelect->setText(selectClauseText(fields, m_captions));
    m_join = true; // the built list always joins the departments
    showPreview();
}

// The preview follows current(). With no printed fields the grid and SQL text are emptied and the
// tab widget moves to page 6. Otherwise the rows are reloaded, and txtSQL shows the statement
// text, which is empty when reportStatement refuses.
void frmRptDesign::showPreview()
{
    const FreeReport r = current();
    if (r.fields.isEmpty()) {
        sstab1->setCurrentIndex(6);
        m_preview->clear();
        txtSQL->clear();
        return;
    }
    QString why;
    const DbError e = m_preview->reload(m_owner.cnnEquipment(), r, &why);
    const std::optional<SqlStatement> s = reportStatement(r);
    txtSQL->setText(s ? s->sql : QString());
    // A database error or a refusal reason is answered by clearing the condition's value box.
    // m_emptying is set so that any refusal caused by the clear stays silent.
    if (e || !why.isEmpty()) {
        msg::warning(this, kNoFieldsLeft);
        const QScopedValueRollback quiet(m_emptying, true);
        m_condition->findChild<QComboBox *>(QStringLiteral("cboValue"))->setEditText(QString());
        return;
    }
    datgrdPrintContent->resizeColumnsToContents();
}

} // namespace qorva::ledger

/*
 * The equipment search window: the results grid and a single-machine view sit above four tabs for
 * conditions, totals, sort options and the picked list. Two members hold the query: wheresql,
 * replaced by each search, and ordersql, replaced by each sort choice. runQuery re-reads the
 * result keys from both; with search set it also warns on an empty result and recomputes and
 * stores the totals. After a modal dialog closes, the window reads ifOK to decide whether to go
 * on. After a card edit, a sort change or a failed pick, the current row is moved back to the same
 * machine or the nearest row.
 */
#include "search/FrmFind.h"

#include "card/FrmEQUIPMENT.h"
#include "core/Clock.h"
#include "gui/BusyCursor.h"
#include "gui/FileDialogs.h"
#include "gui/GridColumns.h"
#include "gui/MessageBox.h"
#include "gui/Modal.h"
#include "search/FindConditionPage.h"
#include "search/FindResultModel.h"
#include "search/FindTotals.h"
#include "search/FrmFinddialog.h"
#include "search/FrmFindzy.h"
#include "search/PickedPage.h"
#include "search/PrintChoiceDialog.h"
#include "search/QueryPrints.h"
#include "search/RecordView.h"
#include "search/ResultWorkbook.h"
#include "shared/Controls.h"
#include "shared/RowsModel.h"
#include "shared/Session.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace qorva::ledger {

namespace {

// runQuery shows this only for a real search that found no rows, never after a re-sort or a
// re-read.
const QString kNothingFound = QStringLiteral("没有找到满足条件的设备！");
const QString kLevelOneQuestion =
    QStringLiteral("本次查询条件中所包含的使用部门属于一级部门，查询结果是否也包含其子部门？");

// A read-only, right-aligned box that shows one figure of the totals.
QLineEdit *figureBox(QWidget *parent, const QString &name)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setReadOnly(true);
    box->setAlignment(Qt::AlignRight);
    return box;
}

} // namespace

// ordersql starts as the first fixed sort, which matches option 0, the option makeSortPage checks
// first.
FrmFind::FrmFind(Session &session, QWidget *owner)
    : LedgerDialog(owner), m_session(session), m_result(new FindResultModel(resultGridColumns(), this))
{
    setObjectName(QStringLiteral("FrmFind"));
    setWindowTitle(QStringLiteral("设备查询及排序"));
    setPlacement(Place::OnMainWindow, 500);
    ordersql = fixedSorts().first().order;
    m_result->setObjectName(QStringLiteral("DataResult"));

    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    m_record = new RecordView(SSTab1);
    DataGrid1 = makeGrid(SSTab1, QStringLiteral("DataGrid1"), m_result);
    gui::fitColumnsToContents(DataGrid1);
    SSTab1->addTab(m_record, QStringLiteral("单台设备"));
    SSTab1->addTab(DataGrid1, QStringLiteral("设备列表"));
    // The list tab is shown first; the single-machine tab follows the grid's current row.
    SSTab1->setCurrentIndex(1);

    SSTab2 = new QTabWidget(this);
    SSTab2->setObjectName(QStringLiteral("SSTab2"));
    m_conditions = new FindConditionPage(SSTab2);
    m_picked = new PickedPage(session.equipment(), SSTab2);
    SSTab2->addTab(m_conditions, QStringLiteral("设备查询"));
    SSTab2->addTab(makeTotalsPage(), QStringLiteral("统计信息"));
    SSTab2->addTab(makeSortPage(), QStringLiteral("设备排序"));
    SSTab2->addTab(m_picked, QStringLiteral("任选设备"));

    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(6, 6, 6, 6);
    lay->addWidget(SSTab1, 3);
    lay->addWidget(SSTab2, 2);
    lay->addWidget(makeProgressRow());

    // Any change of the grid's current row updates the record view. After a model reset the record
    // is shown again from whatever row is current, which may be none.
    connect(DataGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) { m_record->showRow(m_result, current.row()); });
    connect(m_result, &QAbstractItemModel::modelReset, this, [this] { m_record->showRow(m_result, currentRow()); });
    connect(m_record->cmdModify, &QPushButton::clicked, this, &FrmFind::cmdModify_Click);
    connect(m_conditions->cmdFind, &QPushButton::clicked, this, &FrmFind::cmdFind_Click);
    connect(m_conditions->cmdFree, &QPushButton::clicked, this, &FrmFind::cmdFree_Click);
    connect(m_conditions->cmdPrint, &QPushButton::clicked, this, &FrmFind::cmdPrint_Click);
    connect(m_conditions->cmdExport, &QPushButton::clicked, this, &FrmFind::cmdExport_Click);
    connect(m_picked->cmdAdd, &QPushButton::clicked, this, [this] {
        const int row = currentRow();
        // A machine gone since the search read it leaves the result.
        if (row >= 0
            && !m_picked->add(m_result->idAt(row), m_result->value(row, resultFieldIndex(QStringLiteral("EQUIPMENTNO"))).toString(),
                              ordersql)) {
            // Re-read without search set, so no warning appears and the totals stay as they are.
            runQuery(false);
            // The row stays at the same position, clamped. Example: row 5 in a result that now has
            // 5 rows becomes row 4. An empty result gives -1, and setCurrentRow shows an empty
            // record for it.
            setCurrentRow(std::min(row, int(m_result->rowCount()) - 1));
        }
    });
    connect(m_picked->cmdRemove, &QPushButton::clicked, this, [this] { m_picked->remove(ordersql); });
    connect(m_picked->cmdClearPicked, &QPushButton::clicked, this, [this] { m_picked->clearList(ordersql); });
    connect(m_picked->cmdPrintPicked, &QPushButton::clicked, this, &FrmFind::cmdPrintPicked_Click);
    // Exports start in the home folder; after that, in the folder of the last file chosen.
    m_exportFolder = QDir::homePath();
}

// Figure i goes into grid row i / 3, with its label in column (i % 3) * 2 and its box in the next
// column. Example: i = 7 lands in row 2, columns 2 and 3. m_totals follows the order of
// queryTotalsTexts, which compute_query_totals relies on.
QWidget *FrmFind::makeTotalsPage()
{
    auto *page = new QWidget(SSTab2);
    auto *grid = new QGridLayout(page);
    const char *const captions[] = {"台数", "原值", "净值", "F 机", "F 电", "电动机总功率", "电动机总台数",
                                    "已折旧额", "主电动机总台数", "主电动机总功率", "月折旧额", "新度系数"};
    const char *const names[] = {"txtCount", "txtValue", "txtPure", "txtFji", "txtFdian", "txtPower",
                                 "txtMotors", "txtDepreciated", "txtMainMotors", "txtMainPower", "txtMonthly", "txtNewness"};
    for (int i = 0; i < 12; ++i) {
        QLineEdit *box = figureBox(page, QString::fromLatin1(names[i]));
        grid->addWidget(new QLabel(QString::fromUtf8(captions[i]), page), i / 3, (i % 3) * 2);
        grid->addWidget(box, i / 3, (i % 3) * 2 + 1);
        m_totals << box;
    }
    // The title and its print button take grid row 4, below the four rows of figures; row 5 takes
    // the spare height.
    txtTitle = new QLineEdit(QStringLiteral("汇 总"), page);
    txtTitle->setObjectName(QStringLiteral("txtTitle"));
    auto *print = makeButton(page, QStringLiteral("cmdPrintTotals"), QStringLiteral("打  印"));
    grid->addWidget(new QLabel(QStringLiteral("统计报表表头"), page), 4, 0);
    grid->addWidget(txtTitle, 4, 1, 1, 3);
    grid->addWidget(print, 4, 5);
    grid->setRowStretch(5, 1);
    connect(print, &QPushButton::clicked, this, &FrmFind::cmdPrintTotals_Click);
    return page;
}

// Adds one option per fixed sort and the custom option last. Each button id equals its index, so
// sortChosen treats an id below fixedSorts().size() as a fixed sort. Options fill columns of
// three: i = 4 goes to row 1, column 1.
QWidget *FrmFind::makeSortPage()
{
    auto *page = new QWidget(SSTab2);
    auto *frame = new QGroupBox(QStringLiteral("排序方法"), page);
    frame->setObjectName(QStringLiteral("fraSort"));
    auto *grid = new QGridLayout(frame);
    m_sorts = new QButtonGroup(this);
    QStringList captions;
    for (const FixedSort &s : fixedSorts())
        captions << s.caption;
    captions << kCustomSortCaption;
    for (int i = 0; i < captions.size(); ++i) {
        auto *option = new QRadioButton(captions.at(i), frame);
        option->setObjectName(QStringLiteral("optSort%1").arg(i));
        m_sorts->addButton(option, i);
        grid->addWidget(option, i % 3, i / 3);
    }
    m_sorts->button(0)->setChecked(true);
    auto *lay = new QVBoxLayout(page);
    lay->addWidget(frame);
    lay->addStretch();
    // a click, or a move with the arrow keys, on an option
    connect(m_sorts, &QButtonGroup::idClicked, this, &FrmFind::sortChosen);
    return page;
}

// The row stays hidden except while a workbook is being written.
QWidget *FrmFind::makeProgressRow()
{
    m_progressRow = new QWidget(this);
    auto *lay = new QHBoxLayout(m_progressRow);
    lay->setContentsMargins(0, 0, 0, 0);
    ProgressBar1 = new QProgressBar(m_progressRow);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setTextVisible(false);
    QLabel *note = blueLabel(QStringLiteral("正在导出Excel文件，请稍候..."), m_progressRow);
    note->setObjectName(QStringLiteral("lblExport"));
    lay->addWidget(ProgressBar1, 1);
    lay->addWidget(note);
    m_progressRow->hide();
    return m_progressRow;
}

void FrmFind::showError(const DbError &e) { msg::warning(this, e.text); }

// Reads the picked list in the current order, then fills the condition lists. On the first error
// it shows a warning and skips the first query. It returns true on either path.
bool FrmFind::load()
{
    BusyCursor busy;
    DbError e = m_picked->reread(ordersql);
    if (!e)
        e = m_conditions->fillLists(m_session.equipment());
    m_conditions->cboDepart->setFocus();
    if (e) {
        showError(e);
        return true;
    }
    // The first query uses whatever wheresql holds at this point and also computes the totals.
    runQuery(true);
    return true;
}

int FrmFind::currentRow() const
{
    const QModelIndex i = DataGrid1->currentIndex();
    return i.isValid() ? i.row() : -1;
}

// A row outside the result, such as -1 after an empty result, leaves the grid's current index as
// it is and shows an empty record.
void FrmFind::setCurrentRow(int row)
{
    if (row >= 0 && row < m_result->rowCount())
        DataGrid1->setCurrentIndex(m_result->index(row, 0));
    else
        m_record->showRow(m_result, -1);
}

// On an error the old result stays, because requery leaves it untouched, and false is returned.
// Row 0 is chosen after every successful read.
bool FrmFind::runQuery(bool search)
{
    if (DbError e = m_result->requery(m_session.equipment(), resultKeysStatement(wheresql, ordersql))) {
        showError(e);
        return false;
    }
    setCurrentRow(0);
    if (search) {
        if (m_result->rowCount() == 0)
            msg::warning(this, kNothingFound);
        compute_query_totals();
    }
    return true;
}

// The totals are stored only after they were read without error; an error from either step is
// shown once.
void FrmFind::compute_query_totals()
{
    DbError e;
    const QueryTotals totals = readQueryTotals(m_session.equipment(), wheresql, &e);
    if (!e) {
        const QStringList texts = queryTotalsTexts(totals);
        for (int i = 0; i < m_totals.size(); ++i)
            m_totals.at(i)->setText(texts.at(i));
        e = storeQueryTotals(m_session.equipment(), totals);
    }
    if (e)
        showError(e);
}

// The department number is looked up only when a department is chosen, and an unknown name gives
// an empty number. The sub-department question is asked only for a two-character number, and the
// answer goes into withSubDepartments.
void FrmFind::cmdFind_Click()
{
    FindInput in = m_conditions->input();
    if (!in.depart.isEmpty()) {
        DbError e;
        in.departNumber = departmentNumber(m_session.equipment(), in.depart, &e).value_or(QString());
        if (e)
            return showError(e);
        if (isLevelOneNumber(in.departNumber))
            in.withSubDepartments = msg::askWarning(this, kLevelOneQuestion);
    }
    QString error;
    const std::optional<SqlCondition> condition = findCondition(in, &error);
    // An unusable pattern shows findCondition's reason and leaves wheresql and the result as they
    // were.
    if (!condition)
        return msg::warning(this, error);
    BusyCursor busy;
    wheresql = *condition;
    runQuery(true);
}

// The dialog is built under a busy cursor and shown modally. After it closes with ifOK set,
// freeQueryCondition puts wheresql, as it stands then, in parentheses and appends the exclusions
// ticked at that moment.
void FrmFind::cmdFree_Click()
{
    FrmFindzy *made = nullptr;
    {
        BusyCursor busy; // while the dialog fills its lists
        made = new FrmFindzy(*this);
    }
    {
        gui::Modal dialog(made);
        dialog->exec();
        if (!dialog)
            return;
    }
    if (!ifOK)
        return;
    BusyCursor busy;
    wheresql = freeQueryCondition(wheresql, m_conditions->excluded());
    runQuery(true);
}

// `option` is the button id. A fixed sort sets ordersql directly; the custom option opens the sort
// dialog. When that dialog ends without ifOK, the previous option is checked again and nothing is
// re-read. m_sortOption changes only when the sort is taken. The result is then re-read without
// totals, and the picked list is re-read only when it has rows.
void FrmFind::sortChosen(int option)
{
    if (option < int(fixedSorts().size())) {
        ordersql = fixedSorts().at(option).order;
    } else {
        gui::Modal dialog(new FrmFinddialog(*this));
        dialog->exec();
        if (!dialog)
            return;
        if (!ifOK) {
            m_sorts->button(m_sortOption)->setChecked(true); // the order stays as it was
            return;
        }
    }
    m_sortOption = option;
    BusyCursor busy;
    runQuery(false);
    if (m_picked->model()->rowCount() > 0) {
        if (DbError e = m_picked->reread(ordersql))
            showError(e);
    }
}

// txtsbbh keeps the machine's key so it can be found again after the card closes. The card loads
// under a busy cursor before it is shown.
void FrmFind::cmdModify_Click()
{
    const int row = currentRow();
    if (row < 0)
        return;
    txtsbbh = m_result->idAt(row);
    {
        gui::Modal card(new FrmEQUIPMENT(m_session, txtsbbh, this));
        {
            BusyCursor busy;
            card->load();
        }
        card->exec();
        if (!card)
            return;
    }
    BusyCursor busy;
    // The keys are re-read because the edit may change whether the machine matches, or where it
    // sorts.
    if (DbError e = m_result->requery(m_session.equipment(), resultKeysStatement(wheresql, ordersql)))
        return showError(e);
    // the machine again; when it no longer matches, the row that now stands in its place
    const int found = m_result->rowOfId(txtsbbh);
    // Example: the edited machine was row 10 and no longer matches, and the result now has 8 rows,
    // so row 7 becomes current.
    setCurrentRow(found >= 0 ? found : std::min(row, m_result->rowCount() - 1));
}

void FrmFind::cmdExport_Click()
{
    // The proposed file name comes from today's date and sits in the last export folder.
    const QString proposal = QDir(m_exportFolder).filePath(resultWorkbookName(Clock::today()));
    const QString path = filedlg::saveFileName(this, QStringLiteral("另存为"), proposal,
                                               QStringLiteral("Microsoft Excel文档 (*.xlsx)"));
    if (path.isEmpty())
        return; // cancelled: nothing is written or removed
    m_exportFolder = QFileInfo(path).absolutePath();
    saveas_excel(path);
}

// The bar runs from 1 to rows + 1, and after k rows it is set to k + 1, so it is full when k
// equals rows. The window's height is fixed larger for the export and set back afterwards.
void FrmFind::saveas_excel(const QString &path)
{
    const int rows = m_result->rowCount();
    ProgressBar1->setRange(1, rows + 1);
    ProgressBar1->setValue(1);
    // the window grows to uncover the bar below the tabs
    const int normalHeight = height();
    m_progressRow->show();
    setFixedHeight(normalHeight + twipsToPx(8385 - 7950));
    QString failure;
    {
        BusyCursor busy;
        // One pass of the event loop lets the bar and the larger window paint before the export
        // starts.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        // The bar moves by hundredths; the window answers the screen a few times a second (input
        // waits until the export is done).
        QElapsedTimer sinceEvents;
        sinceEvents.start();
        int shown = 0;
        failure = writeResultWorkbook(m_session.equipment(), path, m_result->ids(), [&](int k) {
            // Example: with 2000 rows, k = 37 gives hundredth 1. The bar is set only when this
            // value changes, or at the last row, and repaint() draws it at once without the event
            // loop. The qint64 product keeps k * 100 from overflowing an int.
            const int hundredth = int(qint64(k) * 100 / std::max(rows, 1));
            if (hundredth != shown || k == rows) {
                shown = hundredth;
                ProgressBar1->setValue(k + 1);
                ProgressBar1->repaint();
            }
            // Every 250 ms, pending events except user input are handled, so the window keeps
            // painting during a long export.
            if (sinceEvents.elapsed() > 250) {
                QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
                sinceEvents.restart();
            }
        });
    }
    // Row 0 is chosen again, the bar is hidden and reset, and the normal height is restored before
    // any failure is shown.
    setCurrentRow(0);
    m_progressRow->hide();
    setFixedHeight(normalHeight);
    ProgressBar1->setValue(1);
    if (!failure.isEmpty())
        msg::warning(this, failure);
}

// This and cmdPrintPicked_Click differ only in the dialog they show. Both print through
// printQueryResult when the dialog closes with ifOK set.
void FrmFind::cmdPrint_Click()
{
    gui::Modal dialog(new FrmFinddialog1(*this));
    dialog->exec();
    if (dialog && ifOK)
        print_query_result();
}

void FrmFind::cmdPrintPicked_Click()
{
    gui::Modal dialog(new FrmFinddialog2(*this));
    dialog->exec();
    if (dialog && ifOK)
        print_query_result();
}

void FrmFind::print_query_result() { printQueryResult(*this); }

// The statistics print takes its heading from the title box as typed.
void FrmFind::cmdPrintTotals_Click() { printStatistics(*this, txtTitle->text()); }

} // namespace qorva::ledger

/*
 * Dialog for the asset changes. Choosing a slot from the combo shows the change's month and reason
 * and loads the machines into the SlotModel grid. Save writes only the fields the user changed and
 * lets the user settle conflicts with other writers. The fill run copies the current values into
 * the slot in transactions of 100 machines. It processes events between batches, so the same
 * button can stop it, and m_running blocks closing until it ends. Write applies the slot to the
 * ledger's current values and then reloads the grid.
 */
#include "depreciation/frmchange.h"

#include "core/Clock.h"
#include "gui/BusyCursor.h"
#include "gui/EditConflicts.h"
#include "gui/MessageBox.h"
#include "depreciation/SlotModel.h"
#include "freereport/frmReport.h"
#include "shared/Controls.h"
#include "shared/PickerBox.h"
#include "shared/RowsModel.h"
#include "shared/Session.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>

namespace qorva::ledger {

namespace {

// The fill button shows kStop while a run is in progress and kFill otherwise; fillSlot tells the
// two states apart by m_running.
const QString kFill = QStringLiteral("把当前原值写入本次变更");
const QString kStop = QStringLiteral("停  止  写  入");
const QString kReady = QStringLiteral("就绪");

// The month is not zero-padded, so month 3 is shown as "3月".
QString shownMonth(const QDate &d) { return QStringLiteral("%1年%2月").arg(d.year()).arg(d.month()); }

} // namespace

frmchange::frmchange(Session &session, QWidget *owner)
    : LedgerDialog(owner), m_session(session), m_changes(session.equipment()), m_model(new SlotModel(m_changes, this, this))
{
    setObjectName(QStringLiteral("frmchange"));
    setWindowTitle(QStringLiteral("资产变更"));
    setPlacement(Place::OnMainWindow, 700);

    Combo1 = new QComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    for (const ChangeSlot &s : kChangeSlots)
        Combo1->addItem(QString::fromUtf8(s.name));
    // No slot is chosen at first. Every button stays disabled until the user activates an entry,
    // because activated is emitted only by user action.
    Combo1->setCurrentIndex(-1);

    auto *info = new QGroupBox(QStringLiteral("变更信息"), this);
    m_month = new PickerBox(QStringLiteral("Text2"), QStringLiteral("DTPicker1"), QStringLiteral("yyyy.MM"), shownMonth,
                            false, info);
    Text1 = makeMemo(info, QStringLiteral("Text1"), 60);
    cmdSave = makeButton(info, QStringLiteral("cmdSave"), QStringLiteral("保存"));
    auto *infoLay = new QGridLayout(info);
    infoLay->addWidget(new QLabel(QStringLiteral("变更日期："), info), 0, 0);
    infoLay->addWidget(m_month, 0, 1);
    infoLay->addWidget(new QLabel(QStringLiteral("变更原因： "), info), 1, 0, Qt::AlignTop);
    infoLay->addWidget(Text1, 1, 1, 1, 2);
    infoLay->addWidget(cmdSave, 0, 2, Qt::AlignRight);

    cmdFill = makeButton(this, QStringLiteral("cmdFill"), kFill);
    cmdWrite = makeButton(this, QStringLiteral("cmdWrite"), QStringLiteral("把本次变更打入原值  "));
    cmdPrint = makeButton(this, QStringLiteral("cmdPrint"), QStringLiteral("打印"));
    DBGrid1 = makeGrid(this, QStringLiteral("DBGrid1"), m_model);
    // AnyKeyPressed lets typing a digit on a slot cell start editing it; SlotModel decides which
    // cells accept edits.
    DBGrid1->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                             | QAbstractItemView::AnyKeyPressed);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectItems);
    DBGrid1->setMinimumSize(680, 320);
    lblhint = new QLabel(kReady, this);
    lblhint->setObjectName(QStringLiteral("lblhint"));

    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("请选择变更："), this));
    top->addWidget(Combo1);
    top->addStretch();
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {cmdFill, cmdWrite, cmdPrint})
        buttons->addWidget(b);
    auto *lay = new QVBoxLayout(this);
    lay->addLayout(top);
    lay->addWidget(info);
    lay->addLayout(buttons);
    lay->addWidget(new QLabel(QStringLiteral("设备数据变更情况："), this));
    lay->addWidget(DBGrid1, 1);
    lay->addWidget(lblhint);

    setButtons(false);
    connect(Combo1, &QComboBox::activated, this, &frmchange::selectChange);
    connect(cmdSave, &QPushButton::clicked, this, &frmchange::saveChange);
    connect(cmdFill, &QPushButton::clicked, this, &frmchange::fillSlot);
    connect(cmdWrite, &QPushButton::clicked, this, &frmchange::writeSlot);
    connect(cmdPrint, &QPushButton::clicked, this, &frmchange::print);
}

void frmchange::showError(const DbError &e) { msg::warning(this, e.text); }

bool frmchange::load()
{
    DbError e;
    const bool parameters = m_changes.hasParameters(&e);
    // A database error refuses the dialog. A busy database gets its own message before the error
    // text.
    if (e) {
        if (e.isBusy())
            msg::warning(parentWidget(),
                         QStringLiteral("可能是用户已在ACCESS中打开了系统数据库，请在关闭ACCESS后重试本窗体！") + e.text,
                         QString());
        else
            msg::warning(parentWidget(), e.text, QStringLiteral("异常错误"));
        return false;
    }
    if (!parameters) {
        msg::warning(parentWidget(), QStringLiteral("折旧参数尚未设置，无法进行该项操作！"));
        return false;
    }
    return true;
}

void frmchange::setButtons(bool on)
{
    for (QPushButton *b : {cmdSave, cmdFill, cmdWrite, cmdPrint})
        b->setEnabled(on);
}

void frmchange::selectChange(int index)
{
    // Guards the -1 index and any index outside kChangeSlots.
    if (index < 0 || index >= int(kChangeSlots.size()))
        return;
    BusyCursor busy;
    m_slot = &kChangeSlots.at(index);
    // The buttons are enabled even when the record cannot be read; the grid is then emptied, so
    // the fill and write buttons find no rows and return.
    setButtons(true);
    if (!showRecord()) {
        m_model->setSlot(m_slot, {});
        return;
    }
    DbError e;
    const QList<SlotRow> rows = m_changes.rows(*m_slot, &e);
    // The rows are shown even when reading them reported an error, and the error is shown after
    // them.
    m_model->setSlot(m_slot, rows);
    if (e)
        showError(e);
}

bool frmchange::showRecord()
{
    DbError e;
    // m_read receives the record as read, which saveChange later uses as the baseline for
    // conflicts.
    const ChangeRecord r = m_changes.select(*m_slot, &e, &m_read);
    const QDate month = changeMonth(r.date);
    // Only an empty date counts as never saved. A stored date that is not empty but cannot be
    // parsed shows an empty box, and saveChange keeps it unless the user picks or types a month.
    m_neverSaved = r.date.trimmed().isEmpty();
    if (!month.isValid()) {
        m_month->setDate(QDate(Clock::today().year(), Clock::today().month(), 1));
        m_month->setText({});
    } else {
        m_month->setDate(month);
        m_month->setText(changeMonthDisplay(r.date));
    }
    Text1->setPlainText(r.reason);
    // Taken after the boxes are filled, so saveChange compares against exactly what was displayed.
    m_shownMonth = m_month->text();
    m_shownReason = Text1->toPlainText();
    if (e)
        showError(e);
    return !e;
}

void frmchange::saveChange()
{
    if (!m_slot)
        return;
    // Only what the user changed is written; a change never saved takes the month of the
    // picker even when it was left as shown. A stored month the box cannot show stays as it is
    // unless the user sets one; a month the user picked is written even when it is the one shown.
    std::optional<QDate> month;
    // A picked month is written even when it equals the one shown; a changed box text also counts
    // as a change.
    if (m_neverSaved || m_month->picked() || m_month->text() != m_shownMonth)
        month = m_month->date();
    std::optional<QString> reason;
    if (Text1->toPlainText() != m_shownReason)
        reason = Text1->toPlainText();
    // Another window changed what the user changed here: the user decides.
    const gui::SettledSave saved = gui::saveSettling(
        this, m_read, [&](QList<FieldConflict> *conflicts) { return m_changes.save(*m_slot, m_read, month, reason, conflicts); });
    if (saved.error)
        showError(saved.error);
    if (!saved.saved())
        return;
    // The record as the file holds it now.
    showRecord();
}

void frmchange::fillSlot()
{
    if (m_model->rowCount() == 0)
        return;
    // A click arriving during a run comes through processEvents in fillFrom. It only raises
    // m_stop, and the loop ends before its next batch.
    if (m_running) {
        m_stop = true;
        cmdFill->setText(kFill);
        return;
    }
    const msg::Button answer =
        msg::show(this,
                  QStringLiteral("写入所有设备吗？选择Yes写入所有设备，选择No从当前位置开始写入，选择Cancel放弃写入操作！"),
                  QString(), msg::Icon::Warning, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    if (answer == QMessageBox::Cancel)
        return;
    // "No" starts at the current row; max guards the -1 row of an invalid index, which then means
    // row 0.
    fillFrom(answer == QMessageBox::Yes ? 0 : std::max(0, DBGrid1->currentIndex().row()));
}

void frmchange::fillFrom(int from)
{
    // The cursor position is kept so it can be restored after the run or after readAgain resets
    // the grid.
    const QModelIndex position = DBGrid1->currentIndex();
    const QString name = QString::fromUtf8(m_slot->name);
    cmdWrite->setEnabled(false);
    cmdPrint->setEnabled(false);
    Combo1->setEnabled(false);
    m_stop = false;
    m_running = true;
    // The grid is locked so no edit re-reads the rows while the loop still counts on them.
    m_model->setLocked(true);
    cmdFill->setText(kStop);
    lblhint->setText(QStringLiteral("正在把") + QStringLiteral("当前原值和净值写入") + name + QStringLiteral("的原值和净值......"));

    // Machines are written in small batches, each in one transaction; between batches the
    // window takes its events, so "停止写入" can be pressed.
    // The grid's rows take what each batch wrote, as the file holds it (another program may have
    // changed a machine's value meanwhile), so a later edit of a cell compares with that.
    constexpr int kBatch = 100;
    DbError e;
    bool gone = false;
    for (int r = from; r < m_model->rowCount() && !m_stop && !e; r += kBatch) {
        // Example: from 0 with 250 rows gives batches 0–99, 100–199 and 200–249, since min(250,
        // 300) − 1 = 249.
        const int last = std::min(m_model->rowCount(), r + kBatch) - 1;
        QList<SlotRow> rows;
        rows.reserve(last - r + 1);
        for (int i = r; i <= last; ++i)
            rows << m_model->row(i);
        bool batchGone = false;
        e = m_changes.fill(*m_slot, rows, &batchGone);
        // A failed batch ends the run; batches already written stay written, because each is its
        // own transaction.
        if (e)
            break;
        gone = gone || batchGone;
        // Hands the grid the batch as it now stands in the file, so later cell edits compare
        // against those values.
        m_model->filled(r, rows);
        lblhint->setText(QStringLiteral("正在写入设备 ") + m_model->row(last).no + m_model->row(last).name);
        // Lets the stop click and repaints through. reject and closeEvent refuse to close while
        // m_running is set.
        QCoreApplication::processEvents();
    }
    // Machines another program deleted or renumbered were passed over: they leave the grid.
    if (gone && !e) {
        msg::warning(this, kRowGoneText);
        m_model->readAgain();
    }
    if (position.isValid())
        DBGrid1->setCurrentIndex(position);
    m_running = false;
    m_model->setLocked(false);
    lblhint->setText(kReady);
    cmdFill->setText(kFill);
    cmdWrite->setEnabled(true);
    cmdPrint->setEnabled(true);
    Combo1->setEnabled(true);
    if (e)
        showError(e);
}

void frmchange::writeSlot()
{
    if (m_model->rowCount() == 0)
        return;
    DbError e;
    // The slot is written only after the change has a saved month; kChangeNotSaved tells the user
    // to save it first.
    if (!changeMonth(m_changes.select(*m_slot, &e).date).isValid() && !e) {
        msg::warning(this, kChangeNotSaved);
        return;
    }
    if (msg::show(this, QStringLiteral("变更数据一旦打入原值和净值就将做为以后进行其它计算的依据，确实要继续吗？"), QString(),
                  msg::Icon::Warning, QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::Yes)
        return;
    const QModelIndex position = DBGrid1->currentIndex();
    setButtons(false);
    Combo1->setEnabled(false);
    {
        BusyCursor busy;
        lblhint->setText(QStringLiteral("正在把") + QString::fromUtf8(m_slot->name) + QStringLiteral("的数据打入原值和净值......"));
        // No events are processed during the write, so repaint forces each progress text onto the
        // screen at once.
        lblhint->repaint();
        QString refusal;
        e = m_changes.write(*m_slot, &refusal, [this](AssetChanges::WritePhase phase) {
            switch (phase) {
            case AssetChanges::WritePhase::Depreciation:
                lblhint->setText(QStringLiteral("正在更新累计折旧额......"));
                break;
            case AssetChanges::WritePhase::Newness:
                lblhint->setText(QStringLiteral("正在更新新度系数......"));
                break;
            case AssetChanges::WritePhase::Periods:
                lblhint->setText(QStringLiteral("正在更新初始折旧日期......"));
                break;
            }
            lblhint->repaint();
        });
        // A refusal from write, with no database error, is shown as a warning.
        if (!e && !refusal.isEmpty())
            msg::warning(this, refusal);
        QList<SlotRow> rows;
        if (!e)
            rows = m_changes.rows(*m_slot, &e);
        // After an error the grid is emptied rather than left holding values the write may have
        // changed.
        m_model->setSlot(m_slot, rows);
        if (position.isValid())
            DBGrid1->setCurrentIndex(position);
    }
    lblhint->setText(kReady);
    setButtons(true);
    Combo1->setEnabled(true);
    if (e)
        showError(e);
}

void frmchange::print()
{
    // The free report window shows the report "资产变更报表" selected in its list.
    frmReport::printKept(m_session, this, assetChangeReport(), QStringLiteral("资产变更报表打印"));
}

void frmchange::reject()
{
    // Escape is ignored during the fill run, as is the close box in closeEvent.
    if (!m_running) // the fill run must end first
        LedgerDialog::reject();
}

void frmchange::closeEvent(QCloseEvent *e)
{
    if (m_running) {
        e->ignore();
        return;
    }
    LedgerDialog::closeEvent(e);
}

} // namespace qorva::ledger

/*
 * Shows the periods for which backups exist in a sorted list, with a grid of the backed-up
 * machines of the current period. Moving the current entry triggers choosePeriod(), which reloads
 * the grid through showRows(). Restoring writes the backups back, sets the owner's next period to
 * the month after the restored one, sets the owner's Ifyes and accepts. Deleting removes one
 * period's backups and, once the list is empty, also the backups without a period. Closing clears
 * Ifyes. load() clears it too, so an unfinished dialog reports no restore.
 */
#include "depreciation/frmdepdialog.h"

#include "gui/BusyCursor.h"
#include "gui/MessageBox.h"
#include "depreciation/DepreciationRules.h"
#include "depreciation/ProgressLine.h"
#include "depreciation/frmdep.h"
#include "shared/Controls.h"
#include "shared/RowsModel.h"
#include "shared/Session.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableView>

namespace qorva::ledger {

// The model has seven columns and is parented to this dialog, so the dialog owns it.
frmdepdialog::frmdepdialog(frmdep &owner)
    : LedgerDialog(&owner, Status::OwnerAndOwn), m_owner(owner), m_backups(owner.session().equipment()),
      m_model(new RowsModel({QStringLiteral("设备编号"), QStringLiteral("设备名称"), QStringLiteral("原值(元)"),
                             QStringLiteral("净值(元)"), QStringLiteral("累计折旧(元)"), QStringLiteral("月折旧额(元)"),
                             QStringLiteral("新度系数")},
                            this))
{
    setObjectName(QStringLiteral("frmdepdialog"));
    setWindowTitle(QStringLiteral("恢复折旧"));
    setPlacement(Place::OnMainWindow, 800);
    removeCloseBox();
    // Only the five money and ratio columns, 2 to 6, get the number format; the number and name
    // stay as text.
    for (int c = 2; c <= 6; ++c)
        m_model->setFormat(c, QStringLiteral("#,##0.00"));

    lstPeriods = new QListWidget(this);
    lstPeriods->setObjectName(QStringLiteral("lstPeriods"));
    lstPeriods->setFixedWidth(110);
    // Because sorting is on, row 0 after addItems is the first period in sort order, not the first
    // one returned.
    lstPeriods->setSortingEnabled(true);
    grdBackups = makeGrid(this, QStringLiteral("grdBackups"), m_model);
    const int widths[] = {95, 110, 105, 100, 105, 100, 70};
    // There are seven widths, one per model column; the last column also stretches.
    for (int c = 0; c < 7; ++c)
        grdBackups->horizontalHeader()->resizeSection(c, widths[c]);
    grdBackups->horizontalHeader()->setStretchLastSection(true);
    grdBackups->setMinimumSize(760, 360);
    cmdRestore = makeButton(this, QStringLiteral("cmdRestore"), QStringLiteral("开始恢复"));
    cmdDelete = makeButton(this, QStringLiteral("cmdDelete"), QStringLiteral("删  除"));
    cmdClose = makeButton(this, QStringLiteral("cmdClose"), QStringLiteral("关  闭"));
    lblProgress = new QLabel(this);
    lblProgress->setObjectName(QStringLiteral("lblProgress"));

    auto *lists = new QHBoxLayout;
    lists->addWidget(lstPeriods);
    lists->addWidget(grdBackups, 1);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(lblProgress, 1);
    for (QPushButton *b : {cmdRestore, cmdDelete, cmdClose})
        bottom->addWidget(b);
    auto *lay = new QVBoxLayout(this);
    lay->addLayout(lists, 1);
    lay->addLayout(bottom);

    // The period shown follows the current entry, chosen by mouse or keys.
    connect(lstPeriods, &QListWidget::currentRowChanged, this, &frmdepdialog::choosePeriod);
    connect(cmdRestore, &QPushButton::clicked, this, &frmdepdialog::restorePeriod);
    connect(cmdDelete, &QPushButton::clicked, this, &frmdepdialog::deletePeriod);
    connect(cmdClose, &QPushButton::clicked, this, &frmdepdialog::closeDialog);
}

bool frmdepdialog::load()
{
    BusyCursor busy;
    m_owner.Ifyes = false;
    DbError e;
    const QStringList periods = m_backups.periods(&e);
    if (e) {
        msg::warning(this, e.text);
        // A failed read is reported, and the dialog still opens with an empty list.
        return true;
    }
    lstPeriods->addItems(periods);
    if (lstPeriods->count() > 0) {
        // Setting the row emits currentRowChanged, which runs choosePeriod() and fills the grid.
        lstPeriods->setCurrentRow(0); // shows it
    } else {
        // With no periods, the grid shows the backups kept without a period.
        showRows(std::nullopt);
    }
    return true;
}

QString frmdepdialog::chosenPeriod() const
{
    const QListWidgetItem *item = lstPeriods->currentItem();
    // An empty string means no entry is current, and callers treat it as nothing to act on.
    return item ? item->text() : QString();
}

void frmdepdialog::enableActions(bool on)
{
    cmdRestore->setEnabled(on);
    cmdDelete->setEnabled(on);
}

void frmdepdialog::showRows(const std::optional<QString> &period)
{
    DbError e;
    const QList<BackupRow> rows = m_backups.rows(period, &e);
    QList<QVariantList> cells;
    cells.reserve(rows.size());
    for (const BackupRow &r : rows)
        cells << QVariantList{r.no, r.name, r.value, r.jingzhi, r.yizje, r.yuezje, r.xdxs};
    m_model->setRows(std::move(cells));
    // Restore and delete are offered only while the grid has rows, even after a failed read.
    enableActions(m_model->rowCount() > 0);
    if (e)
        msg::warning(this, e.text);
}

void frmdepdialog::choosePeriod()
{
    // This guard skips the signal emitted while the list is being emptied.
    if (lstPeriods->count() > 0)
        showRows(chosenPeriod());
}

void frmdepdialog::restorePeriod()
{
    const QString period = chosenPeriod();
    ProgressLine progress(lblProgress);
    DbError e;
    {
        BusyCursor busy;
        progress.show(QStringLiteral("正在进行恢复……"));
        // Every button is disabled while the restore runs, so the dialog cannot be closed partway
        // through.
        enableActions(false);
        cmdClose->setEnabled(false);
        bool restored = false;
        if (!period.isEmpty())
            e = m_backups.restore(period, &restored, [&progress](const QString &no, const QString &name) {
                progress.machine(QStringLiteral("正在恢复： "), no, name);
            });
        progress.clear();
        // The owner's period moves only when something was actually restored.
        if (!e && restored)
            m_owner.setPeriod(periodAfter(period));
    }
    // Only an error re-enables the buttons; otherwise the dialog closes as Accepted.
    if (e) {
        enableActions(true);
        cmdClose->setEnabled(true);
        msg::warning(this, e.text);
        return;
    }
    m_owner.Ifyes = true;
    done(QDialog::Accepted);
}

void frmdepdialog::deletePeriod()
{
    // The row is taken before removal so the entry that moves into its place can be chosen.
    const int row = lstPeriods->currentRow();
    const QString period = chosenPeriod();
    if (period.isEmpty())
        return;
    if (!msg::askWarning(this, QStringLiteral("确实要删除 ") + period + QStringLiteral(" 的备份数据吗？"), msg::kTitleOperation,
                         QMessageBox::NoButton))
        return;
    if (const DbError e = m_backups.remove(period)) {
        msg::warning(this, e.text);
        return;
    }
    {
        const QSignalBlocker quiet(lstPeriods); // the entry taking its place is shown once, below
        delete lstPeriods->takeItem(row);
        if (lstPeriods->count() > 0)
            lstPeriods->setCurrentRow(std::min(row, lstPeriods->count() - 1));
    }
    if (lstPeriods->count() > 0) {
        choosePeriod();
        return;
    }
    // the last period is gone: so are backups without a period
    if (const DbError e = m_backups.remove(std::nullopt))
        msg::warning(this, e.text);
    // With both deletions done, the grid shows whatever is left without a period, normally
    // nothing.
    showRows(std::nullopt);
    enableActions(false);
}

void frmdepdialog::closeDialog()
{
    // Clearing Ifyes tells the owner not to refresh its totals.
    m_owner.Ifyes = false;
    done(QDialog::Rejected);
}

} // namespace qorva::ledger

#include "ledger/card/FrmEqufujian.h"

#include "gui/MessageBox.h"
#include "ledger/card/AttachmentModel.h"
#include "ledger/card/EquipmentCard.h"
#include "ledger/shared/Session.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace qorva::ledger {

FrmEqufujian::FrmEqufujian(Session &session, EquipmentCard &card) : LedgerDialog(&card, Status::OwnerAndOwn)
{
    setObjectName(QStringLiteral("FrmEqufujian"));
    setWindowTitle(QStringLiteral("设备附件"));
    setPlacement(Place::OnMainWindow, 2200);

    // The card named by the caller tag: the machine is its current row.
    m_model = new AttachmentModel(session.equipment(), card.tablerecord.currentId(), this);
    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("DBGrid1"));
    m_grid->setModel(m_model);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectItems);
    m_grid->verticalHeader()->setDefaultSectionSize(m_grid->fontMetrics().height() + 6);
    m_grid->verticalHeader()->setMinimumWidth(22);
    m_grid->horizontalHeader()->setDefaultSectionSize(82);
    m_grid->installEventFilter(this);
    m_grid->setMinimumSize(760, 260);
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &, const QModelIndex &previous) {
                if (previous.isValid())
                    writeRow(previous.row());
            });
    connect(m_model, &AttachmentModel::refused, this, [this](const QString &m) { msg::warning(this, m); });

    auto *del = new QPushButton(QStringLiteral("删除所选附件"), this);
    del->setObjectName(QStringLiteral("cmdDelete"));
    connect(del, &QPushButton::clicked, this, &FrmEqufujian::cmdDelete_Click);

    auto *lay = new QVBoxLayout(this);
    lay->addWidget(m_grid);
    lay->addWidget(del, 0, Qt::AlignRight);
}

bool FrmEqufujian::load()
{
    if (DbError e = m_model->reload())
        msg::warning(this, e.text);
    return true;
}

void FrmEqufujian::writeRow(int row)
{
    if (DbError e = m_model->writeRow(row))
        msg::warning(this, e.text);
}

void FrmEqufujian::reloadAt(int row)
{
    if (DbError e = m_model->reload())
        msg::warning(this, e.text);
    if (m_model->storedCount() > 0) {
        const int at = std::min(row, m_model->storedCount() - 1);
        m_grid->setCurrentIndex(m_model->index(at, std::max(0, m_grid->currentIndex().column())));
    }
}

void FrmEqufujian::cmdDelete_Click()
{
    if (m_model->storedCount() == 0)
        return;
    if (!msg::askWarning(this, QStringLiteral("确实要删除所选择的附件吗？")))
        return;
    const int row = m_grid->currentIndex().isValid() ? m_grid->currentIndex().row() : -1;
    if (row < 0)
        return;
    if (m_model->isNewRow(row)) {
        if (msg::askWarning(this, QStringLiteral("该记录需刷新后才能删除，现在刷新吗？")))
            reloadAt(0);
        return;
    }
    if (DbError e = m_model->removeRow(row)) {
        msg::warning(this, QStringLiteral("错误号%1：%2").arg(e.code).arg(e.text));
        return;
    }
    m_grid->setCurrentIndex({}); // the deleted row's changes are gone with it
    reloadAt(row);
}

bool FrmEqufujian::eventFilter(QObject *watched, QEvent *e)
{
    if (watched == m_grid && e->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(e)->key() == Qt::Key_Delete) {
        // Rows chosen by their record selectors go at once, without a question.
        QList<int> rows;
        for (const QModelIndex &i : m_grid->selectionModel()->selectedRows())
            rows << i.row();
        if (rows.isEmpty())
            return false;
        std::sort(rows.begin(), rows.end());
        for (int r : rows) {
            if (DbError err = m_model->removeRow(r)) {
                msg::warning(this, QStringLiteral("错误号%1：%2").arg(err.code).arg(err.text));
                break;
            }
        }
        m_grid->setCurrentIndex({});
        reloadAt(rows.first());
        return true;
    }
    return LedgerDialog::eventFilter(watched, e);
}

void FrmEqufujian::done(int result)
{
    // Leaving the window leaves the row being typed: it is stored like any other.
    if (m_grid->currentIndex().isValid()) {
        m_grid->setCurrentIndex({});
    }
    for (int r = 0; r < m_model->rowCount(); ++r) {
        if (m_model->isDirty(r))
            writeRow(r);
    }
    LedgerDialog::done(result);
}

} // namespace qorva::ledger

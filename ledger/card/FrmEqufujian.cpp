#include "card/FrmEqufujian.h"

#include "gui/EditConflicts.h"
#include "gui/MessageBox.h"
#include "card/AttachmentModel.h"
#include "card/EquipmentCard.h"
#include "shared/Session.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPersistentModelIndex>
#include <QPushButton>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace qorva::ledger {

// The grid's cell editor; a cell whose value was refused opens again with the text as typed.
class RetypeDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void setRetype(const QModelIndex &index, const QString &typed)
    {
        m_index = index;
        m_typed = typed;
    }

    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        auto *line = qobject_cast<QLineEdit *>(editor);
        if (line && m_index.isValid() && index == m_index) {
            line->setText(m_typed);
            line->selectAll();
            m_index = QPersistentModelIndex();
            return;
        }
        QStyledItemDelegate::setEditorData(editor, index);
    }

private:
    mutable QPersistentModelIndex m_index;
    QString m_typed;
};

namespace {

// A row another program deleted or renumbered is said in words alone.
QString deleteErrorText(const DbError &e)
{
    return e.isRowGone() ? e.text : QStringLiteral("错误号%1：%2").arg(e.code).arg(e.text);
}

} // namespace

FrmEqufujian::FrmEqufujian(Session &session, EquipmentCard &card) : LedgerDialog(&card, Status::OwnerAndOwn)
{
    setObjectName(QStringLiteral("FrmEqufujian"));
    setWindowTitle(QStringLiteral("设备附件"));
    setPlacement(Place::OnMainWindow, 2200);

    // The card named by the caller tag: the machine is its current row.
    m_model = new AttachmentModel(session.equipment(), card.tablerecord.currentId(), card.machineNumber(), this);
    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("DBGrid1"));
    m_grid->setModel(m_model);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectItems);
    m_grid->verticalHeader()->setDefaultSectionSize(m_grid->fontMetrics().height() + 6);
    m_grid->verticalHeader()->setMinimumWidth(22);
    m_grid->horizontalHeader()->setDefaultSectionSize(82);
    m_grid->installEventFilter(this);
    // Every column in sight, with room for a vertical scroll bar.
    const int columnWidth = m_grid->horizontalHeader()->defaultSectionSize() * m_model->columnCount();
    m_grid->setMinimumSize(m_grid->verticalHeader()->minimumWidth() + columnWidth + m_grid->frameWidth() * 2
                               + m_grid->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 4,
                           260);
    m_delegate = new RetypeDelegate(m_grid);
    m_grid->setItemDelegate(m_delegate);
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &, const QModelIndex &previous) {
                if (previous.isValid())
                    leaveRow(previous);
            });
    // Enter in a cell: the cell takes the value, then the row is left for the next one.
    connect(m_delegate, &QAbstractItemDelegate::closeEditor, this,
            [this](QWidget *, QAbstractItemDelegate::EndEditHint hint) {
                if (hint == QAbstractItemDelegate::SubmitModelCache && !m_model->hasRefusal())
                    nextRow();
            });
    connect(m_model, &AttachmentModel::refused, this,
            [this](const QModelIndex &index, const QString &typed, const QString &message) {
                msg::warning(this, message);
                // Once the grid has finished its move, back into the cell.
                QTimer::singleShot(0, this, [this, cell = QPersistentModelIndex(index), typed] { retype(cell, typed); });
            });

    auto *del = new QPushButton(QStringLiteral("删除所选附件"), this);
    del->setObjectName(QStringLiteral("cmdDelete"));
    del->setAutoDefault(false); // Enter belongs to the grid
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

bool FrmEqufujian::writeRow(int row)
{
    // Another window or program changed a cell the user changed: the user decides.
    const gui::SettledSave saved = gui::saveSettling(
        this, m_model->dirtyRead(), [&](QList<FieldConflict> *conflicts) { return m_model->writeRow(row, conflicts); });
    if (saved.error)
        msg::warning(this, saved.error.text);
    if (saved.error.isRowGone()) {
        // The row (or the machine) another program deleted or renumbered leaves the grid, which
        // shows what the file holds once the grid has finished its move.
        QTimer::singleShot(0, this, [this, row] { reloadAt(row); });
        return true;
    }
    if (saved.cancelled)
        m_backToRow = true;
    return saved.saved();
}

void FrmEqufujian::leaveRow(const QModelIndex &cell)
{
    if (writeRow(cell.row()))
        return;
    QTimer::singleShot(0, this, [this, back = QPersistentModelIndex(cell)] {
        if (back.isValid())
            m_grid->setCurrentIndex(back);
    });
}

void FrmEqufujian::nextRow()
{
    const QModelIndex at = m_grid->currentIndex();
    if (at.isValid() && at.row() + 1 < m_model->rowCount())
        m_grid->setCurrentIndex(m_model->index(at.row() + 1, 0));
}

void FrmEqufujian::retype(const QModelIndex &index, const QString &typed)
{
    if (!index.isValid())
        return;
    m_grid->setCurrentIndex(index);
    m_model->clearRefusal();
    m_delegate->setRetype(index, typed);
    m_grid->edit(index);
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
        msg::warning(this, deleteErrorText(e));
        if (!e.isRowGone())
            return;
    }
    m_grid->setCurrentIndex({}); // the deleted row's changes are gone with it
    reloadAt(row);
}

bool FrmEqufujian::eventFilter(QObject *watched, QEvent *e)
{
    if (watched != m_grid || e->type() != QEvent::KeyPress)
        return LedgerDialog::eventFilter(watched, e);
    const int key = static_cast<QKeyEvent *>(e)->key();
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && m_grid->hasFocus()) {
        // (Enter in a cell's editor goes on once the editor has closed.)
        nextRow();
        return true;
    }
    if (key == Qt::Key_Delete) {
        // Rows chosen by their record selectors go at once, without a question.
        QList<int> rows;
        for (const QModelIndex &i : m_grid->selectionModel()->selectedRows())
            rows << i.row();
        if (rows.isEmpty())
            return false;
        std::sort(rows.begin(), rows.end());
        // A row another program deleted or renumbered meanwhile is passed over, and said once
        // the others are deleted; any other error stops the deletes.
        bool gone = false;
        DbError failed;
        for (int r : rows) {
            const DbError err = m_model->removeRow(r);
            if (err.isRowGone())
                gone = true;
            else if ((failed = err))
                break;
        }
        if (gone)
            msg::warning(this, kRowGoneText);
        if (failed)
            msg::warning(this, deleteErrorText(failed));
        m_grid->setCurrentIndex({});
        reloadAt(rows.first());
        return true;
    }
    return LedgerDialog::eventFilter(watched, e);
}

void FrmEqufujian::done(int result)
{
    // Closing the window leaves the row being typed: it is stored like any other (a row that
    // cannot be written is reported, and the window still closes). A value the grid refused
    // keeps the window open on its cell until it is corrected or dropped with Esc, and so does
    // the user's choice to go on editing a row another program changed meanwhile.
    m_backToRow = false;
    if (m_grid->currentIndex().isValid())
        m_grid->setCurrentIndex({});
    else if (const int dirty = m_model->dirtyRow(); dirty >= 0)
        writeRow(dirty);
    if (m_model->hasRefusal() || m_backToRow)
        return;
    LedgerDialog::done(result);
}

} // namespace qorva::ledger

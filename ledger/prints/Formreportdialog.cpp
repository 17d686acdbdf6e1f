/*
 * Runs the custom sort dialog. The candidates from orderCandidates() fill List1, each item
 * carrying its column under kColumnRole. The buttons move the current entry between the lists, or
 * rewrite its text with a direction, so the shown text changes while the column stays in the
 * item's data. Only "确 定" reaches the report: it rebuilds sortOrder from List2 and accepts.
 */
#include "prints/Formreportdialog.h"

#include "gui/MessageBox.h"
#include "prints/FormReport.h"
#include "prints/PrintOrder.h"
#include "shared/Controls.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace qorva::ledger {

namespace {
// The item data role that holds a candidate's column; it travels with the item between the lists
// and is untouched by caption and direction edits.
constexpr int kColumnRole = Qt::UserRole;

// Moves the current entry of `from` to the end of `to` with `text`, selects it there and selects
// the entry of `from` now at its place (or the last one).
void moveCurrent(QListWidget *from, QListWidget *to, const QString &text)
{
    const int row = from->currentRow();
    // The item itself moves, so its column goes with it; callers check for a current item first.
    QListWidgetItem *item = from->takeItem(row);
    item->setText(text);
    to->addItem(item);
    to->setCurrentItem(item);
    // Example: with three entries and the last (row 2) taken, row min(2, 1) = 1 is selected; with
    // row 0 taken, the former row 1, now at row 0, is selected. An emptied list is left without a
    // selection.
    if (from->count() > 0)
        from->setCurrentRow(std::min(row, from->count() - 1));
}
} // namespace

Formreportdialog::Formreportdialog(FormReport &report) : LedgerDialog(&report, Status::OwnerAndOwn), m_report(report)
{
    setObjectName(QStringLiteral("Formreportdialog"));
    setWindowTitle(QStringLiteral("自定义排序"));
    setPlacement(Place::CentreOnScreen);

    List1 = new QListWidget(this);
    List1->setObjectName(QStringLiteral("List1"));
    List2 = new QListWidget(this);
    List2->setObjectName(QStringLiteral("List2"));
    for (QListWidget *list : {List1, List2}) {
        list->setFont(QFont(QStringLiteral("WenQuanYi Zen Hei Mono")));
        list->setMinimumSize(230, 300);
    }
    for (const OrderField &f : orderCandidates()) {
        auto *item = new QListWidgetItem(f.caption, List1);
        item->setData(kColumnRole, f.column);
    }
    // Selects the first candidate so that ">" moves one without a click first.
    List1->setCurrentRow(0);

    QPushButton *add = makeButton(this, QStringLiteral("cmdAdd"), QStringLiteral(">"));
    m_remove = makeButton(this, QStringLiteral("cmdRemove"), QStringLiteral("<"));
    m_up = makeButton(this, QStringLiteral("cmdAscending"), QStringLiteral("升 序"));
    m_down = makeButton(this, QStringLiteral("cmdDescending"), QStringLiteral("降 序"));
    QPushButton *ok = makeDefaultButton(this, QStringLiteral("cmdOK"), QStringLiteral("确 定"));
    QPushButton *cancel = makeButton(this, QStringLiteral("cmdCancel"), QStringLiteral("取 消"));
    connect(add, &QPushButton::clicked, this, &Formreportdialog::cmdAdd_Click);
    connect(m_remove, &QPushButton::clicked, this, &Formreportdialog::cmdRemove_Click);
    connect(m_up, &QPushButton::clicked, this, &Formreportdialog::cmdAscending_Click);
    connect(m_down, &QPushButton::clicked, this, &Formreportdialog::cmdDescending_Click);
    connect(ok, &QPushButton::clicked, this, &Formreportdialog::cmdOK_Click);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto *middle = new QVBoxLayout;
    middle->addStretch();
    for (QPushButton *b : {add, m_remove, m_up, m_down})
        middle->addWidget(b);
    middle->addStretch();
    auto *lists = new QGridLayout;
    lists->addWidget(new QLabel(QStringLiteral("侯选字段："), this), 0, 0);
    lists->addWidget(new QLabel(QStringLiteral("选中字段："), this), 0, 2);
    lists->addWidget(List1, 1, 0);
    lists->addLayout(middle, 1, 1);
    lists->addWidget(List2, 1, 2);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(lists);
    layout->addLayout(centredRow({ok, cancel}));
    updateButtons();
    setFocusProxy(List1);
}

void Formreportdialog::updateButtons()
{
    const bool chosen = List2->count() > 0;
    for (QPushButton *b : {m_remove, m_up, m_down})
        b->setEnabled(chosen);
}

void Formreportdialog::cmdAdd_Click()
{
    // The limit is checked before anything moves: once kMaxOrderFields entries are chosen, a
    // further ">" only warns.
    if (List2->count() >= kMaxOrderFields) {
        msg::warning(this, QStringLiteral("选中的排序字段不可以超过10个！"));
        return;
    }
    if (!List1->currentItem())
        return;
    moveCurrent(List1, List2, List1->currentItem()->text());
    updateButtons();
}

void Formreportdialog::cmdRemove_Click()
{
    if (!List2->currentItem())
        return;
    // The entry goes back under the caption that captionOf takes from its shown text, at the end
    // of List1 rather than at its former place.
    moveCurrent(List2, List1, captionOf(List2->currentItem()->text()));
    updateButtons();
}

void Formreportdialog::direct(bool descending)
{
    // Only the text changes; the column in the item's data stays, and with no current entry
    // nothing happens.
    if (QListWidgetItem *item = List2->currentItem())
        item->setText(directedText(item->text(), descending ? OrderDirection::Descending : OrderDirection::Ascending));
}

void Formreportdialog::cmdAscending_Click() { direct(false); }
void Formreportdialog::cmdDescending_Click() { direct(true); }

void Formreportdialog::cmdOK_Click()
{
    // With nothing chosen the dialog warns and stays open, so sortOrder is never set empty here.
    if (List2->count() == 0) {
        msg::warning(this, QStringLiteral("请选择排序字段！"));
        return;
    }
    QList<OrderChoice> order;
    for (int i = 0; i < List2->count(); ++i) {
        const QListWidgetItem *item = List2->item(i);
        // The order follows List2 from top to bottom; each direction is read back from the item's
        // text.
        order << OrderChoice{item->data(kColumnRole).toString(), directionOf(item->text())};
    }
    // sortOrder is replaced whole and only here; cancelling leaves it as it was.
    m_report.sortOrder = order;
    accept();
}

} // namespace qorva::ledger

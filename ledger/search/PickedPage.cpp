/*
 * Shows the picked machines in a grid over a FindResultModel and changes them through PickedList.
 * Each change is followed by reread(), which queries the list again in the order the caller passes
 * and picks the current row: the machine just added, the same index after a removal, else row 0.
 * "汇 总" fills six boxes from pickedTotalsTexts.
 */
#include "search/PickedPage.h"

#include "gui/GridColumns.h"
#include "gui/MessageBox.h"
#include "search/FindCondition.h"
#include "search/FindResultModel.h"
#include "search/FindTotals.h"
#include "search/PickedList.h"
#include "shared/Controls.h"
#include "shared/RowsModel.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace qorva::ledger {

PickedPage::PickedPage(const QSqlDatabase &db, QWidget *parent)
    : QWidget(parent), m_db(db), m_model(new FindResultModel(pickedGridColumns(), this))
{
    m_model->setObjectName(QStringLiteral("DataPicked"));
    DataGrid2 = makeGrid(this, QStringLiteral("DataGrid2"), m_model);
    gui::fitColumnsToContents(DataGrid2);

    cmdAdd = makeButton(this, QStringLiteral("cmdAdd"), QStringLiteral("添 加"));
    cmdRemove = makeButton(this, QStringLiteral("cmdRemove"), QStringLiteral("移 除"));
    cmdClearPicked = makeButton(this, QStringLiteral("cmdClearPicked"), QStringLiteral("清 空"));
    cmdPrintPicked = makeButton(this, QStringLiteral("cmdPrintPicked"), QStringLiteral("打 印"));
    auto *buttons = new QVBoxLayout;
    for (QPushButton *b : {cmdAdd, cmdRemove, cmdClearPicked, cmdPrintPicked})
        buttons->addWidget(b);
    buttons->addStretch();

    auto *frame = new QGroupBox(QStringLiteral("所选设备统计"), this);
    frame->setObjectName(QStringLiteral("fraPicked"));
    auto *grid = new QGridLayout(frame);
    // Captions and object names are parallel arrays of six, and sumBoxes are filled in this order;
    // showTotals matches the texts to them by index.
    const char *const captions[] = {"台数", "原值", "净值", "新度系数", "已折旧额", "月折旧额"};
    const char *const names[] = {"txtPickedCount", "txtPickedValue", "txtPickedPure",
                                 "txtPickedNewness", "txtPickedDepreciated", "txtPickedMonthly"};
    for (int i = 0; i < 6; ++i) {
        auto *box = new QLineEdit(frame);
        box->setObjectName(QString::fromLatin1(names[i]));
        box->setReadOnly(true);
        box->setAlignment(Qt::AlignRight);
        grid->addWidget(new QLabel(QString::fromUtf8(captions[i]), frame), i, 0);
        grid->addWidget(box, i, 1);
        sumBoxes << box;
    }
    cmdSum = makeButton(frame, QStringLiteral("cmdSum"), QStringLiteral("汇 总"));
    grid->addWidget(cmdSum, 6, 0, 1, 2);

    auto *lay = new QHBoxLayout(this);
    lay->addWidget(DataGrid2, 1);
    lay->addLayout(buttons);
    lay->addWidget(frame);

    connect(cmdSum, &QPushButton::clicked, this, &PickedPage::showTotals);
}

// -1 when the grid has no current index.
int PickedPage::currentRow() const { return DataGrid2->currentIndex().isValid() ? DataGrid2->currentIndex().row() : -1; }

DbError PickedPage::reread(const SortOrder &order, qint64 current, int fallbackRow)
{
    const DbError e = m_model->requery(m_db, pickedKeysStatement(order));
    // On error the current row is left alone.
    if (e)
        return e;
    // current 0 means no machine is asked for; a machine not listed also gives -1 and falls back.
    int row = current ? m_model->rowOfId(current) : -1;
    if (row < 0)
        row = std::min(fallbackRow, m_model->rowCount() - 1);
    if (row >= 0)
        DataGrid2->setCurrentIndex(m_model->index(row, 0));
    return {};
}

bool PickedPage::add(qint64 id, const QString &equipmentNo, const SortOrder &order)
{
    DbError e;
    const PickedList::Added added = PickedList(m_db).add(id, equipmentNo, &e);
    // A machine picked already is warned and counts as handled, so the caller does not read its
    // rows again.
    if (added == PickedList::Added::AlreadyPicked) {
        msg::warning(this, PickedList::alreadyPickedMessage(equipmentNo));
        return true;
    }
    // The machine shown is no longer the one read: false tells the caller to read its own rows
    // again.
    if (e.isRowGone()) {
        msg::warning(this, e.text);
        return false;
    }
    if (!e)
        e = reread(order, id);
    if (e)
        msg::warning(this, e.text);
    return true;
}

void PickedPage::remove(const SortOrder &order)
{
    const int row = currentRow();
    // Nothing happens without a listed, current row.
    if (m_model->rowCount() == 0 || row < 0)
        return;
    // The key is the row's id with its EQUIPMENTNO as read, so a machine changed since the read is
    // refused as gone.
    DbError e = PickedList(m_db).remove(m_model->idAt(row),
                                        m_model->value(row, resultFieldIndex(QStringLiteral("EQUIPMENTNO"))).toString());
    if (e.isRowGone()) {
        // The machine shown is no longer the one read: said, and the list shows what the file holds.
        msg::warning(this, e.text);
        e = {};
    }
    if (!e)
        e = reread(order, 0, row);
    if (e)
        msg::warning(this, e.text);
}

void PickedPage::clearList(const SortOrder &order)
{
    // An empty list runs no statement.
    if (m_model->rowCount() == 0)
        return;
    DbError e = PickedList(m_db).clear();
    if (!e)
        e = reread(order);
    if (e)
        msg::warning(this, e.text);
}

void PickedPage::showTotals()
{
    DbError e;
    const QStringList texts = pickedTotalsTexts(m_db, &e);
    if (e) {
        msg::warning(this, e.text);
        return;
    }
    // Only as many boxes as there are texts are filled; any others keep their old text.
    for (int i = 0; i < sumBoxes.size() && i < texts.size(); ++i)
        sumBoxes.at(i)->setText(texts.at(i));
}

} // namespace qorva::ledger

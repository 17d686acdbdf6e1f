#pragma once
#include "core/DbError.h"
#include "search/SortOrder.h"

#include <QList>
#include <QSqlDatabase>
#include <QWidget>

class QLineEdit;
class QPushButton;
class QTableView;

namespace qorva::ledger {

class FindResultModel;

// The tab "任选设备": the picked machines that have a department, in the search's order, with
// the buttons "添 加", "移 除", "清 空", "打 印", and the frame "所选设备统计" with its totals
// and "汇 总". The window connects "打 印" and tells what "添 加" adds.
class PickedPage : public QWidget {
    Q_OBJECT
public:
    PickedPage(const QSqlDatabase &db, QWidget *parent = nullptr);

    // Reads the list again in `order`; `current` becomes the current row when it is listed, else
    // the row at `fallbackRow` (the last when it is past the end).
    DbError reread(const SortOrder &order, qint64 current = 0, int fallbackRow = 0);
    FindResultModel *model() const { return m_model; }
    int currentRow() const;

    // "添 加" of machine `id` numbered `equipmentNo`, then the list in `order`. False when the
    // machine is no longer the one read (said): the caller reads its rows again.
    bool add(qint64 id, const QString &equipmentNo, const SortOrder &order);
    void remove(const SortOrder &order);
    void clearList(const SortOrder &order);
    void showTotals();

    QTableView *DataGrid2;
    QPushButton *cmdAdd, *cmdRemove, *cmdClearPicked, *cmdPrintPicked, *cmdSum;
    QList<QLineEdit *> sumBoxes; // 台数, 原值, 净值, 新度系数, 已折旧额, 月折旧额

private:
    QSqlDatabase m_db;
    FindResultModel *m_model;
};

} // namespace qorva::ledger

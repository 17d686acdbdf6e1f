#pragma once
#include "core/DbError.h"
#include "picker/SqlCondition.h"
#include "search/SortOrder.h"
#include "shared/LedgerDialog.h"

#include <QList>
#include <QString>

class QButtonGroup;
class QLabel;
class QLineEdit;
class QProgressBar;
class QTabWidget;
class QTableView;
class QWidget;

namespace qorva::ledger {

class FindConditionPage;
class FindResultModel;
class PickedPage;
class RecordView;
class Session;

// "设备查询及排序": the search of the ledger. The upper tabs show the machines found, one at a
// time ("单台设备", with "设备修改") and as a list ("设备列表"); the lower tabs hold the
// conditions ("设备查询"), the totals of the result ("统计信息"), the orders ("设备排序") and
// the picked list ("任选设备"). Its dialogs read and write the public members.
class FrmFind : public LedgerDialog {
    Q_OBJECT
public:
    FrmFind(Session &session, QWidget *owner);
    bool load() override;

    // The condition of the current result (empty: every machine with a department) and its order.
    SqlCondition wheresql;
    SortOrder ordersql;
    qint64 txtsbbh = 0; // the machine handed to the card by "设备修改"
    bool ifOK = false;  // the dialog that just closed was confirmed
    // print choices: as a ledger (else a free report), the main table (else the appendix),
    // the picked list (else the result), the title
    bool ifTZ = true;
    bool ifZB = true;
    bool ifRX = false;
    QString strtext;

    // The export of the current result to the workbook `path`.
    void saveas_excel(const QString &path);
    // The totals of the current condition, shown and stored.
    void compute_query_totals();
    // The print the print dialogs asked for.
    void print_query_result();

    Session &session() const { return m_session; }
    FindResultModel *result() const { return m_result; }
    PickedPage *picked() const { return m_picked; }
    FindConditionPage *conditions() const { return m_conditions; }
    // The row of the result that is current; -1 when there is none.
    int currentRow() const;

private:
    QWidget *makeTotalsPage();
    QWidget *makeSortPage();
    QWidget *makeProgressRow();

    // Runs the query of wheresql and ordersql; a search also says when nothing was found and
    // computes the totals. False when the query failed (the result stays as it was).
    bool runQuery(bool search);
    void setCurrentRow(int row);
    void showError(const DbError &e);

    void cmdFind_Click();
    void cmdFree_Click();
    void cmdExport_Click();
    void cmdPrint_Click();
    void cmdPrintPicked_Click();
    void cmdPrintTotals_Click();
    void cmdModify_Click();
    void sortChosen(int option);

    Session &m_session;
    FindResultModel *m_result;
    QTabWidget *SSTab1, *SSTab2;
    RecordView *m_record;
    QTableView *DataGrid1;
    FindConditionPage *m_conditions;
    PickedPage *m_picked;
    QList<QLineEdit *> m_totals;
    QLineEdit *txtTitle;
    QButtonGroup *m_sorts;
    int m_sortOption = 0;
    QWidget *m_progressRow;
    QProgressBar *ProgressBar1;
    QString m_exportFolder;
};

} // namespace qorva::ledger

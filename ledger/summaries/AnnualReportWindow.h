#pragma once
#include "picker/SqlCondition.h"
#include "report/Report.h"
#include "shared/LedgerDialog.h"

class QAction;
class QLabel;
class QTableView;

namespace qorva::ledger {

struct AnnualReturn;
class ReturnRowsModel;
class Session;

// The window of an annual return: one year's rows (or the template's) in an editable grid, the
// menu that writes, counts, rates, deletes, edits the template and prints. The repair and the
// accident returns are this window configured with their return.
class AnnualReportWindow : public LedgerDialog {
    Q_OBJECT
public:
    AnnualReportWindow(Session &session, QWidget *owner, const AnnualReturn &r, const QString &form, const QString &caption);
    bool load() override;

    const AnnualReturn &annualReturn() const { return m_return; }
    ReturnRowsModel *rows() const { return m_model; }
    bool templateMode() const { return m_template; }

    // Set by the year dialog.
    QString Myniandu;
    bool OkCancel = false;

    // The print's report as the preview would show it.
    report::Report printReport(DbError *err) const;

protected:
    virtual bool chooseYear() = 0; // shows the year dialog
    Session &m_session;

private:
    void showYear();
    void writeReport();
    void countMachines();
    void computeRates();
    void deleteReport();
    void editTemplate();
    void print();
    void enableYearEntries();
    bool failed(const DbError &e);
    SqlStatement printRows() const;
    QHash<QString, QString> printLabels() const;

    const AnnualReturn &m_return;
    bool m_template = false;
    ReturnRowsModel *m_model;
    QTableView *DBGrid1;
    QLabel *m_heading;
    QLabel *Labniandu;
    QLabel *m_yearWord;
    QLabel *Labmoban;
    QAction *m_count = nullptr;
    QAction *m_rate = nullptr;
    QAction *m_delete;
};

// "设备维修情况年度报表": the repair return.
class frmmaintain : public AnnualReportWindow {
    Q_OBJECT
public:
    frmmaintain(Session &session, QWidget *owner);

protected:
    bool chooseYear() override;
};

// "设备事故情况年度报表": the accident return.
class frmincident : public AnnualReportWindow {
    Q_OBJECT
public:
    frmincident(Session &session, QWidget *owner);

protected:
    bool chooseYear() override;
};

// The printed returns on their prescribed form.
report::Report annualReturnReport(const AnnualReturn &r);

} // namespace qorva::ledger

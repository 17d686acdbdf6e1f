#pragma once
#include "report/Report.h"
#include "shared/BandedPrint.h"
#include "shared/LedgerDialog.h"
#include "summaries/SummaryRun.h"

#include <QElapsedTimer>
#include <QHash>

#include <memory>

class QCheckBox;
class QFrame;
class QGridLayout;
class QLabel;
class QPushButton;
class QTableView;

namespace qorva::ledger {

class RowsModel;
class Session;

// The window of a statistical summary: the toggle "汇总计算" / "取消汇总计算" that starts a run and
// cancels it, the question before old results are deleted, the phase and progress texts, the
// grid of the result table and its print. Each summary window is this frame configured with its
// summary, captions and print.
class SummaryWindow : public LedgerDialog {
    Q_OBJECT
public:
    SummaryWindow(Session &session, QWidget *owner, const QString &form, const QString &caption,
                  std::unique_ptr<Summary> summary);

    bool load() override;
    bool isRunning() const { return m_running; }
    RowsModel *rows() const { return m_model; }
    // Shows the warning of a cancelled run and the table as it stands.
    void Msgbox_tishi();
    // The print's report with its rows and labels, as the preview would show it.
    report::Report printReport(DbError *err) const;

protected:
    // The grid's captions and number formats, the name column first.
    virtual QStringList captions() const = 0;
    virtual QString numberFormat(int column) const;
    // The layout of the print and its own labels.
    virtual report::Report layout() const = 0;
    virtual QHash<QString, QString> printLabels() const { return {}; }
    // The warning when the print is wider than the paper less the margins.
    virtual PageChecks pageChecks() const { return {}; }
    // Before a run reads its rows (the service-age summary takes its decade here).
    virtual void beforeRun() {}
    virtual void afterRun() {}
    void refreshCaptions();
    Summary &summary() const { return m_summary; }
    void showTable();

    Session &m_session;
    QGridLayout *m_top; // the top rows: status box, own controls, buttons
    QCheckBox *Check1 = nullptr;

    void closeEvent(QCloseEvent *e) override;
    void reject() override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void refreshClicked();
    void run();
    void cancel();
    void setIdle(bool idle);
    void yieldNow(bool force);
    void print();

    std::unique_ptr<Summary> m_owned;
    Summary &m_summary;
    RowsModel *m_model;
    QPushButton *cmdrefresh;
    QPushButton *cmdprint;
    QPushButton *cmdClose;
    QFrame *Picture1;
    QLabel *Label1;
    QLabel *Label2;
    QTableView *DBGrid1;
    bool m_running = false;   // the run's flag, cleared by a cancel
    bool m_inRun = false;     // the run's handler has not returned yet
    bool m_closeRequested = false;
    QString m_progress;
    QElapsedTimer m_sinceYield;
};

} // namespace qorva::ledger

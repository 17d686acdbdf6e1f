#pragma once
#include "core/Database.h"
#include "freereport/FreeReports.h"
#include "shared/LedgerDialog.h"

#include <memory>

class QLabel;
class QListWidget;
class QPushButton;

namespace qorva::report {
struct Report;
}

namespace qorva::ledger {

class Session;

// "报表": the free reports. Lists the report names (lstReport), makes a new report as a copy of
// the template, renames and deletes reports, opens the design window on the selected report,
// sets up the printer, and prints the selected report: generated from its definition and shown
// in the print preview, from which the user prints. While a report is generated the print
// button cancels it (Ctrl+C too). The window reads the reports on a read-only connection
// (cnnEquipment) of its own, open while the window is.
class frmReport : public LedgerDialog {
    Q_OBJECT
public:
    frmReport(Session &session, QWidget *owner);
    ~frmReport() override;
    bool load() override;

    // The protocol of the windows that print through a report of their own: the report is made
    // when it is missing (or takes its condition, as the report asks), the window opens modally
    // over `opener` on it with `caption`, and the main window's status names both windows.
    static void printKept(Session &session, QWidget *opener, const KeptReport &report, const QString &caption);

    QListWidget *lstReport = nullptr;
    // True from the moment a print starts until it ends or is cancelled.
    bool iscancel = false;

    // Fills the list with `reports` in their order and selects `selected` (the first entry when
    // empty or absent). An entry keeps its report's rowid: renamed and deleted, it reaches only
    // the report the list read.
    void fillList(const QList<FreeReports::Entry> &reports, const QString &selected = {});
    // The same for names alone (the reports are then reached by their names).
    void fillList(const QStringList &names, const QString &selected = {});
    // Reads the reports again, keeping `selected` or else the entry at the current place.
    void reread(const QString &selected = {});
    QString selectedName() const;
    // The selected report's rowid as the list read it; 0 when none (or reached by name).
    qint64 selectedRowid() const;

    void cmdAddReport_Click();
    void cmdReportDesign_Click();
    void cmdRename_Click();
    void cmdDeleteReport_Click();
    void cmdPrintSetup_Click();
    void cmdPrintPreview_Click();

    // Lays out the selected report; true when it is ready to be shown (generated()).
    bool generate_report();
    const report::Report *generated() const { return m_generated.get(); }
    void reset_status();
    void disable_commands();
    void enable_commands();

    // The connection the reports are read on.
    QSqlDatabase cnnEquipment() const { return m_cnn.db(); }
    Session &session() { return m_session; }

protected:
    bool eventFilter(QObject *watched, QEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void reject() override;

private:
    QPushButton *button(const char *name, const QString &caption);
    void hint(const QString &text);

    Session &m_session;
    FreeReports m_reports;
    Connection m_cnn;
    QPushButton *cmdAddReport;
    QPushButton *cmdReportDesign;
    QPushButton *cmdRename;
    QPushButton *cmdDeleteReport;
    QPushButton *cmdPrintSetup;
    QPushButton *cmdPrintPreview;
    QLabel *Label1;
    QLabel *Label2;
    std::unique_ptr<report::Report> m_generated;
};

inline const QString kPrintCaption = QStringLiteral("报 表 打 印 &P");
inline const QString kCancelCaption = QStringLiteral("取 消 打 印 &C");
inline const QString kGenerationFailed = QStringLiteral("报表生成失败,无法预览!");
inline const QString kStatusReady = QStringLiteral("就绪");

} // namespace qorva::ledger

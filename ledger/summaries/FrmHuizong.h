#pragma once
#include "report/Report.h"
#include "shared/LedgerDialog.h"
#include "summaries/MainItemSummary.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableView;

namespace qorva::ledger {

class RowsModel;
class Session;

// "设备汇总查询": the summary by main items with its choices (start months, department or every
// department, code characters or one code's entries, left-out codes), its grid and four prints.
class FrmHuizong : public LedgerDialog {
    Q_OBJECT
public:
    FrmHuizong(Session &session, QWidget *owner);
    bool load() override;

    int summaryKind() const { return m_kind; }
    RowsModel *rows() const { return m_model; }
    QString codePattern(int field) const { return m_choice.patterns[field]; }
    // The print's report for a title, as the preview would show it.
    report::Report printReport(const QString &title, DbError *err) const;

protected:
    void done(int r) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void run();
    void print();
    void departmentTicked(bool on);
    void departmentChosen(int index);
    void groupTicked(int field, bool on);
    void codeChosen(int box);
    bool monthLeft(QLineEdit *box);
    QHash<QString, QString> printLabels(const QString &title) const;

    Session &m_session;
    MainItemChoice m_choice;
    int m_kind = 0;
    bool m_allDepartments = false;
    QList<QList<CodeEntry>> m_entries;
    QList<Candidate> m_candidates;
    RowsModel *m_model;
    QLineEdit *Text1;
    QLineEdit *Text2;
    QComboBox *Combo1;
    QCheckBox *Check1;
    QComboBox *Combo2[8];
    QGroupBox *m_frames[3];
    QCheckBox *m_groupBoxes[3];
    QListWidget *List3;
    QPushButton *Command1;
    QPushButton *cmdPrint;
    QTableView *DBGrid1;
};

// The four layouts of the summary's print, by summary kind.
report::Report mainItemReport(int kind);

} // namespace qorva::ledger

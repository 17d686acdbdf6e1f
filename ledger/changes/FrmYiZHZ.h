#pragma once
#include "changes/Relocation.h"
#include "shared/LedgerDialog.h"
#include "report/Report.h"

#include <optional>

class QDateEdit;
class QLabel;
class QPushButton;
class QTableView;

namespace qorva::ledger {

class RowsModel;
class Session;

// "设备移装情况汇总": every move of the machines in the ledger, optionally within a period of move
// dates, the number of machines moved, and the print "设备移装变动表".
class FrmYiZHZ : public LedgerDialog {
    Q_OBJECT
public:
    FrmYiZHZ(Session &session, QWidget *owner);
    bool load() override;

    RowsModel *rows() const { return m_model; }
    QString periodText() const { return m_periodText; }
    // The print's report as it would be shown.
    report::Report printReport(DbError *err) const;

private:
    void showRows();
    void summarise();
    void print();
    QHash<QString, QString> printLabels() const;

    Session &m_session;
    RowsModel *m_model;
    std::optional<MovePeriod> m_period; // set by 汇总
    QString m_periodText;
    qint64 m_count = 0;
    QDateEdit *m_start;
    QDateEdit *m_end;
    QTableView *DBGrid1;
    QLabel *m_countLabel;
};

// The layout of "设备移装变动表", about 19,000 twips wide.
report::Report relocationReport();

} // namespace qorva::ledger

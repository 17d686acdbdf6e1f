#pragma once
#include "depreciation/DepreciationBackups.h"
#include "shared/LedgerDialog.h"

class QLabel;
class QListWidget;
class QPushButton;
class QTableView;

namespace qorva::ledger {

class RowsModel;
class frmdep;

// "恢复折旧": the periods whose backups the monthly run took; shows the backups of one period,
// writes them back into the ledger (making that period the last one depreciated) or deletes them.
class frmdepdialog : public LedgerDialog {
    Q_OBJECT
public:
    explicit frmdepdialog(frmdep &owner);
    bool load() override;

    RowsModel *grid() const { return m_model; }

private:
    void choosePeriod();
    void restorePeriod();
    void deletePeriod();
    void closeDialog();
    void showRows(const std::optional<QString> &period);
    void enableActions(bool on);
    QString chosenPeriod() const;

    frmdep &m_owner;
    DepreciationBackups m_backups;
    RowsModel *m_model;

    QListWidget *lstPeriods;
    QTableView *grdBackups;
    QPushButton *cmdRestore, *cmdDelete, *cmdClose;
    QLabel *lblProgress;
};

} // namespace qorva::ledger

#pragma once
#include "depreciation/DepreciableCondition.h"
#include "depreciation/DepreciationRun.h"
#include "shared/LedgerDialog.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace qorva::ledger {

class Session;

// "折旧计算": depreciates the ledger by the month after the last period depreciated, once per
// opening, and shows the totals of the depreciable machines before and after; "恢复折旧" opens the
// restore of an earlier period.
class frmdep : public LedgerDialog {
    Q_OBJECT
public:
    frmdep(Session &session, QWidget *owner);
    // Refuses (with its message) while the depreciation parameters are not set.
    bool load() override;

    // Set by the restore dialog: true after a restore, false when it was closed.
    bool Ifyes = false;
    // The period of the next run; the restore dialog writes the month after the restored period.
    void setPeriod(const QString &period);
    QString period() const;

    Session &session() const { return m_session; }

private:
    void runMonth();
    void openRestore();
    void showTotals();
    void enableButtons(bool on);

    Session &m_session;
    DepreciationRun m_run;
    DepreciableCondition m_condition;

    QLineEdit *txtPeriod;
    QGroupBox *fraTotals;
    QLineEdit *txtValue, *txtPure, *txtDepreciated, *txtMonthly, *txtNewness;
    QPushButton *cmdRun, *cmdRestore, *cmdClose;
    QLabel *lblProgress;
};

} // namespace qorva::ledger

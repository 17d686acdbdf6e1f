#pragma once
#include "intactness/core/LedgerPrint.h"

#include "report/Report.h"

#include <QDialog>
#include <QSqlDatabase>
#include <QStringList>

class QLabel;
class QLineEdit;
class QListWidget;
class QSpinBox;

namespace tarvel {

class WorkProgress;

// "完好台帐打印": prints the yearly intactness ledger of the ledger chosen in List1, for the year
// of Text_year and the equipment numbers from Text1(0) to Text1(1) (filled with the ledger's
// smallest and largest number in the year, the valid range); Label_ts counts its machines. For
// "各车间完好分台帐" the department is asked in Form_whtz_print_bm. The table behind the report is
// filled with a progress line; a failed filling shows its error and prints nothing.
class Form_whtz_print : public QDialog {
    Q_OBJECT
public:
    Form_whtz_print(const QSqlDatabase &db, QWidget *owner);

    // The departments offered by Form_whtz_print_bm and the one chosen there ("全部" for all).
    QStringList rs_bm;
    QString is_bm;

    QString chosenLedger() const;
    const LedgerCount &validRange() const { return m_valid; }
    // Counts the chosen ledger's machines in the year and fills the range boxes.
    void countMachines();
    // "打  印".
    void Command1_Click();
    // The report over the table as it was last filled, for the chosen ledger and year.
    qorva::report::Report report() const;

private:
    void build();

    QSqlDatabase m_db;
    LedgerCount m_valid;
    bool m_rangeChanged = false;
    QListWidget *List1 = nullptr;
    QSpinBox *Text_year = nullptr;
    QSpinBox *Text_month = nullptr;
    QLineEdit *m_range[2] = {}; // Text1(0), Text1(1)
    QLabel *Label_ts = nullptr;
    WorkProgress *m_progress = nullptr;
};

} // namespace tarvel

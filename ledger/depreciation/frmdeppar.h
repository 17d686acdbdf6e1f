#pragma once
#include "depreciation/DepreciableCondition.h"
#include "depreciation/DepreciationParameters.h"
#include "shared/LedgerDialog.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class QTableView;

namespace qorva::picker {
class ConditionPanel;
}

namespace qorva::ledger {

class PickerBox;
class RowsModel;
class Session;

// "折旧参数设置": the start period of depreciation and the factor K of the marked machines, and
// the residual rate of one machine or of every machine found.
//
// The machines are found by a condition built in the condition row (field, operator, value,
// "并且(And)", "或(Or)", "清空", "查找" and the condition shown in captions); "查找" (find())
// lists the depreciable machines that satisfy it.
class frmdeppar : public LedgerDialog {
    Q_OBJECT
public:
    frmdeppar(Session &session, QWidget *owner);
    bool load() override;

    // The condition row and the condition built in it.
    picker::ConditionPanel *conditionRow() const { return m_conditionRow; }
    const picker::TermCondition &condition() const;
    // "查找": the depreciable machines that satisfy the condition.
    void find();

    RowsModel *grid() const { return m_model; }
    PickerBox *startBox() const { return m_start; }

private:
    // Shows `machines` in the grid; false when the query failed (the grid keeps its rows).
    bool showMachines(const SqlCondition &condition);
    void save();
    // Reads the parameter row and shows K and the start month.
    void showParameters();
    void showError(const QString &text);

    Session &m_session;
    DepreciationParameters m_parameters;
    DepreciableCondition m_depreciable;
    SqlCondition m_shown; // the condition of the rows in the grid
    ParameterRow m_read;  // the parameter row as the window read it
    QString m_shownK;     // K and the start month as shown then
    QString m_shownStart;
    QList<qint64> m_ids;  // their machines
    QStringList m_numbers; // and the machines' numbers as listed
    RowsModel *m_model;

    QTableView *DataGrid1;
    picker::ConditionPanel *m_conditionRow;
    PickerBox *m_start;
    QLineEdit *txtK;
    QLineEdit *txtCanzhi;
    QCheckBox *chkBatch;
    QPushButton *cmdSave;
    QPushButton *cmdClose;
};

} // namespace qorva::ledger

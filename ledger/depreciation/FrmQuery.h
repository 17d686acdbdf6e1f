#pragma once
#include "core/DbError.h"
#include "shared/LedgerDialog.h"

#include <functional>

class QLineEdit;
class QTableView;

namespace qorva::ledger {

class RowsModel;
class Session;

// "设备折旧额查询": every depreciable machine with its acquisition value, net value, monthly and
// accumulated depreciation, and the totals of the four and the number of machines.
class FrmQuery : public LedgerDialog {
    Q_OBJECT
public:
    FrmQuery(Session &session, QWidget *owner);
    bool load() override;

    RowsModel *grid() const { return m_model; }

private:
    // One step of the loading: a locked database is tried again once the user has closed the
    // message; any other error ends the loading with its message. False when it ended.
    bool guarded(const std::function<DbError()> &step);

    Session &m_session;
    RowsModel *m_model;
    QTableView *DataGrid1;
    QLineEdit *txtValue, *txtPure, *txtMonthly, *txtDepreciated, *txtCount;
};

} // namespace qorva::ledger

#pragma once
#include "core/RowEdit.h"
#include "openers/PlanWindows.h"

#include <QDialog>

#include <memory>

class QLabel;
class QPushButton;
class QTableView;

namespace tarvel {

class DayField;
class Form_byss2;
class MaintenanceItemsModel;
class StatusOptions;

// "设备保养情况": the second-level maintenance of the execution window's current machine. The
// status options (frame "保养情况"), the actual day inside the plan month (disabled for "未实施")
// and the items done, edited in place in DataGrid1 while it holds items (项目名称 at most 20
// bytes, 保养要求 and 备注 50; a longer text is refused and the cell keeps its text). "添  加",
// "删  除" and "提  取" (the machine's defined items through the item picker) save the item list
// at once; "确  定" saves it with the status and day in one go and reads the execution window's
// rows again; "取  消" drops what is not saved. On a plan that is not the newest it opens read only.
class Form_byss2_qk : public QDialog, public MaintenanceRecordWindow {
    Q_OBJECT
public:
    explicit Form_byss2_qk(Form_byss2 *owner);
    ~Form_byss2_qk() override;

    QLabel *equipmentNoLabel() override { return m_no; }
    QLabel *equipmentNameLabel() override { return m_name; }
    int Adodc_requery() override;
    void DataGrid1_allowUpdate(bool on) override;

    void Command_add_Click();
    void Command_del_Click();
    void Command_gain_Click();
    void Command1_Click(); // "确  定"
    bool isReadOnly() const { return m_readOnly; }
    MaintenanceItemsModel *items() const { return m_items; }

private:
    bool saveItems();
    // Whether the plan or the machine is no longer the one listed (a write was told a row gone).
    bool planOrMachineGone() const;

    Form_byss2 *m_window;
    bool m_readOnly = false;
    qorva::RowSnapshot m_read; // the machine's row as read when the dialog opened
    QString m_shownStatus;     // the status option as shown
    QLabel *m_no = nullptr;
    QLabel *m_name = nullptr;
    std::unique_ptr<StatusOptions> m_options;
    DayField *m_day = nullptr;
    MaintenanceItemsModel *m_items = nullptr;
    QTableView *DataGrid1 = nullptr;
    QPushButton *Command_add = nullptr;
    QPushButton *Command_del = nullptr;
    QPushButton *Command_gain = nullptr;
    QPushButton *Command1 = nullptr;
};

} // namespace tarvel

#pragma once
#include "accidents/core/RecordKind.h"
#include "accidents/core/RecordStore.h"
#include "accidents/gui/EquipmentSearchOpener.h"
#include "picker/SqlCondition.h"
#include "repairs/core/MachineFacts.h"

#include <QDialog>
#include <QHash>

class QAction;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableView;
class QToolButton;

namespace qorva {
class DatePickerBox;
class ByteLimitGuard;
namespace picker {
class ConditionPanel;
}
} // namespace qorva

namespace tarvel {

class DatePicks;
class MachineChoice;
class RecordRowsModel;

// The accident record window "设备事故记录" and, configured with the fault kind, the fault record
// window "设备故障记录". Three tabs: the record form (toolbar add, edit, delete, undo, save,
// document, print, close), the list of records with the two repair-plan buttons, and the
// free-condition query. The current row of the list is the current record of the whole window.
// The equipment search writes its result into the members of EquipmentSearchOpener.
class FormShigu : public QDialog, public EquipmentSearchOpener {
    Q_OBJECT
public:
    enum class Mode { Viewing, Adding, Editing };

    FormShigu(const RecordKind &kind, QWidget *owner);
    ~FormShigu() override;

    const RecordKind &kind() const { return m_kind; }
    Mode mode() const { return m_mode; }
    // The current record of the list; nullptr while the list is empty.
    const RecordRow *currentRecord() const;
    // Re-runs the list with its condition and makes record `nm` current (the first when the
    // list does not hold it), showing it on the record tab.
    void requery(qint64 nm);

private:
    // layout (FormShigu.cpp)
    QWidget *buildRecordTab();
    QWidget *buildListTab();
    QWidget *buildQueryTab();
    void load();
    void applyState();
    void setEntriesOpen(bool open);
    void setPlanButtons();
    void showError(const qorva::DbError &e);

    // the record form (FormShigu_record.cpp)
    void showRecord(const RecordRow *r);
    void emptyForm();
    void addNew();
    void editCurrent();
    void save();
    void undo();
    void deleteCurrent();
    void searchEquipment();
    void stepSearch(int step);
    void exportDocument();
    RecordInput formInput() const;
    void focusEntry(RecordEntry entry);

    // the list and the query (FormShigu_list.cpp)
    bool reopenList(const qorva::SqlCondition &condition, qint64 nm, qorva::DbError *err = nullptr);
    void selectRow(int row);
    void currentRowChanged();
    void tabChanged(int index);
    void runQuery();
    void addPlan();
    void viewPlans();
    void print();

    const RecordKind &m_kind;
    Mode m_mode = Mode::Viewing;
    qint64 m_remembered = 0;
    qint64 m_shownNm = 0;      // the record the form shows (0: none)
    qorva::RowSnapshot m_read; // that record as read when shown
    RecordEdit m_edit;         // the record being edited, as read and shown when editing began
    QList<MachineFacts> m_searchResult;
    int m_searchPos = 0;
    qorva::SqlCondition m_listCondition; // the condition of the list's last query
    int m_lastTab = 0;

    QHash<QString, QAction *> m_actions;
    QTabWidget *m_tabs = nullptr;
    QComboBox *m_equipment = nullptr; // Combo1
    MachineChoice *m_machine = nullptr;
    QPushButton *m_find = nullptr;
    QToolButton *m_previous = nullptr; // cmdSy
    QToolButton *m_next = nullptr;     // cmdXy
    QLineEdit *m_machineBoxes[3] = {}; // Text1(4) .. Text1(6)
    qorva::DatePickerBox *m_date = nullptr;
    DatePicks *m_datePicks = nullptr;
    QComboBox *m_names[3] = {};         // Combo2(0) type, (1) person, (2) cause
    qorva::ByteLimitGuard *m_nameGuards[3] = {};
    QLineEdit *m_amounts[kAmountCount] = {}; // Text1(7) .. Text1(11)
    QPlainTextEdit *m_course = nullptr;   // Text1(2)
    QPlainTextEdit *m_handling = nullptr; // Text1(3)
    QTableView *m_grid = nullptr;         // DataGrid1
    RecordRowsModel *m_rows = nullptr;
    QPushButton *m_planAdd = nullptr;  // cmdjihuaAdd
    QPushButton *m_planView = nullptr; // cmdjihuaView
    qorva::picker::ConditionPanel *m_query = nullptr;
};

} // namespace tarvel

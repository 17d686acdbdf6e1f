#pragma once
#include "definitions/gui/DefinitionWindowBase.h"
#include "maintenance/core/MaintenanceStore.h"
#include "maintenance/core/Schedule.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QTabWidget;
class QWidget;

namespace tarvel {

// "一级保养定义" / "二级保养定义": the maintenance items of machines and categories and the
// maintenance schedule of machines, for the level named by the caller tag ("by1" or "by2") at
// opening. Tab "保养情况" lists the machines of the schedule (List1) with their schedule row and
// effective items; tab "保养项目" lists the machines with own items ("单台设备", List2) and the
// categories with items ("设备类别"). The items are the definition window's; the schedule tab,
// its list and its editing are this window's own.
class Form_bydy : public DefinitionWindowBase {
    Q_OBJECT
public:
    enum class Mode { Browse, ScheduleEditing, ItemEditing };

    // Opens the window for the level in the caller tag, on the shared connection `db`.
    Form_bydy(const QSqlDatabase &db, QWidget *owner);
    ~Form_bydy() override;

    // The definition-window protocol: List1 is the schedule list.
    void List1_Click() override;
    void clear_display(MachineListId which) override;

    // The loaders.
    // The schedule of the machine as List1 shows it (key and number).
    void retrieve_sbdy(const MachineRow &al_prm);
    void retrieve_bydy_sb(const MachineRow &al_prm) { retrieveMachine(al_prm); }
    void retrieve_bydy_lb(const QString &as_prm) { retrieveCategory(as_prm); }
    void retrieve_bydy_sb_readonly(const QString &as_prm, qint32 al_prm);

    Mode mode() const;
    // The machine shown on "保养情况" (-1 for none).
    qint32 scheduleMachine() const { return m_scheduleKey; }
    bool categoryMode() const override;

protected:
    // Hooks of the definition window.
    QList<qint64> listKeys(MachineListId which, qorva::DbError *err) const override;
    bool browseCanEdit() const override;
    bool editOwn() override;
    void endOwnEdit() override;
    void saveOwn() override;
    void undoOwn() override;
    bool ownPending() const override { return m_schedulePending; }
    QString addTag(MachineListId which) const override;
    QString filterTag(MachineListId which) const override;
    void afterMachinesAdded(MachineListId which, int added) override;
    qorva::DbError deleteMachineRows(MachineListId which, const MachineRows &machines, QList<qint64> *gone) override;
    bool nothingToSave() const override;
    bool templatesReadOnly() const override;
    void updateCommands() override;

private:
    void buildUi();
    QWidget *buildItemsTab();
    QWidget *buildScheduleFields();
    void tab1Changed(int index);
    void tab2Changed(int index);
    bool onScheduleTab() const;
    const MaintenanceStore &schedules() const { return static_cast<const MaintenanceStore &>(store()); }

    // The schedule (Form_bydy_schedule.cpp).
    void showScheduleRow();
    void scheduleEdited();
    void setScheduleOpen(bool open);

    QTabWidget *m_tab1 = nullptr;
    QTabWidget *m_tab2 = nullptr;
    QWidget *m_scheduleBlock = nullptr;
    QWidget *m_itemBlock = nullptr;
    QLabel *m_labelStat = nullptr;
    QLineEdit *m_text[10] = {}; // Text1 .. Text9 (Text6 unused)
    QComboBox *m_unit = nullptr;  // Combo1
    QDateEdit *m_date = nullptr;  // DTPicker1

    qint32 m_scheduleKey = -1;
    ScheduleRow m_schedule;
    bool m_scheduleFilling = false;
    bool m_schedulePending = false;
    bool m_dateChanged = false;
    bool m_unitChanged = false;
};

} // namespace tarvel

#pragma once
#include <QDialog>

#include <memory>

class QPushButton;

namespace tarvel {

class DayField;
class Form_byss2;
class MachineList;
class StatusOptions;

// "多台设备保养实施情况修改": the machines of the plan in the execution window's current status
// with tick boxes (List1), the status options starting at that status and the actual day, which
// starts at today's day of the plan month. "确  定" records the ticked machines in one go, without
// item lists (nothing ticked: nothing is written), and reads the window's rows again. On a plan
// that is not the newest it opens read only.
class Form_byss2_define : public QDialog {
    Q_OBJECT
public:
    explicit Form_byss2_define(Form_byss2 *owner);
    ~Form_byss2_define() override;

    void Command1_Click(); // "确  定"
    MachineList *machineList() const { return List1; }

private:
    Form_byss2 *m_window;
    qint32 m_plan;
    QString m_from;
    bool m_readOnly = false;
    MachineList *List1 = nullptr;
    std::unique_ptr<StatusOptions> m_options;
    DayField *m_day = nullptr;
};

} // namespace tarvel

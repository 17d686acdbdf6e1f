#pragma once
#include "accidents/core/RecordKind.h"

#include <QDialog>

namespace qorva::picker {
class ConditionPanel;
}

namespace tarvel {

class EquipmentSearchOpener;

// The equipment search "设备查询" of the record windows (FormFindzySG for accidents, FormFindzyGZ
// for faults): the user builds a condition over thirty fields of the machine and its department
// term by term; "查 找" hands it to the opener (its owner, an EquipmentSearchOpener) and closes.
// Closed otherwise, it hands nothing back.
class FormFindzySG : public QDialog {
    Q_OBJECT
public:
    FormFindzySG(const RecordKind &kind, QWidget *owner);

    qorva::picker::ConditionPanel *panel() const { return m_panel; }

private:
    void find();

    EquipmentSearchOpener *m_opener = nullptr;
    qorva::picker::ConditionPanel *m_panel = nullptr;
};

} // namespace tarvel

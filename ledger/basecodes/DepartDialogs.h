#pragma once
#include "basecodes/BaseCodeDialog.h"
#include "basecodes/Departments.h"

class QComboBox;
class QPlainTextEdit;

namespace qorva::ledger {

class FormDepartment;

// The add, change and delete dialogs of the departments (frame "使用部门"). A change of a level-1
// department carries its number and name to its sub-departments, and every change renames the
// department text of the department's users.
class DepartDialog : public BaseCodeDialog {
    Q_OBJECT
public:
    bool load() override;

protected:
    DepartDialog(FormDepartment &list, Mode mode, const QString &form);
    void cmdOK_Click() override;
    QWidget *fieldWidget(int field) const override;

private:
    void saveTyped();
    void deleteLoaded();

    Departments m_rules;
    DepartmentRow m_loaded;
    RowSnapshot m_read;    // the row as read, settled by the user's answers about others' changes
    QLineEdit *m_number;
    QComboBox *m_name = nullptr;     // ComDepartment (add, change)
    QLineEdit *m_nameText = nullptr; // txtDepartName (delete)
    QPlainTextEdit *m_memo;
};

class FormDepartAdd : public DepartDialog {
public:
    explicit FormDepartAdd(FormDepartment &list) : DepartDialog(list, Mode::Add, QStringLiteral("FormDepartAdd")) {}
};
class FormDepartEdit : public DepartDialog {
public:
    explicit FormDepartEdit(FormDepartment &list) : DepartDialog(list, Mode::Edit, QStringLiteral("FormDepartEdit")) {}
};
class FormDepartDelete : public DepartDialog {
public:
    explicit FormDepartDelete(FormDepartment &list)
        : DepartDialog(list, Mode::Delete, QStringLiteral("FormDepartDelete"))
    {
    }
};

} // namespace qorva::ledger

#pragma once
#include "basecodes/BaseCodeDialog.h"
#include "basecodes/WorksRecord.h"

#include <array>

namespace qorva::ledger {

class FormWorks;

// The add, change and delete dialogs of the company record. Change and delete work on the
// table's first row.
class WorksDialog : public BaseCodeDialog {
    Q_OBJECT
public:
    bool load() override;

protected:
    WorksDialog(FormWorks &list, Mode mode, const QString &form);
    void cmdOK_Click() override;
    QWidget *fieldWidget(int field) const override;

private:
    WorksRecord::Values typed() const;

    WorksRecord m_rules;
    std::array<QLineEdit *, 5> m_fields{};
    RowSnapshot m_read;           // the row as read, settled by the user's answers about others' changes
};

class FormWorksAdd : public WorksDialog {
public:
    explicit FormWorksAdd(FormWorks &list) : WorksDialog(list, Mode::Add, QStringLiteral("FormWorksAdd")) {}
};
class FormWorksEdit : public WorksDialog {
public:
    explicit FormWorksEdit(FormWorks &list) : WorksDialog(list, Mode::Edit, QStringLiteral("FormWorksEdit")) {}
};
class FormWorksDelete : public WorksDialog {
public:
    explicit FormWorksDelete(FormWorks &list) : WorksDialog(list, Mode::Delete, QStringLiteral("FormWorksDelete")) {}
};

} // namespace qorva::ledger

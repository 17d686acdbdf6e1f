#pragma once
#include "basecodes/BaseCodeDialog.h"
#include "basecodes/ItemCodes.h"

#include <array>

class QCheckBox;
class QComboBox;

namespace qorva::ledger {

class FormCode;

// The add, change and delete dialogs of the classification codes (frame "项目代码").
class CodeDialog : public BaseCodeDialog {
    Q_OBJECT
public:
    // Change and delete read the list's current row; false when it is gone.
    bool load() override;

protected:
    CodeDialog(FormCode &list, Mode mode, const QString &form);
    void cmdOK_Click() override;
    QWidget *fieldWidget(int field) const override;

private:
    ItemCode typed() const;
    QString chosenItem() const;

    ItemCodes m_rules;
    ItemCode m_loaded;
    RowSnapshot m_read; // the row as read, settled by the user's answers about others' changes
    QComboBox *m_item = nullptr;     // CombItem (add, change)
    QLineEdit *m_itemText = nullptr; // txtItem (delete)
    QLineEdit *m_code;
    QLineEdit *m_explain;
    QLineEdit *m_codeNo;
    std::array<QCheckBox *, 4> m_checks{};
};

class FormCodeAdd : public CodeDialog {
public:
    explicit FormCodeAdd(FormCode &list) : CodeDialog(list, Mode::Add, QStringLiteral("FormCodeAdd")) {}
};
class FormCodeEdit : public CodeDialog {
public:
    explicit FormCodeEdit(FormCode &list) : CodeDialog(list, Mode::Edit, QStringLiteral("FormCodeEdit")) {}
};
class FormCodeDelete : public CodeDialog {
public:
    explicit FormCodeDelete(FormCode &list) : CodeDialog(list, Mode::Delete, QStringLiteral("FormCodeDelete")) {}
};

} // namespace qorva::ledger

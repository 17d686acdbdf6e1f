#pragma once
#include "basecodes/BaseCodeDialog.h"
#include "basecodes/CategoryNumbers.h"

namespace qorva::ledger {

class FormBianHao;

// The add, change and delete dialogs of the category numbers (frame "编号代码").
class NumberDialog : public BaseCodeDialog {
    Q_OBJECT
public:
    bool load() override;

protected:
    NumberDialog(FormBianHao &list, Mode mode, const QString &form);
    void cmdOK_Click() override;
    QWidget *fieldWidget(int field) const override;

private:
    CategoryNumbers m_rules;
    qint64 m_rowid = 0;
    QString m_loadedNumber;
    CategoryRow m_stored; // the row as the list read it
    RowSnapshot m_read;  // the same, settled by the user's answers about others' changes
    QLineEdit *m_number;
    QLineEdit *m_name;
};

class FormNumberAdd : public NumberDialog {
public:
    explicit FormNumberAdd(FormBianHao &list) : NumberDialog(list, Mode::Add, QStringLiteral("FormNumberAdd")) {}
};
class FormNumberEdit : public NumberDialog {
public:
    explicit FormNumberEdit(FormBianHao &list) : NumberDialog(list, Mode::Edit, QStringLiteral("FormNumberEdit")) {}
};
class FormNumberDelete : public NumberDialog {
public:
    explicit FormNumberDelete(FormBianHao &list) : NumberDialog(list, Mode::Delete, QStringLiteral("FormNumberDelete")) {}
};

} // namespace qorva::ledger

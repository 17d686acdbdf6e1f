#pragma once
#include "prints/PageMargins.h"
#include "shared/LedgerDialog.h"

class QDoubleSpinBox;
class QLineEdit;

namespace qorva::ledger {

class Session;

// "页边距设置": the page margins of the prints in millimetres (Text1 left, Text2 right, Text3 top,
// Text4 bottom, each with its up-down control UpDown1 to UpDown4). "确 定" stores them and
// closes; "取 消" closes without storing.
class FormBianju : public LedgerDialog {
    Q_OBJECT
public:
    FormBianju(Session &session, QWidget *owner);
    bool load() override;

    void cmdOK_Click();
    MarginTexts boxes() const;

protected:
    QString statusText() const override;

private:
    Session &m_session;
    QLineEdit *m_boxes[4] = {};
    QDoubleSpinBox *m_upDowns[4] = {};
    RowSnapshot m_read; // the margins' row as read, settled by the user's answers about others' changes
    MarginTexts m_shown; // the texts the boxes showed
    std::array<bool, 4> m_edited{}; // the boxes the user typed in or stepped
};

} // namespace qorva::ledger

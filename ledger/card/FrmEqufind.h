#pragma once
#include "shared/LedgerDialog.h"

class QLineEdit;
class QPushButton;

namespace qorva::ledger {

class EquipmentCard;
class Session;

// "查找": moves the card to the first machine, in number order, whose equipment number begins
// with the typed text. The text is an Access-style pattern: "*", "?", "#" and "[...]" act as
// pattern characters, letters match without regard to case.
class FrmEqufind : public LedgerDialog {
    Q_OBJECT
public:
    FrmEqufind(Session &session, EquipmentCard &card);

    void cmdfind_Click();

private:
    Session &m_session;
    EquipmentCard &m_card;
    QLineEdit *m_number;
};

} // namespace qorva::ledger

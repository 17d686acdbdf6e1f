#pragma once
#include "card/EquipmentCard.h"

namespace qorva::ledger {

// "设备库日常维护" for one machine, opened by the equipment search for the machine of its
// current result row (the search's txtsbbh). Edit, save, undo, delete and attachments only;
// texts are stored as typed, blanks included, and deleting the machine never empties the
// departments, even when it was the last one.
class FrmEQUIPMENT : public EquipmentCard {
    Q_OBJECT
public:
    FrmEQUIPMENT(Session &session, qint64 txtsbbh, QWidget *owner);

    bool load() override;

    void edit_click();
    void update_click();
    void undo_click();
    void delete_click();

protected:
    void onButton(const QString &key) override;
    void readAgain() override;

private:
    // The machine's key and its number as the card read it: a key given again to another
    // machine is not this machine.
    qint64 m_id;
    QString m_number;
};

} // namespace qorva::ledger

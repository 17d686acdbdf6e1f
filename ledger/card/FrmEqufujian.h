#pragma once
#include "ledger/shared/LedgerDialog.h"

class QTableView;

namespace qorva::ledger {

class AttachmentModel;
class EquipmentCard;
class Session;

// "设备附件": the attachments of the machine on the card, typed straight into the grid. A row is
// stored when the grid leaves it (or the window closes); a new row gets the machine's key. A row
// selected by its record selector goes with the Delete key at once.
class FrmEqufujian : public LedgerDialog {
    Q_OBJECT
public:
    FrmEqufujian(Session &session, EquipmentCard &card);

    bool load() override;
    void cmdDelete_Click();
    void done(int result) override;

    QTableView *grid() const { return m_grid; }
    AttachmentModel *model() const { return m_model; }

protected:
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    void writeRow(int row);
    void reloadAt(int row);

    QTableView *m_grid;
    AttachmentModel *m_model;
};

} // namespace qorva::ledger

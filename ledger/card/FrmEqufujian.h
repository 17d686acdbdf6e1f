#pragma once
#include "shared/LedgerDialog.h"

class QModelIndex;
class QTableView;

namespace qorva::ledger {

class AttachmentModel;
class EquipmentCard;
class RetypeDelegate;
class Session;

// "设备附件": the attachments of the machine on the card, typed straight into the grid. A row is
// stored when the grid leaves it (Up, Down, Enter, Tab past its last cell, a click on another row,
// or the window closing); a new row gets the machine's key. A value its column refuses keeps the
// user in its cell, with the text as typed. A row selected by its record selector goes with the
// Delete key at once.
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
    // Writes the row the grid left; when it cannot be written the grid goes back to it.
    void leaveRow(const QModelIndex &cell);
    bool writeRow(int row);
    void reloadAt(int row);
    // Enter: on to the first cell of the next row, which writes the row left.
    void nextRow();
    // Back to a cell whose typed value was refused, its editor open with that text.
    void retype(const QModelIndex &index, const QString &typed);

    QTableView *m_grid;
    AttachmentModel *m_model;
    RetypeDelegate *m_delegate;
    bool m_backToRow = false; // the user chose to go on editing a row others changed meanwhile
};

} // namespace qorva::ledger

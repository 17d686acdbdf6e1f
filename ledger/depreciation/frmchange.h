#pragma once
#include "depreciation/AssetChanges.h"
#include "shared/LedgerDialog.h"

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTableView;

namespace qorva::ledger {

class PickerBox;
class Session;
class SlotModel;

// "资产变更": the three asset changes. A change's slot is filled from the current values (a run
// that can be stopped), corrected machine by machine in the grid, and finally written into the
// current values of the whole ledger; the print defines the free report of the changes.
class frmchange : public LedgerDialog {
    Q_OBJECT
public:
    frmchange(Session &session, QWidget *owner);
    // Refuses (with its message) while the depreciation parameters are not set.
    bool load() override;

    SlotModel *grid() const { return m_model; }
    bool isRunning() const { return m_running; }

    // The fill run from grid row `from`; stops early when stopFill() is called meanwhile.
    void fillFrom(int from);
    void stopFill() { m_stop = true; }

protected:
    void reject() override;
    void closeEvent(QCloseEvent *e) override;

private:
    void selectChange(int index);
    // Reads the change's record and shows its month and reason; false (the error shown) when
    // it could not be read.
    bool showRecord();
    void saveChange();
    void fillSlot();
    void writeSlot();
    void print();
    void setButtons(bool on);
    void showError(const DbError &e);

    Session &m_session;
    AssetChanges m_changes;
    SlotModel *m_model;
    const ChangeSlot *m_slot = nullptr;
    RowSnapshot m_read;       // the change's record as read, settled by the user's answers
    bool m_neverSaved = false; // the record held no month
    QString m_shownMonth;     // month and reason as shown
    QString m_shownReason;
    bool m_running = false;
    bool m_stop = false;

    QComboBox *Combo1;
    PickerBox *m_month;
    QPlainTextEdit *Text1;
    QPushButton *cmdSave;
    QPushButton *cmdFill;
    QPushButton *cmdWrite;
    QPushButton *cmdPrint;
    QTableView *DBGrid1;
    QLabel *lblhint;
};

} // namespace qorva::ledger

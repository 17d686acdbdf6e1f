#pragma once
#include "changes/Relocation.h"
#include "shared/LedgerDialog.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListView;
class QPlainTextEdit;
class QPushButton;
class QTableView;

namespace qorva::ledger {

class EntryListModel;
class PickerBox;
class RowsModel;
class Session;

// "设备移装处理": picks a machine, browses its moves and records a new move or corrects one;
// saving a move that is the machine's latest moves the machine to the move's department.
class FrmYiZhuang : public LedgerDialog {
    Q_OBJECT
public:
    FrmYiZhuang(Session &session, QWidget *owner);
    bool load() override;

    EntryListModel *machineList() const { return m_list; }
    bool isEntering() const { return m_entering; }

private:
    void chooseMachine();
    void showMoves(qint64 current);
    void showMove(int row);
    void clearFields();
    void setEntering(bool on);
    void startMove();
    void editMove();
    void saveMove();
    void cancelMove();
    void cmdFind_Click();
    void showError(const DbError &e);
    // The machines in the list, read by key.
    void listMachines(DbError *err);
    // After a machine or move another program deleted or renumbered: the list and the moves as
    // the file holds them, on the same machine when it is still listed.
    void readAgain();

    Session &m_session;
    Relocation m_relocation;
    EntryListModel *m_list;
    RowsModel *m_moves;
    QList<Move> m_rows;
    qint64 m_machine = 0;
    QString m_depart; // the chosen machine's department now
    RowSnapshot m_machineRead; // and its key as read, settled by the user's answers
    bool m_entering = false;
    bool m_adding = false;
    qint64 m_edited = 0; // zdbh remembered by 修改
    RowSnapshot m_read;  // that move as read, settled by the user's answers about others' changes
    Move m_shownMove;    // and as the fields showed it
    int m_shown = -1;

    QListView *List1;
    QLineEdit *txtToFind;
    QPushButton *cmdFind;
    QLabel *m_header[4];
    PickerBox *m_date;
    QComboBox *Cobzrr;
    QLineEdit *txtdepart0;
    QComboBox *Combo1;
    QPlainTextEdit *txtMemo;
    QPushButton *cmdMove;
    QPushButton *cmdEdit;
    QPushButton *cmdSave;
    QPushButton *cmdCancel;
    QTableView *DBGrid1;
};

} // namespace qorva::ledger

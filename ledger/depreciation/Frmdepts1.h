#pragma once
#include "depreciation/ValueAdditions.h"
#include "shared/LedgerDialog.h"
#include "report/Report.h"

#include <QHash>

#include <memory>

class QLabel;
class QLineEdit;
class QListView;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace qorva::ledger {

class EntryListModel;
class Frmzzdialog;
class PickerBox;
class Session;

// "设备增值及一次打入成本": the value additions of a machine (browsed, added, corrected and
// printed), the one-time charge of its net value above the residual value, and the correction of
// its accumulated depreciation.
class Frmdepts1 : public LedgerDialog {
    Q_OBJECT
public:
    Frmdepts1(Session &session, QWidget *owner);
    ~Frmdepts1() override;
    bool load() override;

    // Set by the print-option dialog: true when it was confirmed.
    bool ifyes1 = false;

    EntryListModel *machineList() const { return m_list; }
    // The print dialog, kept between prints once confirmed.
    Frmzzdialog *printDialog() const { return m_dialog.get(); }

private:
    void chooseMachine();
    void showMoney(bool rounded);
    enum class Step { Any, First, Prev, Next, Last };
    void showAddition(int row, Step step);
    void setBrowsing(Step step);
    void startAddition(bool editing);
    void saveAddition();
    void chargeAtOnce();
    void saveDepreciation();
    void cmdFind_Click();
    void print();
    void showError(const DbError &e);
    // The machines offered, read by key.
    void listMachines(DbError *err);
    // Shows a save's error; after a machine another program deleted or renumbered, the list and
    // the machine's additions as the file holds them.
    void saveFailed(const DbError &e);

    Session &m_session;
    ValueAdditions m_additions;
    EntryListModel *m_list;
    // An offered machine's number and name, read by its key; empty when it is gone.
    OfferedMachine offeredMachine(qint64 id) const;
    qint64 m_machine = 0;
    QString m_machineNo; // its number as listed
    QList<Addition> m_rows;
    int m_current = -1;
    bool m_editing = false;
    // The addition being corrected as read, settled by the user's answers about others'
    // changes, and its month, amount and memo as shown when 修 改 was pressed.
    RowSnapshot m_read;
    QString m_shownMonth, m_shownAmount, m_shownMemo;
    bool m_amountTyped = false; // the user typed in the amount box since 修 改 or 增 值
    std::unique_ptr<Frmzzdialog> m_dialog;

    QListView *List1;
    QLineEdit *txtToFind;
    QPushButton *cmdFind;
    QLineEdit *m_boxes[4];
    QTabWidget *SSTab1;
    PickerBox *m_month;
    QLineEdit *txtaddvalue;
    QPlainTextEdit *txtmemo;
    QLabel *Labtongji;
    QPushButton *cmdAdd, *cmdEdit, *cmdSave, *cmdPrint, *cmdFirst, *cmdPrev, *cmdNext, *cmdLast;
    QPushButton *cmdCharge;
    QLineEdit *txtaddzhejiu;
    QPushButton *cmdSaveZhejiu;
};

// The layout of "设备增值情况打印", about 9,700 twips wide.
report::Report additionReport();

} // namespace qorva::ledger

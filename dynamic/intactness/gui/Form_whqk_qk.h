#pragma once
#include "intactness/core/MonthStatus.h"

#include <QStringList>

#include <QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;

namespace qorva {
class ByteLimitGuard;
class QueryRowsModel;
}

namespace tarvel {

class Form_whqk;

// "设备完好情况" of one machine in one month (the current row of Form_whqk, its owner): the
// verdict (Option1 "完好" / Option2 "不完好", or the computed Label_wh / Label_bwh while method 1 of
// its criteria is on), the state of a machine not intact (Option3 "带病运转" / Option4 "停机待修"),
// the remark Text_bz, and its item results with the commands "修  改" (Form_whqk_define),
// "提取项目" and "删除项目". "确  定" stores verdict, state and remark. A machine of an older month
// is shown read-only.
class Form_whqk_qk : public QDialog {
    Q_OBJECT
public:
    explicit Form_whqk_qk(Form_whqk *owner);
    ~Form_whqk_qk() override;

    qint32 il_jhbh = 0;
    QStringList il_dates; // the month's header dates as the month window listed them
    qint32 il_sbnm = -1;
    qint32 il_mainId = -1; // the key of the machine's month row as the window read it
    QString is_sbbh;

    void retrieve_sb();
    void retrieve_qk();
    void retrieve_bz();
    // Computes the verdict from the item results and the month row's criteria and stores it.
    void auto_calc();
    // Stores the result of item `mainId`, of it what differs from the item row the grid shows;
    // asks about the fields another program changed meanwhile. False (the error shown) when it
    // failed or the user went back to editing. An item another program deleted (or another item
    // now under its key) is told, the items are read again and `*gone` is set.
    bool save_qk(const ItemRead &item, const ItemResult &result, bool *gone = nullptr);

    // The current item row: main_id -1 when the list is empty.
    struct Item {
        qint32 mainId = -1;
        QString xmbh, xmmc, wh, bz;
        double fs = 0;
        qorva::RowSnapshot read; // wh, bz and fs as the grid read them
        ItemRead key() const { return {mainId, sbnm, xmbh}; }
        qint32 sbnm = -1;
    };
    Item currentItem() const;
    // The heading labels, for the item window: number, name, model, size, department.
    QStringList headingTexts() const;
    bool readOnly() const { return m_readOnly; }

    void Command1_Click();       // "确  定"
    void Command_edit_Click();   // "修  改"
    void Command_gain_Click();   // "提取项目"
    void Command_delete_Click(); // "删除项目"

protected:
    void reject() override;

private:
    void build();
    void chooseVerdict(bool intact);
    void followVerdict();
    // A write found the machine's month row gone: the month window reads its rows again and this
    // window, whose machine is no longer in the month, shows it for reading only.
    void machineGone();
    void setReadOnly();
    qorva::RowSnapshot itemSnapshot(int row) const;
    // The machine's month row as the dialog read it: month, machine and row key.
    MonthRowRead monthRow() const;

    Form_whqk *m_owner;
    bool m_readOnly = false;
    QString m_openedWh, m_openedZt;
    // The choices as shown for the stored verdict and state (a state the window cannot show, Null,
    // shows as "停机待修"), and whether the user clicked one since: a choice left so is not the
    // user's change, a choice clicked is, also when it is the one shown.
    bool m_shownIntact = true;
    bool m_shownRunning = false;
    bool m_whPicked = false;
    bool m_ztPicked = false;
    qorva::RowSnapshot m_read; // the machine's month row as the window read it (wh, zt, bz)
    bool m_method1 = false;
    bool m_method2 = false;
    bool m_wrote = false; // something was stored since the window opened

    QLabel *m_heading[5] = {}; // Label_sbbh, Label_sbmc, Label_sbxh, Label_sbgg, Label_sybm
    QGroupBox *Frame1 = nullptr; // "是否完好"
    QGroupBox *Frame2 = nullptr; // "不完好状态"
    QRadioButton *Option1 = nullptr;
    QRadioButton *Option2 = nullptr;
    QRadioButton *Option3 = nullptr;
    QRadioButton *Option4 = nullptr;
    QLabel *Label_wh = nullptr;
    QLabel *Label_bwh = nullptr;
    QLineEdit *Text_bz = nullptr;
    qorva::ByteLimitGuard *m_remarkGuard = nullptr;
    QTableView *DataGrid1 = nullptr;
    qorva::QueryRowsModel *Adodc_qk = nullptr;
    QLabel *Label_zxs = nullptr;
    QLabel *Label_fxs = nullptr;
    QLabel *Label_zxs1 = nullptr;
    QLabel *Label_fs = nullptr;
    QWidget *m_line1 = nullptr;
    QWidget *m_line2 = nullptr;
    QPushButton *Command_edit = nullptr;
    QPushButton *Command_gain = nullptr;
    QPushButton *Command_delete = nullptr;
    QPushButton *Command1 = nullptr;
};

} // namespace tarvel

#pragma once
#include "core/RowEdit.h"
#include "openers/DefinitionWindow.h"

#include <QDialog>
#include <QHash>
#include <QSqlDatabase>

class QAction;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tarvel {

// "设备运行台时定义": the machines with a running-hours definition in List1 (tick boxes), and for
// the current one its heading and the two figures "计划工作台时" and "制度工作台时". "修改" edits
// the current machine's figures (the list inactive until "返回"), or, with two or more machines
// ticked, one figure of all of them (Form_tsdy_define_choose, Form_tsdy_define). Machines are
// added through the add-equipment picker (0 and 0), filtered through the condition picker and
// deleted with their definitions.
class Form_tsdy : public QDialog, public DefinitionWindow {
    Q_OBJECT
public:
    Form_tsdy(const QSqlDatabase &db, QWidget *owner);

    // The definition-window protocol.
    MachineList *machineList(MachineListId which) override;
    void List1_Click() override;
    void clear_display(MachineListId which) override;

    // The loaders: the heading of a machine; its two figures (no definition: empty boxes).
    void retrieve_base(qint32 al_prm);
    void retrieve_tsdy(qint32 al_prm);

    bool editing() const { return m_editing; }

    // Toolbar1's buttons by key: edit, cancel, save, undo, exit.
    void toolbarClick(const QString &key);
    // The list's buttons.
    void Command_add_Click();
    void Command_del_Click();
    void Command_selall_Click();
    void Command_selnone_Click();
    void Command_filter_Click();
    void Command_all_Click();

protected:
    // Closing (关闭, the close box, Esc) asks first while a change is unsaved.
    void reject() override;

private:
    void build();
    void refill();
    void beginEdit();
    void endEdit();
    // Leaves editing without asking and reads the definitions again (after a save found the
    // definition gone).
    void readAgain();
    void save();
    void undo();
    void edited();
    void setPending(bool on);
    void setBoxesOpen(bool open);
    void updateCommands();
    void showError(const qorva::DbError &e);

    QSqlDatabase m_db;
    bool m_editing = false;
    bool m_filling = false;
    qorva::RowSnapshot m_read; // the definition shown, as read
    QString m_shown[2];        // the texts the two boxes showed for it
    bool m_typed[2] = {};      // the user typed in the box since (a Null figure shows as 0)
    QHash<QString, QAction *> m_actions;
    QHash<QString, QPushButton *> m_buttons;
    MachineList *List1 = nullptr;
    QLabel *Label_sbbh = nullptr;
    QLabel *Label_sbmc = nullptr;
    QLabel *Label_sbxh = nullptr;
    QLabel *Label_sbgg = nullptr;
    QLabel *Label_sybm = nullptr;
    QLineEdit *Text_jhts = nullptr;
    QLineEdit *Text_zdts = nullptr;
};

} // namespace tarvel

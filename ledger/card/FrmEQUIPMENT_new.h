#pragma once
#include "card/EquipmentCard.h"

class QTabWidget;
class QTableView;

namespace qorva::ledger {

class MachineListModel;

// "设备库日常维护": the equipment card over the whole ledger, with the machine list on its
// second tab. Browse, add and edit modes, moves through the machines in number order, copy and
// paste through the card clipboard, find by number, refresh.
class FrmEQUIPMENT_new : public EquipmentCard {
    Q_OBJECT
public:
    FrmEQUIPMENT_new(Session &session, QWidget *owner);
    ~FrmEQUIPMENT_new() override;

    bool load() override;

    void add_click();
    void edit_click();
    void update_click();
    void delete_click();
    void undo_click();
    void copy_click();
    void paste_click();
    void refresh_click();

    QTabWidget *tabs() const { return m_tabs; }
    QTableView *grid() const { return m_grid; }
    MachineListModel *listModel() const { return m_list; }

protected:
    void onButton(const QString &key) override;
    void readAgain() override { refresh_click(); }

private:
    void move(const QString &key);
    void tabChanged(int index);
    void find_click();
    // The buttons of adding and editing; paste only with something on the clipboard.
    void beginInput(Mode mode);
    // After a move, undo, delete or refresh: which of the four move buttons apply.
    void applyPosition() { toolbar()->positionRule(tablerecord.current(), tablerecord.count()); }

    QTabWidget *m_tabs;
    QTableView *m_grid;
    MachineListModel *m_list;
    int m_shownTab = 0;
};

} // namespace qorva::ledger

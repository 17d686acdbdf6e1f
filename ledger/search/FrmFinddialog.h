#pragma once
#include "search/SortOrder.h"
#include "shared/LedgerDialog.h"

class QListWidget;
class QPushButton;

namespace qorva::ledger {

class FrmFind;

// "自定义排序": up to ten of 31 fields moved from the candidates to the chosen fields, each
// ascending, descending or as the engine sorts; "确 定" makes them the search window's order.
class FrmFinddialog : public LedgerDialog {
    Q_OBJECT
public:
    explicit FrmFinddialog(FrmFind &owner);

    QListWidget *lstCandidates, *lstChosen;
    QPushButton *cmdRight, *cmdLeft, *cmdAsc, *cmdDesc, *cmdOK, *cmdCancel;

private:
    void refill(int candidate, int chosen);
    void choose();
    void remove();
    void direct(SortKey::Direction direction);
    void confirm();

    FrmFind &m_owner;
    CustomSortChoice m_choice;
};

} // namespace qorva::ledger

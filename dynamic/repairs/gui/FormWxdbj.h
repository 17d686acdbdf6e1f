#pragma once
#include "repairs/core/RowsModel.h"
#include "repairs/core/SpareParts.h"

#include <QDialog>

class QListWidget;
class QPushButton;
class QTableView;

namespace tarvel {

// "设备备件库": the spare-part catalogue on the left, with "新增", "修改" and "删除" writing it at
// once, and the parts chosen for repair order `order` on the right. "->" and "<-" choose, "确定"
// gives the order the parts chosen and takes out those taken out (a part another window added or
// took out meanwhile stays so), "取消" leaves them as they were. Changing or deleting a catalogue
// part rebuilds the chosen list from the stored parts of the order. A part another program
// deleted meanwhile (found by "确定", "修改" or "删除") is said, leaves the catalogue and the
// choice, and the other choices stay for the next "确定"; an order another program deleted is
// said and the dialog closes (orderGone()).
class FormWxdbj : public QDialog {
    Q_OBJECT
public:
    FormWxdbj(const OrderKey &order, QWidget *owner);

    qint64 order() const { return m_order.wxdnm; }
    // Whether the dialog closed because the order was no longer the one read.
    bool orderGone() const { return m_orderGone; }
    const QList<SparePart> &catalogue() const { return m_catalogue->rows(); }
    const SelectedParts &selected() const { return m_selected; }
    // The catalogue's current part; nullptr while it is empty.
    const SparePart *currentPart() const;
    // Reads the catalogue again and makes part `id` current (the first when it is gone).
    void requeryCatalogue(qint64 id);
    // Rebuilds the chosen list from the stored parts of the order, its first entry selected.
    void rebuildSelected();

    void choose();   // "->"
    void unchoose(); // "<-"
    void confirm();  // "确定"
    void addPart();  // "新增"
    void editPart(); // "修改"
    void deletePart(); // "删除"

private:
    void fillList(int selectRow);
    // After a catalogue part was found gone: the catalogue read again with part `current` current,
    // and the choices kept but for parts no longer listed.
    void partGoneMeanwhile(qint64 current);
    void keepListedChoices();
    void setCommands();

    OrderKey m_order;
    bool m_orderGone = false;
    RowsModel<SparePart> *m_catalogue;
    SelectedParts m_selected;
    QList<qint64> m_readParts; // the order's parts as the chosen list was built from them
    QTableView *m_grid = nullptr;   // DataGrid1
    QListWidget *m_list = nullptr;  // List1
    QPushButton *m_choose = nullptr;   // cmd(0)
    QPushButton *m_unchoose = nullptr; // cmd(1)
    QPushButton *m_edit = nullptr;
    QPushButton *m_delete = nullptr;
};

} // namespace tarvel

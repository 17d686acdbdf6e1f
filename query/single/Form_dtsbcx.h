#pragma once
#include "core/MachineList.h"
#include "core/PagedRows.h"
#include "picker/SqlCondition.h"

#include <QList>
#include <QWidget>

class QComboBox;
class QFrame;
class QPushButton;
class QTabWidget;
class QTableView;

namespace quillet {

class GridModel;
class MachinePageView;

// "设备查询": everything the suite keeps about one machine. The first page lists the machines,
// sortable and filtered through the condition picker; the other pages show, for the machine
// current in that list, its asset record and its care, running hours, accidents and faults. A
// page is read when its tab is chosen. Nothing can be changed.
class Form_dtsbcx : public QWidget {
    Q_OBJECT
public:
    explicit Form_dtsbcx(QWidget *parent = nullptr);

    // The condition that filters the list; empty for every machine. Set by the picker's "查  找"
    // and cleared by "取消筛选".
    qorva::SqlCondition is_condition;

    // The load step: the sort entries, an empty filter, the list read.
    void Form_Load();
    // Reads the list again with `is_condition` and the chosen order; on an error the list stays.
    void retrieve_sblb();
    // Orders the list by the sort box's entry; an empty entry changes nothing.
    void apply_sort();
    // Reads the current page for the list's current machine.
    void retrieve_tab();
    void layout_tab();
    void Command_filter_Click();
    void Command_all_Click();
    void focusFirstField();

    PagedRowsModel &list() { return m_list; }
    QTableView *machineGrid() const { return DataGrid_sblb; }
    QTabWidget *tabs() const { return SSTab1; }
    MachinePageView *page(const QString &caption) const;
    // The key of the list's current machine; -1 when the list is empty.
    qint64 currentKey() const;

protected:
    void resizeEvent(QResizeEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

private:
    void buildListPage(QWidget *page);
    void layoutListPage();
    void currentRowChanged();
    void showList(MachineSort sort);

    PagedRowsModel m_list; // Adodc_sblb
    GridModel *m_listView = nullptr;
    MachineSort m_sort = MachineSort::None;
    QTabWidget *SSTab1 = nullptr;
    QComboBox *Combo1 = nullptr;
    QPushButton *Command_filter = nullptr;
    QPushButton *Command_all = nullptr;
    QFrame *Line1 = nullptr;
    QFrame *Line2 = nullptr;
    QTableView *DataGrid_sblb = nullptr;
    QList<MachinePageView *> m_pages; // pages 2 ... 10
};

} // namespace quillet

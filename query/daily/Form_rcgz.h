#pragma once
#include "core/DailyWork.h"
#include "core/PagedRows.h"

#include <QList>
#include <QWidget>

class QDateEdit;
class QLabel;
class QPushButton;
class QTabWidget;
class QTableView;

namespace quillet {

class GridModel;

// "日常工作检查": the care and repair work that falls due in a period, for every machine, one
// page per kind of work. The period is computed once, when the window loads, from its key; the
// custom window lists the range picked with "检  查".
class Form_rcgz : public QWidget {
    Q_OBJECT
public:
    explicit Form_rcgz(QWidget *parent = nullptr);

    // The period key ("tian", "zhou", "yue", "jidu", "custom"), set before the window loads.
    QString is_string;

    void Form_Load();
    // Reads the current page's work for the period.
    void retrieve_tab();
    void layout_grid();
    void Command_retrieve_Click();
    void focusFirstField();

    const Period &period() const { return m_period; }
    PagedRowsModel &rows() { return m_rows; }
    QTabWidget *tabs() const { return SSTab1; }
    QTableView *grid(int page) const { return m_grids.value(page); }

protected:
    void resizeEvent(QResizeEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    Period m_period;
    PagedRowsModel m_rows; // Adodc_gz0
    GridModel *m_view = nullptr; // what the current page's grid shows of it
    QLabel *label1 = nullptr;
    QLabel *Label2 = nullptr;
    QDateEdit *DTPicker1 = nullptr;
    QDateEdit *DTPicker2 = nullptr;
    QPushButton *Command_retrieve = nullptr;
    QTabWidget *SSTab1 = nullptr;
    QList<QTableView *> m_grids;
};

} // namespace quillet

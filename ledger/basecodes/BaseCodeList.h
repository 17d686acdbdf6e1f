#pragma once
#include "core/DbError.h"
#include "gui/Modal.h"
#include "shared/LedgerDialog.h"

#include <QList>
#include <QVariant>

#include <functional>

class QPushButton;
class QTableView;

namespace qorva {
class QueryRowsModel;
}

namespace qorva::ledger {

class Session;

// The list window of a base-code table: a read-only grid over the table's list query and the
// buttons 添加, 修改, 删除 that open its add, change and delete dialogs. The grid's current row is
// the row the change and delete dialogs work on.
class BaseCodeList : public LedgerDialog {
    Q_OBJECT
public:
    struct Column {
        const char *field;
        const char *caption;
        int bytes;         // the longest text the column holds, in bytes of code page 936
        bool flag = false; // a yes/no column, shown as 是 / 否
    };
    struct Setup {
        QString form;
        QString caption;
        int topTwips;
        QString query; // selects every column the windows read, the grid's columns among them
        QList<Column> columns;
        QString emptyMessage; // shown when a delete leaves the list empty (none for the company record)
    };

    Session &session() const { return m_session; }
    bool load() override;

    QTableView *grid() const { return m_grid; }
    int rowCount() const;
    int currentRow() const;
    QVariant value(int row, const QString &field) const;
    QVariant currentValue(const QString &field) const { return value(currentRow(), field); }

    // Reads the rows again and makes current the first row for which `match` is true; with no
    // match (or no `match`) the row at `fallback`, or the last row when there are fewer rows.
    DbError reread(const std::function<bool(int row)> &match = {}, int fallback = 0);

protected:
    BaseCodeList(Session &session, QWidget *owner, const Setup &setup);

    virtual void addNew() = 0;
    virtual void edit() = 0;
    virtual void remove() = 0;
    // Shows a dialog of this list modally once it has loaded.
    template <typename Dialog, typename List>
    static void runDialog(List &list)
    {
        gui::Modal dlg(new Dialog(list));
        if (dlg->load())
            dlg->exec();
    }
    // Which buttons the list allows; by default 修改 and 删除 need a row.
    virtual void updateButtons();
    // After the delete dialog closed: on an empty list the buttons go and the message is shown.
    void afterDelete();

    bool event(QEvent *e) override;

    QPushButton *m_add;
    QPushButton *m_edit;
    QPushButton *m_delete;

private:
    Session &m_session;
    Setup m_setup;
    QTableView *m_grid;
    qorva::QueryRowsModel *m_model;
};

} // namespace qorva::ledger

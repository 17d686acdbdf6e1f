#pragma once
#include "lubrication/core/MaterialEditor.h"
#include "openers/DefinitionWindow.h" // SaveTarget

#include <QDialog>
#include <QHash>
#include <QList>

class QAction;
class QLineEdit;
class QTableView;
class QToolButton;

namespace tarvel {

class FormattedRowsModel;

// "润滑材料定义": the lubricant materials with their code tree, edited through eight entry fields
// under the grid. The save prompt (tag "form_rhcl") calls save_add and save_and_add; the supplier
// chooser Form_rhcl_gys_choose writes the supplier through setSupplier().
class Form_rhcl : public QDialog, public SaveTarget {
    Q_OBJECT
public:
    explicit Form_rhcl(const QSqlDatabase &db, QWidget *owner);

    MaterialEditor *editor() const { return m_editor; }
    void retrieve_cldy();
    void save_add() override;
    void save_and_add() override;
    // Toolbar1's buttons by key: save, undo, add, delete, exit.
    void toolbarClick(const QString &key);
    // The supplier chosen in Form_rhcl_gys_choose: a change of Text_gys.
    void setSupplier(const QString &supplier);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void reject() override;

private:
    void fillEntries();
    void updateCommands();
    void syncGrid(int row);
    bool report(const EditOutcome &outcome);
    void focusField(int field);
    void saveCommand();
    void addCommand();
    void deleteCommand();
    void enter();

    MaterialEditor *m_editor;
    QHash<QString, QAction *> m_actions;
    FormattedRowsModel *m_rows = nullptr;
    QTableView *DataGrid1 = nullptr;
    QList<QLineEdit *> m_entries; // in the order of MaterialField
    QToolButton *Command_cl = nullptr;
    bool m_filling = false;
    bool m_syncing = false;
};

} // namespace tarvel

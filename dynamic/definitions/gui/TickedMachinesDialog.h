#pragma once
#include <QDialog>
#include <QHash>
#include <QList>
#include <QSqlDatabase>

#include "shared/MachineRows.h"

class QAction;
class QGridLayout;
class QLineEdit;

namespace tarvel {

class DefinitionWindow;

// A dialog that gives one value to every machine ticked in List1 of its definition window (the
// owner, found by its caller tag): Toolbar1 with "保存" (save, on after a change) and "关闭"
// (exit), the fields in grid(). The value to set comes in the caller tag, read by prepare()
// when the window is first shown. Closing with unsaved changes asks first.
class TickedMachinesDialog : public QDialog {
    Q_OBJECT
public:
    // Toolbar1's buttons by key: save, exit.
    void toolbarClick(const QString &key);

protected:
    TickedMachinesDialog(const QSqlDatabase &db, QWidget *owner, const QString &openerTag, const QString &name,
                         const QString &title);

    QGridLayout *grid() const { return m_grid; }
    // Once the fields are in grid(): "保存" off and the size fixed.
    void finishLayout();
    // `edit` takes digits only (and a point where `point`), as the item fields do.
    void digitsOnly(QLineEdit *edit, bool point);

    virtual void prepare() = 0;
    virtual void save() = 0;
    // The tag named no value: "选择出错".
    void wrongChoice();
    // The machines ticked in List1 as it shows them (key and number): a write for them checks
    // that each is still the machine listed.
    MachineRows tickedMachines() const;
    // After a save: the machines no longer as listed (`gone`, given nothing) are said once and
    // leave the list, the owner shows its current machine again and "保存" goes off.
    void showSaved(const QList<qint64> &gone = {});

    void showEvent(QShowEvent *event) override;
    void reject() override;

    QSqlDatabase m_db;
    DefinitionWindow *m_opener = nullptr;
    QAction *m_save = nullptr;

private:
    QGridLayout *m_grid = nullptr;
    bool m_prepared = false;
};

} // namespace tarvel

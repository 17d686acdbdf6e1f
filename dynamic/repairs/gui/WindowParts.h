#pragma once
#include "shared/GridRows.h"
#include "core/DbError.h"
#include "repairs/core/MachineFacts.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QObject>
#include <QSqlDatabase>
#include <QString>

#include <functional>

class QAbstractItemModel;
class QAction;
class QComboBox;
class QDialog;
class QDialogButtonBox;
class QLineEdit;
class QStringListModel;
class QTableView;
class QToolBar;
class QWidget;

namespace qorva {
class DatePickerBox;
}

namespace tarvel {

// Controls the record, plan and order windows share.

// The day tarvel started (today when the start-up text gives none), which presets the pickers.
QDate startDay();

// Shows a stored date text ("yyyy", "yyyy.mm" or "yyyy.mm.dd") in a date box as it is, with the
// picker under it set from the text's year, month and day (a day the month lacks becomes its
// last day).
void showStoredDate(qorva::DatePickerBox *box, const QString &stored, bool withMonth = true, bool withDay = true);

// A toolbar button: caption, key (the action's objectName), tip, and what a click does.
struct ToolButton {
    const char *caption;
    const char *key;
    const char *tip;
    std::function<void()> run;
};

// The toolbar `Toolbar1` of text buttons; `actions` receives each action under its key.
QToolBar *keyedToolbar(QWidget *owner, const QList<ToolButton> &buttons, QHash<QString, QAction *> &actions);

// The "确 定" (default, `cmdOK`) and "取 消" (Esc, `cancelName`) buttons of a small dialog:
// the first runs `confirm`, the second rejects the dialog.
QDialogButtonBox *okCancelButtons(QDialog *dialog, const std::function<void()> &confirm,
                                  const QString &cancelName = QStringLiteral("cmdcancel"),
                                  const QString &okCaption = QStringLiteral("确 定"),
                                  const QString &cancelCaption = QStringLiteral("取 消"));

// A read-only grid of whole rows, one selected at a time, uniform row heights.
QTableView *listGrid(const QString &name, QAbstractItemModel *model, QWidget *parent);

// The equipment box of a record or plan form: a drop-down list of every machine that has a
// department, by equipment number, and the boxes for the chosen machine's name, model and
// department. Choosing an entry fills them and makes its machine the chosen one; clearing the
// choice empties them and keeps the machine chosen before.
class MachineChoice : public QObject {
    Q_OBJECT
public:
    MachineChoice(QComboBox *combo, QLineEdit *name, QLineEdit *model, QLineEdit *depart);

    qorva::DbError load(const QSqlDatabase &db);
    // Chooses the machine with equipment number `no` (no choice when there is none).
    void choose(const QString &no);
    void clear() { choose(QString()); }
    qint32 chosen() const { return m_chosen; }
    // The equipment number in the box; empty without a choice.
    QString number() const;
    const MachineFacts *machine(const QString &no) const;

private:
    void chooseIndex(int index);

    QComboBox *m_combo;
    QLineEdit *m_boxes[3];
    QStringListModel *m_numbers;
    QList<MachineFacts> m_machines;
    QHash<QString, int> m_index; // equipment number -> row of m_machines
    qint32 m_chosen = 0;
};

} // namespace tarvel

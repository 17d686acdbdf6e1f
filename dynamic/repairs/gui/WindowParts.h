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
class QTableView;
class QToolBar;
class QWidget;

namespace qorva {
class DatePickerBox;
}

namespace tarvel {

class MachineNumbersModel;

// Controls the record, plan and order windows share.

// The day tarvel started (today when the start-up text gives none), which presets the pickers.
QDate startDay();

// Shows a stored date text ("yyyy", "yyyy.mm" or "yyyy.mm.dd") in a date box as it is, with the
// picker under it set from the text's year, month and day (a day the month lacks becomes its
// last day), or to the day tarvel started when the text gives no date.
void showStoredDate(qorva::DatePickerBox *box, const QString &stored, bool withMonth = true, bool withDay = true);

// Whether the user picked a date in a date box since editing of the row it shows began. The
// picker cannot show every stored text (an empty one, "2024.1.5", a day its month lacks): such a
// text stays as stored, and the box shows it, unless the user picks a date. A date picked or typed
// is the user's also when it is the one the picker showed (the day clicked in the calendar, a year
// stepped on and back).
class DatePicks : public QObject {
    Q_OBJECT
public:
    explicit DatePicks(qorva::DatePickerBox *box);

    // Editing begins: nothing picked yet. (The windows set the picker with its signals blocked, so
    // only the user's picks count.)
    void reset() { m_picked = false; }
    bool picked() const { return m_picked; }
    // The box's date as the user's entry: `shown`, the text the box showed when editing began,
    // unless the user picked a date since.
    QString entered(const QString &shown) const;

private:
    qorva::DatePickerBox *m_box;
    bool m_picked = false;
};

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

// Fits the list's columns to their captions, to the rows read so far (the first page, as the list
// opens) and to the texts `possible` says a column can hold (the department names, say).
void fitListColumns(QTableView *grid, const QHash<int, QStringList> &possible = {});

// The equipment box of a record or plan form: a drop-down list of the number of every machine
// that has a department, in number order, and the boxes for the chosen machine's name, model and
// department. The list holds the numbers only; a machine's facts are read by its number when it
// is chosen, so they are those of the moment (another program may have moved the machine).
// Choosing an entry fills the boxes and makes its machine the chosen one; clearing the choice
// empties them and keeps the machine chosen before.
class MachineChoice : public QObject {
    Q_OBJECT
public:
    MachineChoice(QComboBox *combo, QLineEdit *name, QLineEdit *model, QLineEdit *depart);

    qorva::DbError load(const QSqlDatabase &db);
    // Chooses the machine with equipment number `no` (no choice when there is none); its facts
    // are read again even when it is chosen already.
    void choose(const QString &no);
    void clear() { choose(QString()); }
    qint32 chosen() const { return m_chosen; }
    // The equipment number in the box; empty without a choice.
    QString number() const;

private:
    void chooseIndex(int index);
    int indexOf(const QString &no) const;

    QComboBox *m_combo;
    QLineEdit *m_boxes[3];
    MachineNumbersModel *m_numbers;
    QSqlDatabase m_db;
    qint32 m_chosen = 0;
};

} // namespace tarvel

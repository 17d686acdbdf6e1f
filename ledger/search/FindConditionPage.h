#pragma once
#include "core/DbError.h"
#include "picker/CombinedCondition.h"
#include "search/FindCondition.h"

#include <QList>
#include <QSqlDatabase>
#include <QWidget>

#include <array>

class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace qorva::ledger {

// The conditions of the tab "设备查询": the department, the number, name and start month, the
// eight code positions of SORT, LABEL and CHARACTER, the list of codes to leave out, and the
// buttons "查  找", "清  空", "自由查询", "打  印", "导  出" (the window connects them). Code
// positions take their codes only from their lists; each list begins with an empty entry.
class FindConditionPage : public QWidget {
    Q_OBJECT
public:
    explicit FindConditionPage(QWidget *parent = nullptr);

    // Fills the department, code and exclusion lists from the ledger.
    DbError fillLists(const QSqlDatabase &db);

    // What the boxes and lists hold: texts trimmed, the first character of each code chosen,
    // the ticked exclusions. The department's number and the level-1 answer are the window's.
    FindInput input() const;
    QList<picker::Exclusion> excluded() const;

    // "清  空": empties number and name and the code positions and chooses the blank department;
    // the start month and the ticked exclusions stay.
    void clear();

    QComboBox *cboDepart;
    QLineEdit *txtNumber, *txtName, *txtDateFrom;
    std::array<QComboBox *, 3> cboSort;
    std::array<QComboBox *, 3> cboLabel;
    std::array<QComboBox *, 2> cboChar;
    QListWidget *lstExclude;
    QPushButton *cmdFind, *cmdClear, *cmdFree, *cmdPrint, *cmdExport;

private:
    QList<picker::Exclusion> m_exclusions; // one per entry of lstExclude
};

} // namespace qorva::ledger

#pragma once
#include "core/DbError.h"
#include "core/RowEdit.h"
#include "basecodes/Refusal.h"

#include <QList>
#include <QSqlDatabase>
#include <QStringList>

namespace qorva::ledger {

struct DepartmentRow {
    qint64 bmnm = 0;
    QString number;
    QString department; // own name
    QString depart;     // display name: own name, or "<parent>-<own>" at level 2
    QString memo;
};

// The rules of the department dialogs. A department numbered with 2 characters is of level 1, one
// numbered with 4 characters of level 2 under the level-1 department of its first two characters.
// The reserved row "X@#" takes part in nothing but the choice of a new key. Sub-departments are
// found by the first characters of their numbers, never by a pattern.
class Departments {
public:
    enum Field { Number, Name, Memo };

    Departments(const QSqlDatabase &equipmentDb, const QSqlDatabase &userDb) : m_db(equipmentDb), m_users(userDb) {}

    // The names offered by the name box: each own name once.
    QStringList nameChoices(DbError *err) const;
    // `read`, when given, receives the row's columns as read.
    std::optional<DepartmentRow> byKey(qint64 bmnm, DbError *err, RowSnapshot *read = nullptr) const;

    // The checks of the add dialog; on success `display` is the display name to store.
    Check checkAdd(const QString &number, const QString &name, QString *display, DbError *err) const;
    // Stores the new department under a new key (largest + 1, at least 1) with the display name of
    // checkAdd; gives the key. The checks and the key run inside the writing transaction; a
    // refusal writes nothing and is given in `refusal` (without it, as an error with its message).
    qint64 add(const QString &number, const QString &name, const QString &memo, DbError *err,
               Check *refusal = nullptr) const;

    // The checks of a change of `loaded` to the fields of `given` (Number, Name) typed: only those
    // are checked for their form (empty, length); the duplicate and parent tests take the number
    // and the name as they are saved (a field not given as `loaded` holds it). Nothing is checked
    // when neither is given. `display` receives the display name they give.
    Check checkEdit(const DepartmentRow &loaded, const QString &number, const QString &name, const Given &given,
                    QString *display, DbError *err) const;
    // Writes the change of the department `loaded.bmnm` (as the dialog read it) after the checks
    // of checkEdit (against the row as stored), run inside the writing transaction (a refusal
    // writes nothing and is given in `refusal`): of the number, name and memo typed, those of
    // `given` (also when they end at the value read; the others keep what is stored), and when
    // the number or the name is written, the display name that follows them and, for a
    // 2-character number, the sub-departments renumbered and renamed; one transaction. When a
    // field the user changed was changed in the file too since `read`, nothing is written and
    // `conflicts` names it. After the transaction the users of the department get its new
    // display name. `departments` is the transaction's outcome, `users` the users' update (not
    // run when the transaction failed or wrote nothing). A row that no longer holds the number
    // read (deleted, or renumbered by another program) is DbError::rowGone() in `departments`,
    // nothing written.
    struct EditResult {
        DbError departments;
        DbError users;
        QList<FieldConflict> conflicts;
        Check refusal;
    };
    EditResult applyEdit(const RowSnapshot &read, const DepartmentRow &loaded, const QString &number, const QString &name,
                         const QString &memo, const Given &given) const;

    // A department that a machine or a user belongs to stays; so does a level-1 department while a
    // machine or a user belongs to one of its sub-departments.
    Check checkDelete(const DepartmentRow &row, DbError *err) const;
    // A level-1 department goes with its sub-departments. The checks of checkDelete run again
    // inside the writing transaction (another program may have given the department a machine or
    // a user since the dialog opened); a refusal deletes nothing and is given in `refusal`. A row
    // that no longer holds `row.number` is DbError::rowGone(), nothing deleted.
    DbError remove(const DepartmentRow &row, Check *refusal) const;
    // The department `bmnm`, only while it holds `number`.
    static RowKey rowKey(qint64 bmnm, const QVariant &number);

private:
    // The checks of both dialogs; `loaded` is null when adding. `given`, when set, names the
    // fields whose form is checked (every field when null).
    Check checkTyped(const DepartmentRow *loaded, const QString &number, const QString &name, QString *display,
                     DbError *err, const Given *given = nullptr) const;
    QList<DepartmentRow> familyOf(const DepartmentRow &row, DbError *err) const;
    QSqlDatabase m_db;
    QSqlDatabase m_users;
};

} // namespace qorva::ledger

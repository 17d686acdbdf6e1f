#pragma once
#include "core/DbError.h"
#include "core/RowEdit.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

namespace tarvel {

// The five name lists of sg_leixing as their list windows keep them: accident types and causes,
// fault types and causes, repair categories. Each member names its window, its list and its texts.
struct TypeListMember {
    QString form;         // the list window; its dialogs are form + "Add", "Edit", "Delete"
    QString noun;         // "事故类型": in the captions, the delete question and the notice
    QString nameLabel;    // the name box's label and the grid's header
    QString messageLabel; // the name in the empty and duplicate messages
    QString lxqf;

    QString caption() const { return noun + QStringLiteral("设置"); }
    QString dialogCaption(int mode) const; // 0 add, 1 edit, 2 delete
    QString emptyName() const { return QStringLiteral("\"") + messageLabel + QStringLiteral("\"不能为空！"); }
    QString duplicateName() const { return QStringLiteral("\"") + messageLabel + QStringLiteral("\"不能重复！"); }
    QString deleteQuestion() const { return QStringLiteral("确实要删除该") + noun + QStringLiteral("吗？"); }
    QString allDeleted() const { return QStringLiteral("提示：已删除了全部") + noun + QStringLiteral("！"); }
};

const QList<TypeListMember> &typeListMembers();
const TypeListMember *typeListMember(const QString &form);

// Names typed in the list dialogs take at most 20 bytes.
inline constexpr int kTypeNameBytes = 20;

struct TypeEntry {
    QVariant xuhao; // the position as stored: a Null, a fraction or a text stays as it is
    QString name;
    QString memo;
};

// The entries of a list in ascending position.
QList<TypeEntry> readTypeEntries(const QSqlDatabase &db, const QString &lxqf, qorva::DbError *err = nullptr);

struct TypeEditResult {
    enum class Status { Done, EmptyName, DuplicateName, Conflict, Failed };
    Status status = Status::Failed;
    qint64 xuhao = 0; // the position of the entry added
    QList<qorva::FieldConflict> conflicts; // Conflict: changed meanwhile by another program; nothing was written
    qorva::DbError error;
};

// An entry as a window read it. Positions are drawn as the list's largest plus one, so the
// position of the last entry deleted goes to the next entry added: the position names the entry
// read only while its name is still the one read (names differ within a list, letter case aside).
// Both are compared as stored: another program may have left a position Null, a fraction or a text.
qorva::RowKey typeEntryKey(const QString &lxqf, const QVariant &xuhao, const QString &name);

// What the window read of an entry.
qorva::RowSnapshot typeEntrySnapshot(const TypeEntry &entry);

// Appends an entry at the end of the list. The name (kept as typed) must not be blank nor be in
// the list already, letter case aside.
TypeEditResult addTypeEntry(const QSqlDatabase &db, const QString &lxqf, const QString &name, const QString &memo);
// Renames entry `xuhao` and sets its remark, as far as the user changed them from what the window
// read (`read`). A name that differs from the one read in more than the letter case must not be
// in the list already. A field another program changed meanwhile too makes the edit a Conflict
// that writes nothing, until the user has settled it in `read`. An entry no longer the one read
// (deleted, renamed, its position given to another) is DbError::rowGone(): nothing is written.
TypeEditResult editTypeEntry(const QSqlDatabase &db, const QString &lxqf, const QVariant &xuhao,
                             const qorva::RowSnapshot &read, const QString &name, const QString &memo);
// Deletes `entry` as read; DbError::rowGone() when it is no longer the one read.
qorva::DbError deleteTypeEntry(const QSqlDatabase &db, const QString &lxqf, const TypeEntry &entry);

} // namespace tarvel

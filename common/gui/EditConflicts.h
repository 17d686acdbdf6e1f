#pragma once
#include "core/DbError.h"
#include "core/RowEdit.h"

#include <functional>

class QWidget;

namespace qorva::gui {

inline const QString kEditConflictTitle = QStringLiteral("数据已被修改");

// The question about fields another window or program changed while the user edited them:
// names each field with the value the file holds now, and offers 是 (save the user's values),
// 否 (take the stored ones) and 取消 (go back to editing, nothing saved).
QString editConflictText(const QList<FieldConflict> &conflicts);

// The question alone, for a save that settles the answer itself.
enum class ConflictAnswer { KeepMine, TakeStored, Cancel };
ConflictAnswer askEditConflicts(QWidget *parent, const QList<FieldConflict> &conflicts);

// Asks the question and settles the answer in `read`; false when the user chose 取消.
bool settleConflicts(QWidget *parent, RowSnapshot &read, const QList<FieldConflict> &conflicts);
// The same for several rows saved together: one question over the fields of all of them (the
// captions name the rows), and each row's snapshot settled with its own fields.
bool settleConflicts(QWidget *parent, const QList<RowConflicts> &rows);

// A save run until it is settled. `save` writes only what the user changed; when a field the user
// changed was changed in the file meanwhile it writes nothing and lists the field. The user is then
// asked, the answer settled in the snapshot, and `save` runs again against it (a third change is
// asked about again). The caller shows `error` as its window shows errors.
struct SettledSave {
    DbError error;
    bool cancelled = false; // the user chose 取消: nothing saved, back to editing
    bool saved() const { return !error && !cancelled; }
};
SettledSave saveSettling(QWidget *parent, RowSnapshot &read, const std::function<DbError(QList<FieldConflict> *)> &save);
// The same for several rows saved together: `save` lists each row's fields with its snapshot.
SettledSave saveSettling(QWidget *parent, const std::function<DbError(QList<RowConflicts> *)> &save);

} // namespace qorva::gui

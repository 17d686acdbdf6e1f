#pragma once
#include "core/RowEdit.h"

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

} // namespace qorva::gui

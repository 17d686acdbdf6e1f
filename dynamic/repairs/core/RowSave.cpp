#include "repairs/core/RowSave.h"

using namespace qorva;

namespace tarvel {

DbError noCurrentRecord() { return DbError::make(3021, QStringLiteral("无当前记录。")); }

DbError applyRowEdit(const QSqlDatabase &db, const RowEdit &edit, QList<FieldConflict> *conflicts)
{
    conflicts->clear();
    DbError e;
    if (edit.isEmpty())
        return edit.rowExists(db, &e) || e ? e : noCurrentRecord();
    const RowEdit::Result r = edit.apply(db);
    if (r.rowGone)
        return noCurrentRecord();
    if (r.error)
        return r.error;
    *conflicts = r.conflicts;
    return {};
}

} // namespace tarvel

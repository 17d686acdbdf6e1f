#include "repairs/core/RowSave.h"

using namespace qorva;

namespace tarvel {

DbError applyRowEdit(const QSqlDatabase &db, const RowEdit &edit, QList<FieldConflict> *conflicts)
{
    conflicts->clear();
    const RowEdit::Result r = edit.applyChecked(db);
    if (r.error)
        return r.error;
    *conflicts = r.conflicts;
    return {};
}

} // namespace tarvel

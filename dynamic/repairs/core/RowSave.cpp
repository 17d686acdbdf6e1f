#include "repairs/core/RowSave.h"

#include "core/Numbers.h"
#include "picker/ConditionFields.h"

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

QString figureRefusal(bool edited, std::initializer_list<FigureBox> boxes)
{
    for (const FigureBox &b : boxes) {
        if (edited && b.typed == b.shown)
            continue;
        if (!picker::leadingFigureFits(b.typed))
            return num::outOfRange(b.caption);
    }
    return {};
}

} // namespace tarvel

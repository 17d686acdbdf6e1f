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

QString figureRefusal(bool edited, std::initializer_list<FigureBox> boxes, int *at)
{
    int i = 0;
    for (const FigureBox &b : boxes) {
        if ((!edited || b.typed != b.shown) && !picker::leadingFigureFits(b.typed)) {
            if (at)
                *at = i;
            return num::outOfRange(b.caption);
        }
        ++i;
    }
    return {};
}

} // namespace tarvel

#include "repairs/core/RowSave.h"

#include "core/Numbers.h"
#include "picker/ConditionFields.h"

#include <QMetaType>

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

RowKey rowAsRead(const QString &table, const QString &keyColumn, const QVariant &key,
                 std::initializer_list<std::pair<QString, QVariant>> asRead)
{
    RowKey row(table, QStringLiteral("\"%1\" IS ?").arg(keyColumn), {key});
    for (const auto &[column, value] : asRead)
        row.asRead(column, value);
    return row;
}

std::optional<qint64> storedWholeNumber(const QVariant &value)
{
    // SQLite gives an integer as a 64-bit integer; a column of integer affinity keeps a fraction
    // as a real and a text that is no number as a text.
    switch (value.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return value.toLongLong();
    default:
        return std::nullopt;
    }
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

/*
 * Reads and writes a month's remark (bz) in its header table. The read keeps the header's date
 * (jhsj) next to the remark, and the write ties its key to that date, so a month remade under the
 * same number is told apart. The write goes through RowEdit in one transaction and hands back the
 * conflicts it reports.
 */
#include "plans/core/Remark.h"

#include "core/Database.h"
#include "core/Transaction.h"

using namespace qorva;

namespace tarvel {

QString readRemark(const QSqlDatabase &db, const CareKind &kind, qint32 jhbh, DbError *err, RowSnapshot *read)
{
    // When no header has this number, value(0) gives an empty row, so the snapshot holds null
    // variants and the remark returned is an empty string.
    const QVariantList row =
        sql::readRows(db, QStringLiteral("SELECT bz,jhsj FROM %1 WHERE jhbh=?").arg(kind.header), {jhbh}, err).value(0);
    if (read) {
        read->set(QStringLiteral("bz"), row.value(0));
        read->set(QStringLiteral("jhsj"), row.value(1));
    }
    return row.value(0).toString();
}

DbError writeRemark(const QSqlDatabase &db, const CareKind &kind, qint32 jhbh, const RowSnapshot &read, const QString &text,
                    QList<FieldConflict> *conflicts)
{
    conflicts->clear();
    RowKey month(kind.header.toString(), QStringLiteral("jhbh=?"), {jhbh});
    // The key must also match the date read, not the number alone.
    month.asRead(QStringLiteral("jhsj"), read.value(QStringLiteral("jhsj")));
    RowEdit edit(month, read);
    edit.field(QStringLiteral("bz"), QStringLiteral("备注"), asText(text));
    return inTransaction(db, [&] {
        const RowEdit::Result r = edit.applyChecked(db);
        *conflicts = r.conflicts;
        return r.error;
    });
}

} // namespace tarvel

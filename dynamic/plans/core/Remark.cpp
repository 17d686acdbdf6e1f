#include "plans/core/Remark.h"

#include "core/Database.h"
#include "core/Transaction.h"

using namespace qorva;

namespace tarvel {

QString readRemark(const QSqlDatabase &db, const CareKind &kind, qint32 jhbh, DbError *err)
{
    return sql::scalar(db, QStringLiteral("SELECT bz FROM %1 WHERE jhbh=?").arg(kind.header), {jhbh}, err).toString();
}

DbError writeRemark(const QSqlDatabase &db, const CareKind &kind, qint32 jhbh, const RowSnapshot &read, const QString &text,
                    QList<FieldConflict> *conflicts)
{
    conflicts->clear();
    RowEdit edit(kind.header.toString(), QStringLiteral("jhbh=?"), {jhbh}, read);
    edit.field(QStringLiteral("bz"), QStringLiteral("备注"), asText(text));
    return inTransaction(db, [&] {
        const RowEdit::Result r = edit.applyChecked(db);
        *conflicts = r.conflicts;
        return r.error;
    });
}

} // namespace tarvel

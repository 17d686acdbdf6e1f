/*
 * Decides where a machine's effective definition items come from. resolveEffective holds the rule
 * over the fallback codes; the database version asks the item table for each step, then looks up
 * the chosen category's name. After the first query error no further queries run, and the caller
 * gets an empty None source.
 */
#include "definitions/core/EffectiveItems.h"

#include "core/Database.h"

namespace tarvel {

using namespace qorva;

QStringList fallbackCategoryCodes(const QString &codeText)
{
    // The text is cut to 3 characters before it is trimmed, so "AB " gives "AB"; the steps then
    // give "AB", "AB" again (dropped) and "A". Empty text gives no codes.
    const QString code = codeText.left(3).trimmed();
    QStringList out;
    for (int n : {3, 2, 1}) {
        const QString c = code.left(n);
        if (!c.isEmpty() && !out.contains(c)) // a short code is asked once
            out << c;
    }
    return out;
}

EffectiveSource resolveEffective(bool hasOwn, const QString &codeText,
                                 const std::function<bool(const QString &code)> &categoryHasRows)
{
    if (hasOwn)
        return {EffectiveSource::Own, {}, {}};
    for (const QString &code : fallbackCategoryCodes(codeText)) {
        if (categoryHasRows(code))
            return {EffectiveSource::Category, code, {}};
    }
    return {};
}

EffectiveSource effectiveSource(const QSqlDatabase &db, const QString &table, qint64 sbnm, const QString &codeText,
                                DbError *err)
{
    DbError e;
    const bool own = sql::scalar(db, QStringLiteral("SELECT 1 FROM %1 WHERE sbnm=? LIMIT 1").arg(table), {sbnm}, &e)
                         .isValid();
    EffectiveSource s;
    if (!e) {
        // Once a query has failed, the callback answers false without querying, so the remaining
        // codes are skipped and the first error is kept.
        s = resolveEffective(own, codeText, [&](const QString &code) {
            if (e)
                return false;
            return sql::scalar(db, QStringLiteral("SELECT 1 FROM %1 WHERE nbbh=? LIMIT 1").arg(table), {code}, &e)
                .isValid();
        });
    }
    if (!e && s.kind == EffectiveSource::Category)
        s.name = sql::scalar(db, QStringLiteral("SELECT nbmc FROM jcsj_nbk WHERE nbbh=?"), {s.code}, &e).toString();
    if (err)
        *err = e;
    // On any error the result is None with an empty code and name, whatever was found before it.
    return e ? EffectiveSource{} : s;
}

} // namespace tarvel

#pragma once
#include "core/DbError.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <functional>

namespace tarvel {

// Where a machine's effective definition items come from: its own rows when it has at least
// one (the group "00" alone counts), else the rows of the category named by the first 3
// characters of its equipment number, else by 2, else by 1, else none.
struct EffectiveSource {
    enum Kind { Own, Category, None };
    Kind kind = None;
    QString code; // the category's code
    QString name; // the category's name (jcsj_nbk.nbmc)

    bool operator==(const EffectiveSource &) const = default;
};

// The codes a machine without items of its own falls back to, in order: the code text (the
// first 3 characters of its equipment number or pick-list entry) without blanks, then its first
// 2 characters, then its first one.
QStringList fallbackCategoryCodes(const QString &codeText);

// The rule itself: the first step that finds rows wins. `categoryHasRows` is asked in the
// order of fallbackCategoryCodes and stops at the first hit. The name is left empty.
EffectiveSource resolveEffective(bool hasOwn, const QString &codeText,
                                 const std::function<bool(const QString &code)> &categoryHasRows);

// The same over a definition table with the owner columns `sbnm` and `nbbh` (`by1_xmdy`,
// `by2_xmdy`, `wh_xmdy`); fills in the category's name. `table` comes from the caller's code.
EffectiveSource effectiveSource(const QSqlDatabase &db, const QString &table, qint64 sbnm, const QString &codeText,
                                qorva::DbError *err = nullptr);

} // namespace tarvel

#pragma once
#include "core/DbError.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <functional>

namespace tarvel {

// The add-category picker: categories (category numbers of 1 to 3 characters) that have no
// definitions yet, offered with their ancestors so that each has its parent in the tree; the
// chosen ones, and every ancestor without definitions, get the placeholder item group "00".

// Who opened the picker: the maintenance definition window (by level) or the intactness one.
enum class CategoryOpener { Maintenance, Intactness };

// Refills the work list `by1_temp1`: first emptied in a transaction of its own, then filled in a
// second one with the categories without definitions and the prefixes of 2 and 1 characters of
// those codes. On an error of the first step nothing further happens.
qorva::DbError fillCategoryWorkList(const QSqlDatabase &db, CategoryOpener opener, const QString &level);

struct CategoryRow {
    QString code;
    QString name;
};
// The categories of the work list that exist in `jcsj_nbk`, in ascending code order (every
// parent before its children).
QList<CategoryRow> categoryWorkList(const QSqlDatabase &db, qorva::DbError *err = nullptr);

// Gives each of `codes` (in order, ancestors first) and each of its 1-, 2- and 3-character
// prefixes that has no definitions the placeholder rows, in one transaction. `added` runs inside
// the transaction for every prefix written, with the category's name: it must neither show a box
// nor call into a window that may.
qorva::DbError addCategories(const QSqlDatabase &db, CategoryOpener opener, const QString &level,
                             const QStringList &codes,
                             const std::function<void(const QString &code, const QString &name)> &added = {});

} // namespace tarvel

#pragma once
#include "maintenance/core/ItemNumbers.h"

#include <QList>
#include <QString>
#include <QVariant>

namespace tarvel {

// What an entry field of a definition item holds and how it is typed, shown and stored.
enum class FieldType {
    Number,  // the item number: digits only, at most 4 characters, stored trimmed
    Text,    // free text, stored trimmed, never Null; optional byte limit
    Integer, // digits only; stored as the number its digits give, 0 when empty
    Real,    // digits and one decimal point; stored as a number, 0 when empty
    Unit,    // drop-down list of cycle units
    Date,    // date picker; stored "yyyy-MM-dd"
};

struct FieldSpec {
    QString column;     // column of the definition table, the work list and the template rows
    QString objectName; // the entry control
    QString label;      // label of the entry
    QString caption;    // grid column caption
    FieldType type = FieldType::Text;
    int maxBytes = 0;   // entry limit in code-page-936 bytes, 0 = none
};

// One kind of definition item: the table its owners' items live in, the work list of the
// several-machine window, the fields in grid order (the number first) and the texts that name
// the kind. Table and column names come only from these fixed descriptions.
struct DefinitionKind {
    QString key;          // "by1", "by2", ...
    QString table;        // "by1_xmdy"
    QString workList;     // "by1_temp"
    QList<FieldSpec> fields;    // fields.first() is the number
    NumberTexts definitionTexts; // texts of the definition window
    NumberTexts workListTexts;   // texts of the several-machine window
    QStringList units;           // entries of a Unit field
    QString defaultUnit;         // a new item's unit

    const QString &numberColumn() const { return fields.first().column; }
    int indexOf(const QString &column) const;
    QStringList columns() const;
    // The row every owner starts with: the group "00", empty texts, cycle 0, default unit, `today`.
    QVariantList group00Row(const QString &todayIso) const;
};

// The two maintenance levels; they differ only in their tables. A level is "by1" or "by2"; any
// other text is taken as "by1".
QString maintenanceLevel(const QString &level);
const DefinitionKind &maintenanceKind(const QString &level);

} // namespace tarvel

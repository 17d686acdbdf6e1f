#pragma once
#include <QList>
#include <QString>

namespace qorva::ledger {

// The fields a free report can print: the columns of the machines (`basedata`) joined with their
// departments (`department`), in the fixed order of the caption table `Correspond`. A field is
// addressed by its position in that order; each report gives every field a caption of its own.
struct CatalogueField {
    QString column;   // the column's name, unique across both tables
    QString table;    // "basedata" or "department"
    bool text = true; // a text column (values compared as text), else a number
    QString caption;  // the default caption (the column default of `Correspond`)
};

const QList<CatalogueField> &reportCatalogue();
inline constexpr int kCatalogueSize = 48;

// The position of `column` (letter case ignored); -1 when it is no catalogue field.
int cataloguePosition(const QString &column);

// The column as it stands in a statement: table and column, quoted ("basedata"."VALUE").
QString qualifiedColumn(const CatalogueField &field);

} // namespace qorva::ledger

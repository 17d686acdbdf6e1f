/*
 * Derives column lists, captions and SQL selects from a DefinitionKind's field descriptions. Each
 * function walks `fields` in grid order, so results line up with the grid. A field is stored when
 * it has no lookup, and a template field is a stored one flagged inTemplate. rowsSelect builds a
 * grid's select from sourceTable(), lookupJoin and a filter. group00Row builds a new owner's first
 * row in the order of storedColumns().
 */
#include "definitions/core/Kind.h"

namespace tarvel {

// Matches case-insensitively, so "SBNM" finds a field "sbnm"; the first match wins, and -1 means
// no field has the column.
int DefinitionKind::indexOf(const QString &column) const
{
    for (int i = 0; i < fields.size(); ++i) {
        if (fields.at(i).column.compare(column, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QStringList DefinitionKind::columns() const
{
    QStringList out;
    for (const FieldSpec &f : fields)
        out << f.column;
    return out;
}

QStringList DefinitionKind::storedColumns() const
{
    QStringList out;
    for (const FieldSpec &f : fields) {
        if (f.stored())
            out << f.column;
    }
    return out;
}

// Gives indexes into `fields`, not positions among the stored columns: for fields {number, lookup,
// text with inTemplate false, real} it gives {0, 3}.
QList<int> DefinitionKind::templateFields() const
{
    QList<int> out;
    for (int i = 0; i < fields.size(); ++i) {
        if (fields.at(i).stored() && fields.at(i).inTemplate)
            out << i;
    }
    return out;
}

QStringList DefinitionKind::templateColumns() const
{
    QStringList out;
    for (int i : templateFields())
        out << fields.at(i).column;
    return out;
}

QStringList DefinitionKind::windowCaptions() const
{
    QStringList out;
    for (const FieldSpec &f : fields)
        out << (f.windowCaption.isEmpty() ? f.caption : f.windowCaption);
    return out;
}

// Gives one entry per field, so indexes line up with columns(); a field with neither its own
// template caption nor a place in the template rows gets an empty caption, which
// ItemRowsModel::shown() treats as hidden.
QStringList DefinitionKind::templateCaptions() const
{
    QStringList out;
    for (const FieldSpec &f : fields) {
        if (!f.templateCaption.isEmpty())
            out << f.templateCaption;
        else if (f.stored() && f.inTemplate)
            out << f.caption;
        else
            out << QString();
    }
    return out;
}

QString DefinitionKind::sourceTable(Source source) const
{
    // Template leaves the switch and uses the shared return below.
    switch (source) {
    case Source::Items:
        return table;
    case Source::WorkList:
        return workList;
    case Source::Template:
        break;
    }
    return templateRows();
}

QString DefinitionKind::rowsSelect(Source source, Filter filter, bool ordered) const
{
    const QString from = sourceTable(source);
    // Column 0 is always the rowid, then one expression per field, so the select's column i+1 is
    // field i.
    QStringList exprs{from + QStringLiteral(".rowid")};
    for (const FieldSpec &f : fields) {
        if (!f.stored())
            exprs << f.lookup;
        else if (source == Source::Template && !f.inTemplate)
            exprs << QStringLiteral("NULL");
        else
            exprs << from + QLatin1Char('.') + f.column;
    }
    QString select = QStringLiteral("SELECT %1 FROM %2").arg(exprs.join(u','), from);
    // lookupJoin's %1 is filled with the table read, so the join names the same source as the
    // columns.
    if (!lookupJoin.isEmpty())
        select += QLatin1Char(' ') + lookupJoin.arg(from);
    // Machine, Category and Template each add one ? placeholder, which the caller must bind;
    // Nothing returns no rows but keeps the same columns.
    switch (filter) {
    case Filter::All:
        break;
    case Filter::Machine:
        select += QStringLiteral(" WHERE %1.sbnm=?").arg(from);
        break;
    case Filter::Category:
        select += QStringLiteral(" WHERE %1.nbbh=?").arg(from);
        break;
    case Filter::Template:
        select += QStringLiteral(" WHERE %1.mbbh=?").arg(from);
        break;
    case Filter::Nothing:
        select += QStringLiteral(" WHERE 0");
        break;
    }
    if (ordered)
        select += QStringLiteral(" ORDER BY %1.%2").arg(from, numberColumn());
    return select;
}

QVariantList DefinitionKind::group00Row(const QString &todayIso) const
{
    // Lookup fields are skipped, so this row lines up with storedColumns(), not with `fields`.
    QVariantList row;
    for (const FieldSpec &f : fields) {
        if (!f.stored())
            continue;
        // An explicit initial value wins over the type's default.
        if (f.initial.isValid()) {
            row << f.initial;
            continue;
        }
        switch (f.type) {
        case FieldType::Number:
            row << kGroup00;
            break;
        case FieldType::Integer:
        case FieldType::Real:
            row << 0;
            break;
        case FieldType::Choice:
            // A Choice with no entries gets an empty text from value(0).
            row << f.choices.value(0);
            break;
        case FieldType::Date:
            row << todayIso;
            break;
        case FieldType::Text:
            row << QString(QLatin1String(""));
            break;
        }
    }
    return row;
}

} // namespace tarvel

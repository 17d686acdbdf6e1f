/*
 * Holds the report's data-side helpers. Label lookup and editing search every band, fill() loads
 * the detail and sub-table rows from a data environment, and sub-table rows are matched to detail
 * rows by joined key text. Cell text, totals and the page-of-pages footer are built from the
 * report's columns and rows.
 */
#include "report/Report.h"

#include "report/DataEnvironment.h"
#include "report/Format.h"

namespace qorva::report {

Label placedLabel(const QString &name, const QString &text, int x, int y, int width, Align align, double points, bool bold)
{
    Label l;
    l.name = name;
    l.text = text;
    l.x = x;
    l.y = y;
    l.width = width;
    l.align = align;
    l.points = points;
    l.bold = bold;
    return l;
}

namespace {
QString linkKey(const RowSet &rows, int row, const QStringList &fields)
{
    QStringList parts;
    for (const QString &f : fields)
        parts << keyText(rows.value(row, f));
    // The fields are joined with the 0x1f control character, so ("A","BC") and ("AB","C") give
    // different keys as long as no key text contains that character.
    return parts.join(QChar(0x1f));
}
} // namespace

QString SubTable::masterKey(const RowSet &master, int row) const { return linkKey(master, row, masterFields); }

QHash<QString, QList<int>> SubTable::childIndex() const
{
    QHash<QString, QList<int>> index;
    // Each key maps to its child rows in their row order.
    for (int r = 0; r < rows.size(); ++r)
        index[linkKey(rows, r, childFields)].append(r);
    return index;
}

QList<int> SubTable::childRows(const RowSet &master, int row) const
{
    // This builds the whole index on every call, so a loop over many detail rows should build
    // childIndex() once and look keys up by masterKey().
    return childIndex().value(masterKey(master, row));
}

QPageLayout PageSetup::pageLayout() const { return QPageLayout(size, orientation, QMarginsF()); }

Label *Report::label(const QString &name)
{
    // The bands are searched in this order and the first match wins, so a duplicate name in a
    // later band is never found.
    for (Band *band : {&reportHeader, &pageHeader, &pageFooter, &reportFooter}) {
        for (Label &l : band->labels) {
            if (l.name.compare(name, Qt::CaseInsensitive) == 0)
                return &l;
        }
    }
    return nullptr;
}

// The const overload reuses the search, which only reads the bands.
const Label *Report::label(const QString &name) const { return const_cast<Report *>(this)->label(name); }

bool Report::setLabel(const QString &name, const QString &text)
{
    Label *l = label(name);
    if (l)
        l->text = text;
    return l != nullptr;
}

bool Report::setLabelVisible(const QString &name, bool visible)
{
    Label *l = label(name);
    if (l)
        l->visible = visible;
    return l != nullptr;
}

DbError Report::fill(DataEnvironment &env)
{
    // An empty command keeps the rows already set. Filling stops at the first command that fails,
    // so later sub-tables keep their old rows.
    if (!command.isEmpty()) {
        if (DbError e = env.run(command))
            return e;
        rows = env.recordset(command);
    }
    for (SubTable &sub : subs) {
        if (sub.command.isEmpty())
            continue;
        if (DbError e = env.run(sub.command))
            return e;
        sub.rows = env.recordset(sub.command);
    }
    return {};
}

int Report::effectiveWidth(int paperWidth) const
{
    // On paper 11906 twips wide with margins of 900 and 900, a report without a width gets 10106.
    return width > 0 ? width : paperWidth - page.margins.left - page.margins.right;
}

void setPageOfPagesFooter(Report &report, int width)
{
    // The label is a 9-point line at y 150 inside a footer 450 twips high.
    Label pages = placedLabel(QStringLiteral("Label_page"), kPageOfPages, 0, 150, width, Align::Center, 9);
    pages.pageNumbers = true;
    report.pageFooter.labels << pages;
    report.pageFooter.height = 450;
}

DbError useConfiguredMargins(Report &report, const QSqlDatabase &db, Rounding rounding, NullMargin nulls)
{
    DbError e;
    // The margins are replaced only when a value is read. Any error is returned either way.
    if (const std::optional<Margins> m = readMargins(db, rounding, &e, nulls))
        report.page.margins = *m;
    return e;
}

QVariant cellValue(const Column &column, const RowSet &rows, int row)
{
    return column.compute ? column.compute(rows, row) : rows.value(row, column.field);
}

QString cellText(const Column &column, const RowSet &rows, int row)
{
    return formatValue(cellValue(column, rows, row), column.format);
}

QVariant aggregate(const Total &total, const RowSet &rows, const QList<int> &rowIndexes)
{
    const int c = rows.column(total.field);
    // A count includes rows whose value is null. The other aggregates skip null values.
    if (total.aggregate == Aggregate::Count)
        return qint64(rowIndexes.size());
    double sum = 0, lo = 0, hi = 0;
    int n = 0;
    for (int r : rowIndexes) {
        const QVariant v = rows.value(r, c);
        if (v.isNull())
            continue;
        const double d = v.toDouble();
        // The first value seeds both the minimum and the maximum. For the values 3, null and 5,
        // the results are Sum 8, Average 4, Min 3, Max 5 and Count 3.
        lo = n == 0 ? d : std::min(lo, d);
        hi = n == 0 ? d : std::max(hi, d);
        sum += d;
        ++n;
    }
    if (n == 0)
        return {};
    switch (total.aggregate) {
    case Aggregate::Sum:
        return sum;
    case Aggregate::Average:
        return sum / n;
    case Aggregate::Min:
        return lo;
    case Aggregate::Max:
        return hi;
    case Aggregate::Count:
        break;
    }
    return {};
}

} // namespace qorva::report

/*
 * Converts a free report's condition and order between their lists and the compact JSON arrays
 * kept in Report's ConditionTerms and OrderFields, and reads a whole report from its Report and
 * Correspond rows. Parsing checks every element against the catalogue and the operator list, so a
 * stored field that is no longer catalogued makes the report unreadable. readFreeReport splits the
 * Report row into the printed fields, the parsed structure, two flags and, for every other column,
 * the layout, then takes the captions from the first Correspond row. A structure that fails to
 * parse comes back as a DbError with kStructureError.
 */
#include "freereport/FreeReport.h"

#include "core/Database.h"
#include "freereport/ReportCatalogue.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlQuery>
#include <QSqlRecord>

namespace qorva::ledger {

namespace {

// The error code readFreeReport gives when ConditionTerms or OrderFields cannot be parsed.
constexpr int kStructureError = 1;

// Blank text is an empty array, so a report with no condition or order reads as empty lists;
// anything else must parse as a JSON array, otherwise ok is false and the array is empty.
QJsonArray readArray(const QString &text, bool *ok)
{
    *ok = true;
    if (text.trimmed().isEmpty())
        return {};
    const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8());
    *ok = doc.isArray();
    return doc.array();
}

bool knownField(const QString &column)
{
    return cataloguePosition(column) >= 0;
}

} // namespace

const QStringList &reportOperators()
{
    static const QStringList ops{QStringLiteral("="),    QStringLiteral(">"),       QStringLiteral("<"),
                                 QStringLiteral("<>"),   QStringLiteral(">="),      QStringLiteral("<="),
                                 QStringLiteral("like"), QStringLiteral("not like")};
    return ops;
}

QString termsText(const QList<ReportTerm> &terms)
{
    if (terms.isEmpty())
        return {};
    QJsonArray out;
    for (const ReportTerm &t : terms)
        out.append(QJsonObject{{QStringLiteral("logic"), t.logic},
                               {QStringLiteral("field"), t.field},
                               {QStringLiteral("op"), t.op},
                               {QStringLiteral("value"), t.value}});
    // An empty list is written as empty text rather than "[]", which readArray reads back as
    // empty.
    return QString::fromUtf8(QJsonDocument(out).toJson(QJsonDocument::Compact));
}

std::optional<QList<ReportTerm>> parseTerms(const QString &text, QString *error)
{
    bool ok = false;
    const QJsonArray array = readArray(text, &ok);
    QList<ReportTerm> out;
    for (const QJsonValue &v : array) {
        const QJsonObject o = v.toObject();
        ReportTerm t{o.value(QStringLiteral("logic")).toString(), o.value(QStringLiteral("field")).toString(),
                     o.value(QStringLiteral("op")).toString(), o.value(QStringLiteral("value")).toString()};
        // ok accumulates over the elements, so one bad term (a non-object, "AND" in capitals, an
        // uncatalogued field, or an op such as "!=" outside the list) refuses the whole condition.
        ok = ok && v.isObject() && (t.logic == QLatin1String("and") || t.logic == QLatin1String("or")) &&
             knownField(t.field) && reportOperators().contains(t.op);
        out.append(t);
    }
    if (!ok) {
        if (error)
            *error = QStringLiteral("报表的条件无法识别：") + text;
        return std::nullopt;
    }
    return out;
}

QString orderText(const QList<ReportOrder> &order)
{
    if (order.isEmpty())
        return {};
    QJsonArray out;
    for (const ReportOrder &o : order) {
        QJsonObject item{{QStringLiteral("field"), o.field}};
        // desc is written only when true; parseOrder reads its absence as false through toBool.
        if (o.descending)
            item.insert(QStringLiteral("desc"), true);
        out.append(item);
    }
    return QString::fromUtf8(QJsonDocument(out).toJson(QJsonDocument::Compact));
}

std::optional<QList<ReportOrder>> parseOrder(const QString &text, QString *error)
{
    bool ok = false;
    const QJsonArray array = readArray(text, &ok);
    QList<ReportOrder> out;
    for (const QJsonValue &v : array) {
        const QJsonObject o = v.toObject();
        ReportOrder item{o.value(QStringLiteral("field")).toString(), o.value(QStringLiteral("desc")).toBool()};
        ok = ok && v.isObject() && knownField(item.field);
        out.append(item);
    }
    if (!ok) {
        if (error)
            *error = QStringLiteral("报表的排序无法识别：") + text;
        return std::nullopt;
    }
    return out;
}

bool isStructureColumn(const QString &column)
{
    static const QStringList structure{QStringLiteral("ReportName"), QStringLiteral("ConditionTerms"),
                                       QStringLiteral("OrderFields"), QStringLiteral("JoinDepartment"),
                                       QStringLiteral("FoundMachines")};
    if (structure.contains(column, Qt::CaseInsensitive))
        return true;
    bool whole = false;
    const int i = column.toInt(&whole);
    // The round trip refuses texts that convert but are not written that way, such as "07" or
    // "+3"; those stay layout columns.
    return whole && i >= 0 && i < kMaxPrintedFields && column == QString::number(i);
}

QString printedFieldsText(const QList<int> &fields)
{
    QStringList out;
    for (int k : fields)
        out << (k >= 0 && k < reportCatalogue().size() ? reportCatalogue().at(k).caption : QString::number(k));
    return out.join(QStringLiteral("、"));
}

std::optional<FreeReport> readFreeReport(const QSqlDatabase &db, const QString &name, DbError *err, ReportRead *read)
{
    DbError e;
    FreeReport r;
    bool found = false;
    {
        // The rowid first, read with the row; the rest are the row's own columns.
        QSqlQuery q = sql::run(db, QStringLiteral("SELECT rowid, * FROM Report WHERE ReportName = ?"), {name}, &e);
        if (!e && q.next()) {
            found = true;
            if (read)
                read->rowid = q.value(0).toLongLong();
            QSqlRecord rec = q.record();
            // Dropping the rowid leaves only Report's own columns, so neither the snapshot nor the
            // layout holds it.
            rec.remove(0);
            r.name = rec.value(QStringLiteral("ReportName")).toString();
            // Fields are read from column "0" upward and stop at the first Null, so a value in "5"
            // after a Null in "4" is never printed.
            for (int i = 0; i < kMaxPrintedFields; ++i) {
                const QVariant v = rec.value(fieldColumn(i));
                if (v.isNull())
                    break;
                r.fields.append(v.toInt());
            }
            if (read) {
                read->report = RowSnapshot(rec);
                read->report.set(kPrintedFieldsKey, printedFieldsText(r.fields));
                // Cleared here so a report without a Correspond row leaves read->captions empty.
                read->captions = RowSnapshot();
            }
            QString why;
            const auto terms = parseTerms(rec.value(QStringLiteral("ConditionTerms")).toString(), &why);
            // Both parses write the same text, so when both fail the order's message is the one
            // kept.
            const auto order = parseOrder(rec.value(QStringLiteral("OrderFields")).toString(), &why);
            // found stays true, but the error skips the Correspond query below and the result is
            // nothing.
            if (!terms || !order)
                e = DbError::make(kStructureError, why);
            else {
                r.terms = *terms;
                r.order = *order;
            }
            const QVariant join = rec.value(QStringLiteral("JoinDepartment"));
            // A Null JoinDepartment counts as joined, as the struct's default; only a stored 0
            // turns the join off.
            r.joinDepartment = join.isNull() || join.toInt() != 0;
            r.foundMachines = rec.value(QStringLiteral("FoundMachines")).toInt() != 0;
            // isStructureColumn also covers "0" to "38", so the printed fields do not land in the
            // layout.
            for (int c = 0; c < rec.count(); ++c) {
                if (!isStructureColumn(rec.fieldName(c)))
                    r.layout.insert(rec.fieldName(c), rec.value(c));
            }
        }
    }
    if (!e && found) {
        QSqlQuery q = sql::run(
            db, QStringLiteral("SELECT * FROM Correspond WHERE ReportName = ? ORDER BY rowid LIMIT 1"), {name}, &e);
        const bool has = !e && q.next();
        // Correspond's column k is the caption of catalogue position k; with no row, or a Null,
        // the caption is empty.
        for (int k = 0; k < kCatalogueSize; ++k)
            r.captions.append(has ? q.value(k).toString() : QString());
        if (has && read)
            read->captions = RowSnapshot(q.record());
    }
    if (err)
        *err = e;
    // A missing report returns nothing with err cleared, which callers tell apart from a read
    // failure.
    if (e || !found)
        return std::nullopt;
    return r;
}

} // namespace qorva::ledger

#pragma once
#include "core/DbError.h"
#include "core/RowEdit.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <optional>

namespace qorva::ledger {

// A free report: one row of `Report` (layout, printed fields, condition, order) and one row of
// `Correspond` (the caption of every catalogue field), both under the report's name. The report
// is data: the fields are catalogue positions, the condition is a list of terms (catalogue field,
// operator from the list, value as typed) and the order names catalogue fields; the statement is
// made from them when the report runs, and the clause columns (SelectClause, WhereClause,
// orderclause) only show them in words.

inline const QString kTemplateReport = QStringLiteral("报表模板");
inline const QString kQueryReport = QStringLiteral("查询结果报表");
inline const QString kAssetChangeReport = QStringLiteral("资产变更报表");

// At most this many fields are printed (columns "0" to "38").
inline constexpr int kMaxPrintedFields = 39;

// The operators of the condition, as the design window lists them.
const QStringList &reportOperators();

// One term of the condition: how it joins the terms before it ("and" or "or"; the first term's
// "and" joins it to the machines' link with their departments), a catalogue column, an operator
// of the list and the value as typed.
struct ReportTerm {
    QString logic = QStringLiteral("and");
    QString field;
    QString op;
    QString value;
    bool operator==(const ReportTerm &) const = default;
};

// A sort field: a catalogue column, ascending unless `descending`.
struct ReportOrder {
    QString field;
    bool descending = false;
    bool operator==(const ReportOrder &) const = default;
};

struct FreeReport {
    QString name;
    QVariantMap layout;   // every other column of the `Report` row, by its name
    QList<int> fields;    // printed catalogue positions, in print order
    QStringList captions; // the caption of every catalogue position (Null read as empty)
    QList<ReportTerm> terms;
    QList<ReportOrder> order;
    bool joinDepartment = true; // false: the machines alone, those without a department too
    bool foundMachines = false; // only the machines of `FoundMachines` (the search's last result)

    // A layout column: Null when the row holds Null there.
    QVariant value(const QString &column) const { return layout.value(column); }
};

// The terms and the order as `Report` keeps them (ConditionTerms, OrderFields). Reading refuses
// a field outside the catalogue, an operator outside the list and a logic other than "and" and
// "or": nothing, and `error` says what.
QString termsText(const QList<ReportTerm> &terms);
std::optional<QList<ReportTerm>> parseTerms(const QString &text, QString *error = nullptr);
QString orderText(const QList<ReportOrder> &order);
std::optional<QList<ReportOrder>> parseOrder(const QString &text, QString *error = nullptr);

// What a window read of a report, column by column: the `Report` row, with the printed fields
// also as one list (kPrintedFieldsKey), and the first `Correspond` row.
struct ReportRead {
    RowSnapshot report;
    RowSnapshot captions;
    // The `Report` row's rowid: with the name, it names the report read (reportKey).
    qint64 rowid = 0;
};
// The printed fields as one value: the catalogue's captions of the fields in print order.
inline const QString kPrintedFieldsKey = QStringLiteral("打印字段");
QString printedFieldsText(const QList<int> &fields);

// The report named `name` (letter case ignored): its `Report` row and its first `Correspond`
// row. Nothing when `Report` has no such row (no error); a stored structure that cannot be read
// is an error. `read`, when given, receives both rows as read.
std::optional<FreeReport> readFreeReport(const QSqlDatabase &db, const QString &name, DbError *err = nullptr,
                                         ReportRead *read = nullptr);

// The columns of `Report` that hold the report's structure rather than its layout.
bool isStructureColumn(const QString &column);
// The column of the printed field at place `i` ("0" … "38").
inline QString fieldColumn(int i)
{
    return QString::number(i);
}

} // namespace qorva::ledger

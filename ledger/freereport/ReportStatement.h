#pragma once
#include "freereport/FreeReport.h"
#include "picker/SqlCondition.h"
#include "picker/TermCondition.h"

#include <QString>

#include <optional>

namespace qorva::ledger {

// The statements of a free report, made from its structure: the printed fields under their
// captions (double-quoted aliases, so any caption is safe), the condition with every value bound,
// the order by catalogue columns. Also the clause texts that `Report` keeps to show them.

inline const QString kNoPrintedFields = QStringLiteral("没有在报表设计时选择要打印的字段！");
inline const QString kEmptyCaption = QStringLiteral("字段名不能为空！");
// A caption given to two printed fields (letter case ignored): the report finds a column's data
// by its caption.
QString duplicateCaptionMessage(const QString &caption);

// The condition builder over the catalogue, each field under the report's caption: text
// columns compare as text, number columns as numbers (an empty value compares with Null);
// "like" and "not like" take "*", "?", "%" and "_" as wildcards and the value as it stands.
picker::TermCondition reportTermCondition(const QStringList &captions);
// The operator of the builder (an index into picker::operatorCaptions()) for one of the list's.
int termOperator(const QString &op);
// The report's terms in the builder; nothing when a term cannot be used (a number field whose
// value is no number), `error` says why.
std::optional<picker::TermCondition> termConditionOf(const QList<ReportTerm> &terms, const QStringList &captions,
                                                     QString *error = nullptr);
// The builder's terms as the report keeps them.
QList<ReportTerm> reportTerms(const picker::TermCondition &condition);

// The rows of the report: its printed fields under their captions. Nothing when the report
// cannot run: no printed field (kNoPrintedFields), a position outside the catalogue, an empty or
// repeated caption, a term that cannot be used; `refusal` says why.
std::optional<SqlStatement> reportStatement(const FreeReport &r, QString *refusal = nullptr);
// The same with other columns: the machines' keys in the report's order (the preview pages its
// rows by them), or the printed fields of the machines whose keys are given.
std::optional<SqlStatement> reportKeysStatement(const FreeReport &r, QString *refusal = nullptr);
std::optional<SqlStatement> reportRowsByKeys(const FreeReport &r, const QList<qint64> &keys,
                                             QString *refusal = nullptr);
// The distinct values of one catalogue field that are neither Null nor empty, in order: the
// value list of the condition.
SqlStatement distinctValuesStatement(int position);

// The clause texts kept in `Report` for display.
// "select EQUIPMENTNO as 设备编号,… from basedata,department where basedata.bmnm=department.bmnm";
// a caption that is no plain alias stands in double quotes. Empty without printed fields.
QString selectClauseText(const QList<int> &fields, const QStringList &captions);
// " and SORT like '1%' or VALUE > 1000": a text value in single quotes, a number as typed, an
// empty number "Null".
QString whereClauseText(const QList<ReportTerm> &terms);
// " order by EQUIPMENTNO"; empty without a sort field.
QString orderClauseText(const QList<ReportOrder> &order);

} // namespace qorva::ledger

#pragma once
#include "core/DbError.h"

#include <QPageLayout>
#include <QSizeF>
#include <QSqlDatabase>
#include <QString>

#include <optional>

namespace qorva::report {

// Reports are measured in twips: 1440 to the inch, 20 to the point, 56.7 to the millimetre.
inline constexpr int kTwipsPerInch = 1440;
inline constexpr int kTwipsPerPoint = 20;
inline constexpr double kTwipsPerMm = 56.7;

// How a margin in millimetres becomes whole twips. The prints of `morbane` round half up (the
// money rounding), those of `tarvel` half to the even neighbour: 15 mm gives 851 or 850.
enum class Rounding { HalfUp, HalfEven };
int mmToTwips(double mm, Rounding rounding);

struct Margins {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool operator==(const Margins &) const = default;
};

// What a Null margin in `yebianju` does to a print (the margins window never stores one; an
// imported row may hold it): most prints stop with the engine's error, the monthly asset report
// counts it 0.
enum class NullMargin { Refused, Zero };

// The page margins the user keeps in `yebianju` (first row, millimetres) in twips. No row gives
// nullopt: the report keeps the margins it was designed with. A Null margin is error 1 ("无效使用
// Null") or 0, as `nulls` says.
std::optional<Margins> readMargins(const QSqlDatabase &db, Rounding rounding, DbError *err = nullptr,
                                   NullMargin nulls = NullMargin::Refused);

// `WorksName` of the company record (first row); a null text when the table is empty or the
// name is Null, so the report keeps its designed "单位名称".
QString readWorksName(const QSqlDatabase &db, DbError *err = nullptr);

// Width of the paper of `layout` in twips, as it lies (landscape gives the long side).
int paperWidthTwips(const QPageLayout &layout);
int paperHeightTwips(const QPageLayout &layout);
QSizeF paperTwips(const QPageLayout &layout);

// The paper-width check of the banded reports: false when paper width − report width − left −
// right margin is below 0 ("报表宽度超过了纸的宽度，建议选择宽行打印或者修改页边距！").
bool fitsPaper(int paperWidth, int reportWidth, const Margins &margins);
inline const QString kPaperTooNarrow =
    QStringLiteral("报表宽度超过了纸的宽度，建议选择宽行打印或者修改页边距！");

} // namespace qorva::report

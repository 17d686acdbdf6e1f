/*
 * Reads the user's page margins and the company name from the database, and turns millimetre
 * margins and Qt paper sizes into whole twips for the banded reports' paper-width check.
 */
#include "report/PageSettings.h"

#include "core/Database.h"
#include "report/Format.h"

#include <QRectF>
#include <QSqlQuery>

#include <cmath>

namespace qorva::report {

int mmToTwips(double mm, Rounding rounding)
{
    const double twips = mm * kTwipsPerMm;
    // Rounding to a whole number comes first, so llround only converts it; 5 mm is 283.5 twips,
    // giving 284 under either rule because 284 is even.
    return int(std::llround(rounding == Rounding::HalfUp ? roundHalfAway(twips, 0) : roundHalfEven(twips, 0)));
}

std::optional<Margins> readMargins(const QSqlDatabase &db, Rounding rounding, DbError *err, NullMargin nulls)
{
    DbError e;
    QSqlQuery q = sql::run(db, QStringLiteral("SELECT \"Left\", \"Right\", \"Top\", \"Bottom\" FROM yebianju "
                                              "ORDER BY rowid LIMIT 1"),
                           {}, &e);
    // Written even when the query succeeds, so the caller's value never keeps an earlier error.
    if (err)
        *err = e;
    if (e || !q.next())
        return std::nullopt;
    for (int i = 0; i < 4 && nulls == NullMargin::Refused; ++i) {
        if (q.value(i).isNull()) {
            if (err)
                *err = DbError::make(1, QStringLiteral("无效使用 Null"));
            return std::nullopt;
        }
    }
    Margins m;
    m.left = mmToTwips(q.value(0).toDouble(), rounding);
    m.right = mmToTwips(q.value(1).toDouble(), rounding);
    m.top = mmToTwips(q.value(2).toDouble(), rounding);
    m.bottom = mmToTwips(q.value(3).toDouble(), rounding);
    return m;
}

QString readWorksName(const QSqlDatabase &db, DbError *err)
{
    const QVariant v = sql::scalar(db, QStringLiteral("SELECT WorksName FROM Works ORDER BY rowid LIMIT 1"), {}, err);
    return v.isNull() ? QString() : v.toString();
}

int paperWidthTwips(const QPageLayout &layout)
{
    // Uses 1440/25.4 per millimetre, not kTwipsPerMm; a 210 mm width gives 11905.5 twips, rounded
    // to 11906.
    return int(std::lround(layout.fullRect(QPageLayout::Millimeter).width() * kTwipsPerInch / 25.4));
}

int paperHeightTwips(const QPageLayout &layout)
{
    return int(std::lround(layout.fullRect(QPageLayout::Millimeter).height() * kTwipsPerInch / 25.4));
}

QSizeF paperTwips(const QPageLayout &layout) { return QSizeF(paperWidthTwips(layout), paperHeightTwips(layout)); }

bool fitsPaper(int paperWidth, int reportWidth, const Margins &margins)
{
    // For example, 11906 paper, 10000 report, 851 and 851 margins leaves 204, so it fits.
    return paperWidth - reportWidth - margins.left - margins.right >= 0;
}

} // namespace qorva::report

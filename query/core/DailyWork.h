#pragma once
#include "core/PagedRows.h"

#include <QDate>
#include <QStringList>

namespace quillet {

// The period a daily-work check lists, both days included.
struct Period {
    QDate start;
    QDate end;
    bool operator==(const Period &o) const { return start == o.start && end == o.end; }
};

// The period keys of the daily-work check, in the order of the menu: "tian" today, "zhou" this
// week (Sunday to Saturday), "yue" this month, "jidu" this quarter, "custom" a range the user picks.
const QStringList &periodKeys();
// The word a check window's caption ends on: "本天", "本周", "本月", "本季度", "自定义时间段";
// empty for any other key.
QString periodWord(const QString &key);

// The period of `key` on day `today`. A custom range starts as 3000-01-01 to 3000-01-01, so its
// pages stay empty until dates are picked; any other key keeps `current`. Dates are counted with
// the day carried into the month and year, so a week that crosses a month or a year comes out
// right.
Period set_period(const QString &key, const QDate &today, const Period &current);

// The pages of the daily-work check, in their order.
const QStringList &dailyPageCaptions();

// The work of page `caption` that falls due in `period`: planned first-level maintenance whatever
// its state; second-level maintenance, spot inspections, condition-monitoring checks and
// lubrications still "未实施" (their planned dates compared as dates); and the annual and monthly
// repair plans whose text date "yyyy.mm.dd" lies in the period, a row the two share listed once.
// The period's dates and the state are bound. Nothing for any other caption.
std::optional<PagedSource> dailyPageSource(const QString &caption, const Period &period);

} // namespace quillet

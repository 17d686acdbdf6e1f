/*
 * Works out the period a daily-work check covers and the paged query behind each of its pages.
 * set_period turns a period key and today's date into a start and end date. dailyPageSource maps a
 * page caption either to a plan-detail table joined to basedata and filtered on its planned date,
 * or to a union of the two repair-plan tables. periodKeys and periodWord's list are parallel, so
 * their orders must stay in step.
 */
#include "core/DailyWork.h"

#include "core/DateMath.h"

using namespace qorva;

namespace quillet {

const QStringList &periodKeys()
{
    static const QStringList keys{QStringLiteral("tian"), QStringLiteral("zhou"), QStringLiteral("yue"),
                                  QStringLiteral("jidu"), QStringLiteral("custom")};
    return keys;
}

QString periodWord(const QString &key)
{
    static const QStringList words{QStringLiteral("本天"), QStringLiteral("本周"), QStringLiteral("本月"),
                                   QStringLiteral("本季度"), QStringLiteral("自定义时间段")};
    const qsizetype i = periodKeys().indexOf(key);
    // An unknown key gives -1 and so an empty word.
    return i < 0 ? QString() : words.at(i);
}

Period set_period(const QString &key, const QDate &today, const Period &current)
{
    const int y = today.year();
    const int m = today.month();
    const int d = today.day();
    if (key == QStringLiteral("tian"))
        return {today, today};
    if (key == QStringLiteral("zhou")) {
        // Qt counts Monday 1 to Sunday 7; this shifts Sunday to 1. For a Wednesday the 3rd, w is
        // 4, so the week runs from day 0 (carried back to the previous month's last day) to
        // Saturday the 6th.
        const int w = today.dayOfWeek() % 7 + 1; // Sunday 1 ... Saturday 7
        return {dateSerial(y, m, d - w + 1), dateSerial(y, m, d - w + 7)};
    }
    if (key == QStringLiteral("yue"))
        return {dateSerial(y, m, 1), dateSerial(y, m + 1, 1).addDays(-1)};
    if (key == QStringLiteral("jidu")) {
        // The quarter's first month: month 8 gives (7/3)*3+1 = 7, so months 7 to 9.
        const int first = (m - 1) / 3 * 3 + 1;
        return {dateSerial(y, first, 1), dateSerial(y, first + 3, 1).addDays(-1)};
    }
    if (key == QStringLiteral("custom"))
        return {QDate(3000, 1, 1), QDate(3000, 1, 1)};
    return current;
}

const QStringList &dailyPageCaptions()
{
    static const QStringList captions{QStringLiteral("一级保养"), QStringLiteral("二级保养"), QStringLiteral("点检"),
                                      QStringLiteral("状态检测"), QStringLiteral("润滑"), QStringLiteral("维修")};
    return captions;
}

namespace {

// A plan page: the machine's number, name and model, then `columns` of `table`, the planned date
// `date` in the period and, where `status` is named, the state "未实施".
PagedSource planPage(const QString &table, const QString &columns, const QString &date, const QString &status,
                     const Period &p)
{
    PagedSource s;
    QStringList cols{QStringLiteral("basedata.equipmentno"), QStringLiteral("basedata.equipmentname"),
                     QStringLiteral("basedata.model")};
    // Each listed column is qualified with the table name. The pieces are not trimmed, so callers
    // pass them with no spaces after the commas.
    for (const QString &c : columns.split(QLatin1Char(',')))
        cols << table + QLatin1Char('.') + c;
    s.columns = cols.join(QStringLiteral(", "));
    s.from = SqlCondition{QStringLiteral("basedata, ") + table, {}};
    s.where = SqlCondition{QStringLiteral("basedata.equipmentid = %1.sbnm").arg(table), {}};
    // The state filter value is bound, not pasted into the SQL text.
    if (!status.isEmpty())
        s.where.append(QStringLiteral(" AND %1.%2 = ?").arg(table, status), {QStringLiteral("未实施")});
    // BETWEEN includes both ends of the period.
    s.where.append(QStringLiteral(" AND %1.%2 BETWEEN ? AND ?").arg(table, date), {toIsoDate(p.start), toIsoDate(p.end)});
    // Planned date, then main_id as the tie-breaker, so rows on one date keep a fixed order from
    // page to page.
    s.keys = QStringList{table + QLatin1Char('.') + date, table + QStringLiteral(".main_id")};
    return s;
}

PagedSource repairPage(const Period &p)
{
    // The repair plans hold their dates as dotted text, so the range is bound in that form and
    // compared as text.
    const QVariantList range{toDotDate(p.start), toDotDate(p.end)};
    const QString half = QStringLiteral(
        "select basedata.equipmentno, basedata.equipmentname, basedata.model, %1.jhrq, %1.wxnb, %1.ssbm "
        "from basedata, %1 where basedata.equipmentid = %1.sbnm and %1.jhrq between ? and ?");
    PagedSource s;
    s.columns = QStringLiteral("equipmentno, equipmentname, model, jhrq, wxnb, ssbm");
    // The same half-query runs on both tables, so the range is bound twice, one pair per half, in
    // placeholder order. UNION drops a row that both tables share.
    s.from = SqlCondition{QLatin1Char('(') + half.arg(QStringLiteral("wx_ndwxjh")) + QStringLiteral(" union ")
                              + half.arg(QStringLiteral("wx_ydwxjh")) + QStringLiteral(")"),
                          range + range};
    // The union holds each row once, so its six columns together are a key.
    s.keys = QStringList{QStringLiteral("jhrq"),  QStringLiteral("equipmentno"), QStringLiteral("equipmentname"),
                         QStringLiteral("model"), QStringLiteral("wxnb"),        QStringLiteral("ssbm")};
    return s;
}

} // namespace

std::optional<PagedSource> dailyPageSource(const QString &caption, const Period &period)
{
    const QStringList &pages = dailyPageCaptions();
    // The index follows dailyPageCaptions' order; a caption not in the list gives -1 and so no
    // source.
    switch (pages.indexOf(caption)) {
    case 0:
        // First-level maintenance names no state column, so every planned row in the period is
        // listed whatever its state.
        return planPage(QStringLiteral("byjh1_mx"), QStringLiteral("sybm,jhbysj"), QStringLiteral("jhbysj"), {}, period);
    case 1:
        return planPage(QStringLiteral("byjh2_mx"), QStringLiteral("sybm,jhbysj,byqk"), QStringLiteral("jhbysj"),
                        QStringLiteral("byqk"), period);
    case 2:
        return planPage(QStringLiteral("djjh_mx"), QStringLiteral("sybm,jcdmc,jhjcsj,jcqk"), QStringLiteral("jhjcsj"),
                        QStringLiteral("jcqk"), period);
    case 3:
        return planPage(QStringLiteral("ztjcjh_mx"), QStringLiteral("sybm,jcdmc,jhjcsj,jcqk"), QStringLiteral("jhjcsj"),
                        QStringLiteral("jcqk"), period);
    case 4:
        return planPage(QStringLiteral("rhjh_mx"), QStringLiteral("sybm,rhdmc,jhjcsj,jcqk"), QStringLiteral("jhjcsj"),
                        QStringLiteral("jcqk"), period);
    case 5:
        return repairPage(period);
    default:
        return std::nullopt;
    }
}

} // namespace quillet

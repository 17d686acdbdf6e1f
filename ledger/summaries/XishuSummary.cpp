/*
 * Builds the xishu summary's department rows and closing rows. computeRows reads four grouped sums
 * per department. For each of eleven slots it writes rounded F机 and F电 cells, adds them into the
 * department's totals, then adds the main-equipment parts. close sums the written rows in SQL and
 * appends a total row. It then updates each row's shares of the plant totals and appends a
 * percentage row. columns() fixes one column order, used by the insert and by close's index-based
 * reading of the sums.
 */
#include "summaries/XishuSummary.h"

#include "core/Database.h"
#include "summaries/GroupedSums.h"

namespace qorva::ledger {

// Index k is slot k; its columns are the stem with "_ji" and with "_dian".
const char *const kXishuStems[kXishuSlots] = {"metal", "forge", "qiyun", "wood", "found", "zhuanye",
                                             "qita", "dongli", "dianqi", "industry", "qili"};

namespace {

QString ji(int k) { return QLatin1String(kXishuStems[k]) + QStringLiteral("_ji"); }
QString dian(int k) { return QLatin1String(kXishuStems[k]) + QStringLiteral("_dian"); }

} // namespace

QStringList XishuSummary::columns() const
{
    QStringList out;
    for (int k = 0; k < kXishuSlots; ++k)
        out << ji(k) << dian(k);
    out << QStringLiteral("heji_ji") << QStringLiteral("heji_dian") << QStringLiteral("heji_ji_per")
        << QStringLiteral("heji_dian_per") << QStringLiteral("qizhong_ji") << QStringLiteral("qizhong_dian");
    return out;
}

QList<SummaryRow> XishuSummary::computeRows(const QSqlDatabase &db, bool ownDepartments, DbError *err) const
{
    const SqlCondition main = likeTerm(QStringLiteral("SORT"), QStringLiteral("Y*"));
    // The first two figures feed the slots and totals. The last two repeat them under the SORT/Y*
    // condition and are read from the department's all-slot sums.
    const QList<Figure> figures{sumOf(QStringLiteral("MACHINEQUOTIETY")), sumOf(QStringLiteral("ELECTRICQUOTIETY")),
                                sumOf(QStringLiteral("MACHINEQUOTIETY"), main), sumOf(QStringLiteral("ELECTRICQUOTIETY"), main)};
    QList<SummaryRow> rows;
    for (const DepartmentFigures &d : departmentFigures(db, ownDepartments, figures, err)) {
        const QString name = d.department.name;
        SummaryRow row{name, {}};
        double totalJi = 0, totalDian = 0; // the department's running totals of the written slot values
        for (int k = 0; k < kXishuSlots; ++k) {
            const FigureSums sums = d.slot(slots().value(k));
            const QString head = name + QStringLiteral("--") + slots().value(k).name;
            const QVariant j = roundedCell(sums.at(0), 1);
            const QVariant n = roundedCell(sums.at(1), 1);
            // A Null cell adds 0, so the totals equal the sum of the cells as written. The share
            // columns stay unwritten until close.
            totalJi += j.toDouble();
            totalDian += n.toDouble();
            row.steps << SummaryStep{head + QStringLiteral("--F机"), {{ji(k), j, shownValue(j)}}}
                      << SummaryStep{head + QStringLiteral("--F电"), {{dian(k), n, shownValue(n)}}};
        }
        // Sums of one-place figures: the rounding only drops the binary remainder.
        const QVariant hj = roundedCell(totalJi, 1);
        const QVariant hd = roundedCell(totalDian, 1);
        row.steps << SummaryStep{name + QStringLiteral("--合计--F机"), {{QStringLiteral("heji_ji"), hj, shownValue(hj)}}}
                  << SummaryStep{name + QStringLiteral("--合计--F电"), {{QStringLiteral("heji_dian"), hd, shownValue(hd)}}};
        const FigureSums all = d.all();
        const QVariant mj = roundedCell(all.at(2), 1);
        const QVariant md = roundedCell(all.at(3), 1);
        row.steps << SummaryStep{name + QStringLiteral("--其中：主要设备--F机"), {{QStringLiteral("qizhong_ji"), mj, shownValue(mj)}}}
                  << SummaryStep{name + QStringLiteral("--其中：主要设备--F电"), {{QStringLiteral("qizhong_dian"), md, shownValue(md)}}};
        rows << row;
    }
    return rows;
}

RunEnd XishuSummary::close(const QSqlDatabase &db, const QList<SummaryRow> &, const RunHooks &hooks, DbError *err) const
{
    const QStringList cols = columns();
    QStringList sums;
    for (const QString &c : cols)
        sums << QStringLiteral("SUM(%1)").arg(c);
    DbError e;
    auto failed = [&] {
        if (err)
            *err = e;
        return RunEnd::Failed;
    };
    const QList<QVariantList> read = sql::readRows(db, QStringLiteral("SELECT %1 FROM xishu").arg(sums.join(u',')), {}, &e);
    // The aggregate query yields one row; an empty reading is treated as failed too.
    if (e || read.isEmpty())
        return failed();
    QHash<QString, QVariant> sum;
    for (int i = 0; i < cols.size(); ++i)
        sum.insert(cols.at(i), read.first().at(i));

    // The total row: every column summed, the eleven slots alike.
    QHash<QString, QVariant> total;
    for (const QString &c : cols)
        total.insert(c, roundedCell(sum.value(c), 1));
    e = insertResultRow(db, *this, QStringLiteral("合计："), total);
    if (e)
        return failed();

    // The shares of every row of the plant's totals, the total row's included.
    const double allJi = sum.value(QStringLiteral("heji_ji")).toDouble();
    const double allDian = sum.value(QStringLiteral("heji_dian")).toDouble();
    const QList<QVariantList> rows =
        sql::readRows(db, QStringLiteral("SELECT rowid, department, heji_ji, heji_dian FROM xishu ORDER BY rowid"), {}, &e);
    if (e)
        return failed();
    // Includes the total row, which gets 100 where its totals are non-zero; e.g. departments with
    // 30 and 70 get 30.00 and 70.00, and the total row gets 100.00.
    for (const QVariantList &r : rows) {
        // A cancel here keeps the shares already written but leaves out the percentage row.
        if (!hooks.running())
            return RunEnd::Cancelled;
        const QString name = r.at(1).toString();
        const double j = r.at(2).toDouble();
        const double d = r.at(3).toDouble();
        // A zero row or a zero plant total leaves the share Null.
        if (allJi != 0 && j != 0) {
            const QVariant share = roundedCell(j * 100 / allJi, 2);
            e = sql::exec(db, QStringLiteral("UPDATE xishu SET heji_ji_per = ? WHERE rowid = ?"), {share, r.at(0)});
            hooks.progress(name + QStringLiteral("--合计--F机占百分比") + shownValue(share));
        }
        if (!e && allDian != 0 && d != 0) {
            const QVariant share = roundedCell(d * 100 / allDian, 2);
            e = sql::exec(db, QStringLiteral("UPDATE xishu SET heji_dian_per = ? WHERE rowid = ?"), {share, r.at(0)});
            hooks.progress(name + QStringLiteral("--合计--F电占百分比") + shownValue(share));
        }
        if (e)
            return failed();
        hooks.yield();
    }

    // The percentage row from the unrounded sums of the department rows.
    QHash<QString, QVariant> share;
    // Each column's sum against the plant's F机 or F电 total, to two places: a metal_ji sum of 25
    // with allJi 200 gives 12.5. Zero parts stay Null.
    auto put = [&](const QString &column, const QString &sumColumn, double all) {
        const double part = sum.value(sumColumn).toDouble();
        if (part != 0 && all != 0)
            share.insert(column, roundedCell(part * 100 / all, 2));
    };
    for (int k = 0; k < kXishuSlots; ++k) {
        put(ji(k), ji(k), allJi);
        put(dian(k), dian(k), allDian);
    }
    // The total columns measured against themselves give 100 whenever non-zero; the two share
    // columns get no percentage.
    put(QStringLiteral("heji_ji"), QStringLiteral("heji_ji"), allJi);
    put(QStringLiteral("heji_dian"), QStringLiteral("heji_dian"), allDian);
    put(QStringLiteral("qizhong_ji"), QStringLiteral("qizhong_ji"), allJi);
    put(QStringLiteral("qizhong_dian"), QStringLiteral("qizhong_dian"), allDian);
    e = insertResultRow(db, *this, QStringLiteral("占百分比（%）"), share);
    if (e)
        return failed();
    return RunEnd::Completed;
}

QStringList xishuCaptions(const QList<Slot> &slots)
{
    QStringList out{QStringLiteral("部门")};
    for (int k = 0; k < kXishuSlots; ++k) {
        // QList::value gives an empty name when fewer than eleven slots are passed.
        const QString name = slots.value(k).name;
        out << name + QStringLiteral("\n-F机") << name + QStringLiteral("\n-F电");
    }
    out << QStringLiteral("合计\n-F机") << QStringLiteral("合计\n-F电") << QStringLiteral("合计\n-F机占百分比")
        << QStringLiteral("合计\n-F电占百分比") << QStringLiteral("其中：主要设备\n-F机") << QStringLiteral("其中：\n主要设备-F电");
    return out;
}

} // namespace qorva::ledger

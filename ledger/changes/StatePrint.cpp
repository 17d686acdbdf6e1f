/*
 * Builds the banded layout of the state print. It has six data columns whose widths,
 * 1155+1800+1800+1300+1295+3300, add up to exactly the 10650-twip report width. The header row
 * names columns 0, 1, 2 and 5 from their own captions. Columns 3 and 4 have no caption and share
 * one spanning head. The report footer pairs two fixed captions with the named labels "Labcount"
 * and "Labeldate", which carry a name and no text.
 */
#include "changes/StatePrint.h"

#include "shared/BandedPrint.h"

namespace qorva::ledger {

using namespace qorva::report;

Report stateReport()
{
    Report r = bandedReport(QStringLiteral("报废、调拨、封存设备明细"), QStringLiteral("decfbd"), 10650,
                            Margins{567, 720, 567, 720});
    r.columns << bandColumn(QStringLiteral("EQUIPMENTNO"), QStringLiteral("设  备\n编  号"), 1155)
              << bandColumn(QStringLiteral("EQUIPMENTNAME"), QStringLiteral("设    备\n名    称"), 1800)
              << bandColumn(QStringLiteral("MODEL"), QStringLiteral("型    号"), 1800)
              << bandColumn(QStringLiteral("EQUIPMENTTIME"), QString(), 1300)
              << bandColumn(QStringLiteral("EXPLAIN"), QString(), 1295)
              << bandColumn(QStringLiteral("EQUIPMENTMEMO"), QStringLiteral("备    注"), 3300);
    for (int c : {0, 1, 2, 5})
        r.heads << HeadCell{r.columns.at(c).caption, c, c, 0, 1, false, {}};
    r.heads << HeadCell{QStringLiteral("日    期"), 3, 4, 0, 1, false, {}}; // time and explain share it

    // Each caption ends where its value label begins: 315+1575 = 1890 for "Labcount", and 7800+945
    // = 8745 for "Labeldate".
    r.reportFooter.labels << bandLabel({}, QStringLiteral("设备台数总计 ="), 315, 150, 1575)
                          << bandLabel(QStringLiteral("Labcount"), {}, 1890, 150, 795)
                          << bandLabel({}, QStringLiteral("制表日期："), 7800, 150, 945)
                          << bandLabel(QStringLiteral("Labeldate"), {}, 8745, 150, 1380);
    return r;
}

} // namespace qorva::ledger

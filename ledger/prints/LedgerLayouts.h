#pragma once
#include "report/Report.h"

#include <QList>
#include <QString>

namespace qorva::ledger {

// A figure of a layout's footer: the label that shows it, the field summed over the print's rows
// (empty: the number of rows) and its format.
struct FooterSum {
    QString label;
    QString field;
    QString format;
};

// A banded layout of the ledger prints and the sums its footer shows.
struct LedgerLayout {
    report::Report report;
    QList<FooterSum> sums;

    // The fields of the detail rows, in column order.
    QStringList fields() const;
};

// The main ledger: machine, make, dates, complexity, motors, value, department and codes; 19275
// twips wide. Page header: Labelbt, Labdanwei, LabelBumen and LabelDepart, LabelNiandu, the page
// number and Labeldate; footer with totals, Labelbfb (percentage) and Labelzhejiu.
LedgerLayout drReportDepart();
// The appendix ("附表"): depreciation, sealing, newness, main motor, size, weight; 19305 wide; its
// footer adds Labelxishu (newness coefficient).
LedgerLayout drReportFubiao();
// The building ledger: structure, area, builder, life, value, depreciation, department; 19275
// wide; LabelBumen and LabelDepart are there but empty and narrow.
LedgerLayout drReportHouse();

// The depreciation prints of every machine: "全厂设备初始折旧额" (8655 wide) with value, net value
// and initial depreciation; "全厂设备月折旧额" (8670 wide) with value, depreciation so far and the
// month's depreciation. Footer with subtotals and Labelzhejiu.
LedgerLayout dryuanshi();
LedgerLayout drbenyue();

} // namespace qorva::ledger

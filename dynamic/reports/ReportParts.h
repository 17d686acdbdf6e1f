#pragma once
#include "report/Report.h"

namespace tarvel {

// Pieces of tarvel's printed reports.

// A text of a band, placed in twips.
qorva::report::Label reportLabel(const QString &name, const QString &text, int x, int y, int width,
                                 qorva::report::Align align, double points = 10.5, bool bold = false);
// The width between the report's margins on its own paper.
int bodyWidth(const qorva::report::Report &report);
// "第 n 页 共 m 页" centred at the foot of every page.
void addPageNumbers(qorva::report::Report &report);

} // namespace tarvel

#pragma once
#include "openers/PlanWindows.h"

namespace tarvel {

// What the report viewer reads of the print option windows that open it: Form_byss2_print,
// Form_djss_print, Form_ztjcss_print, Form_whqk_print and the plan print chooser Form_djjh_print.
// Each derives from QWidget and from this class, with its form name as objectName; the viewer
// finds it among its owners. Besides `il_id` the viewer reads the window's department list
// (`Combo1`) and, where the window has them, its option buttons `Option1` to `Option3` by name.
class PrintOptionsWindow : public PlanNumberHolder {
public:
    PrintOptionsWindow() : PlanNumberHolder(0) {} // il_id: the plan or month to print
};

} // namespace tarvel

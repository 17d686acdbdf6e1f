#pragma once
#include "plans/gui/ResultFields.h"

namespace tarvel {

// What the result dialog of one lubrication row (Form_rhss_qk) records besides status and day:
// the remark (qk), who did it (ssr), the actual lubricant (sjrhcl, chosen through Form_rhcl_choose
// with the tag "form_rhss_qk"; the no-material key when none was chosen) and the actual quantity
// (sjrhyl: the leading number of the text, 0 for none). No entry has a length limit of its own.
std::unique_ptr<ResultFields> actualMaterialFields();

} // namespace tarvel

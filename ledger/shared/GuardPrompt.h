#pragma once

class QWidget;

namespace qorva::ledger {

// round_to_digits for windows: a negative count of places shows "无效的过程调用或参数！".
double roundOrWarn(QWidget *parent, double value, int places);

} // namespace qorva::ledger

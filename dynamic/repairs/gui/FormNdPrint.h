#pragma once
#include "repairs/gui/PeriodPrintWindow.h"

namespace tarvel {

// The print options of the repair plans and orders: "年度维修计划的打印" (FormNdPrint, one year or a
// range of years), "月度维修计划的打印" (FormYdPrint, months) and "设备维修单打印" (FormWxdPrint,
// repair days), each maybe for one machine. Enter opens nothing.
class FormNdPrint : public PeriodPrintWindow {
    Q_OBJECT
public:
    FormNdPrint(const PeriodPrintKind &kind, QWidget *owner);
};

} // namespace tarvel

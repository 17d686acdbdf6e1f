#pragma once
#include "accidents/core/RecordKind.h"
#include "repairs/gui/PeriodPrintWindow.h"

namespace tarvel {

// The print options of the record lists, "设备事故记录的打印" (FormshiguPrint) and "设备故障记录的打印"
// (FormGuzhangPrint): one day or a range of days of occurrence, maybe one machine. Enter opens
// the printer set-up.
class FormshiguPrint : public PeriodPrintWindow {
    Q_OBJECT
public:
    FormshiguPrint(const RecordKind &kind, QWidget *owner);
};

} // namespace tarvel

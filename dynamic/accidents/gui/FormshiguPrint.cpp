/*
 * Opens the print window of a record kind with the kind's period options and a function that
 * builds its report. The set-up button is made the dialog's default.
 */
#include "accidents/gui/FormshiguPrint.h"

#include "accidents/gui/RecordReport.h"

#include <QPushButton>

namespace tarvel {

FormshiguPrint::FormshiguPrint(const RecordKind &kind, QWidget *owner)
    : PeriodPrintWindow(recordPrintKind(kind), [&kind] { return recordReport(kind); }, owner)
{
    findChild<QPushButton *>(QStringLiteral("cmdSetup"))->setDefault(true);
}

} // namespace tarvel

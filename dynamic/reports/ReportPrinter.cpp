#include "reports/ReportPrinter.h"

#include <QPrinter>

namespace tarvel {

QPrinter &reportPrinter()
{
    static QPrinter printer(QPrinter::HighResolution);
    return printer;
}

} // namespace tarvel

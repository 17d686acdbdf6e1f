#pragma once

class QPrinter;

namespace tarvel {

// The printer of tarvel's prints: "打印机设置" and "打印设置" of the print windows set it up, and
// the report viewer and the banded reports print on it, as long as the program runs.
QPrinter &reportPrinter();

} // namespace tarvel

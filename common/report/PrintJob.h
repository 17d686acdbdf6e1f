#pragma once
#include "report/Layout.h"
#include "report/RowSet.h"

#include <QSizeF>

#include <memory>

class QPrinter;
class QWidget;

namespace qorva::report {

// A progress window while the rows of a print are read, once the reading lasts: "正在读取数据，已读
// n 行". Only painting is done meanwhile; the user's keys and clicks wait.
class ReadingProgress {
public:
    explicit ReadingProgress(QWidget *parent);
    ~ReadingProgress();
    ReadingProgress(const ReadingProgress &) = delete;
    ReadingProgress &operator=(const ReadingProgress &) = delete;

private:
    struct Window;
    std::unique_ptr<Window> m_window;
    ReadWatch m_watch;
};

// The report laid out on paper of `paper` twips; a report of many rows shows a progress window
// meanwhile, whose 取消 gives null.
std::unique_ptr<ReportPages> layOut(const Report &report, const QSizeF &paper, QWidget *parent);

// Finishes counting the pages of a report laid out as far as its first page, behind the same
// progress window; false when the user cancelled (the count can go on later).
bool finishPages(ReportPages &pages, const Report &report, QWidget *parent);

// Prints laid-out pages on `printer` one at a time behind the progress window ("正在打印第 n
// 页，共 m 页" with 取消, which stops between two pages), and says when the print was cancelled or
// failed. True when printed.
bool printWithProgress(const ReportPages &pages, QPrinter &printer, QWidget *parent);

// The print dialog on a printer of its own that starts from `setup`'s printer, paper and
// orientation (never from the file another print wrote), then the print: on `laidOut` when the
// paper stays as it was (its count of pages finished first, when the preview had not finished
// it), else laid out anew. True when printed.
bool printReport(const Report &report, ReportPages *laidOut, const QPrinter &setup, QWidget *parent);

} // namespace qorva::report

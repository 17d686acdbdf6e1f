/*
 * Runs layout and printing behind progress windows. Layout and page counting share IndexProgress;
 * reading rows uses ReadingProgress; page painting uses its own window inside printWithProgress.
 * printReport ties these together: it sets up a fresh printer, reuses the given layout or lays the
 * report out again, then prints. When a printing::Script is active, no window is made and the
 * script's fields decide cancellation.
 */
#include "report/PrintJob.h"

#include "gui/BusyCursor.h"
#include "gui/MessageBox.h"
#include "gui/Printing.h"
#include "report/Render.h"

#include <QPrinter>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProgressDialog>

namespace qorva::report {

namespace {

constexpr int kShowAfterMs = 400; // shorter work shows no progress window

// A progress window with 取消, modal to `parent`, shown once the work lasts.
std::unique_ptr<QProgressDialog> progressWindow(QWidget *parent, const QString &label, int maximum)
{
    // setMinimumDuration keeps the window hidden for short work. With autoClose and autoReset off,
    // reaching the maximum neither hides nor resets it, so wasCanceled() stays readable.
    // setValue(0) starts the dialog's timing.
    auto dlg = std::make_unique<QProgressDialog>(label, QStringLiteral("取消"), 0, maximum, parent);
    dlg->setWindowTitle(QStringLiteral("打印"));
    dlg->setWindowModality(Qt::WindowModal);
    dlg->setMinimumDuration(kShowAfterMs);
    dlg->setAutoClose(false);
    dlg->setAutoReset(false);
    dlg->setValue(0);
    return dlg;
}

} // namespace

struct ReadingProgress::Window {
    QWidget *parent = nullptr;
    QElapsedTimer since;
    std::unique_ptr<QProgressDialog> dlg;

    // Called with the running row count. The window is created only once reading has lasted
    // kShowAfterMs, and never in a scripted run.
    void heard(int rows)
    {
        if (!dlg) {
            if (printing::Script::active() || since.elapsed() < kShowAfterMs)
                return;
            dlg = std::make_unique<QProgressDialog>(parent);
            dlg->setWindowTitle(QStringLiteral("打印"));
            dlg->setWindowModality(Qt::WindowModal);
            // With no cancel button and a range of 0..0, the dialog shows a busy indicator instead
            // of a percentage, since the total number of rows is not known while reading.
            dlg->setCancelButton(nullptr);
            dlg->setRange(0, 0);
            dlg->show();
        }
        dlg->setLabelText(QStringLiteral("正在读取数据，已读 %1 行").arg(rows));
        // Handles paint events so the count is redrawn, but holds back keys and clicks while
        // reading goes on.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
};

// The lambda holds a raw pointer to the Window. m_window is declared before m_watch, so it is
// built first and destroyed last, and the pointer stays valid as long as the watch exists.
ReadingProgress::ReadingProgress(QWidget *parent)
    : m_window(std::make_unique<Window>()), m_watch([w = m_window.get()](int rows) { w->heard(rows); })
{
    m_window->parent = parent;
    m_window->since.start();
}

ReadingProgress::~ReadingProgress() = default;

namespace {
// The progress of the page index in a progress window with 取消, shown once the work lasts.
class IndexProgress {
public:
    IndexProgress(QWidget *parent, int rows)
    {
        // std::max(1, rows) keeps the range from being 0..0, which would turn the dialog into a
        // busy indicator.
        if (!printing::Script::active())
            m_dlg = progressWindow(parent, QStringLiteral("正在分页，请稍候……"), std::max(1, rows));
    }
    LayoutProgress hear()
    {
        // The callback captures this, so it must not be called after this IndexProgress is gone.
        // In a scripted run it never cancels.
        return [this](int done, int) {
            if (!m_dlg)
                return true;
            m_dlg->setValue(done);
            return !m_dlg->wasCanceled();
        };
    }

private:
    std::unique_ptr<QProgressDialog> m_dlg;
};
} // namespace

std::unique_ptr<ReportPages> layOut(const Report &report, const QSizeF &paper, QWidget *parent)
{
    BusyCursor busy;
    IndexProgress progress(parent, report.rows.size());
    auto pages = std::make_unique<ReportPages>(report, paper, progress.hear());
    // An incomplete layout here means the user cancelled, so the caller gets null.
    if (!pages->complete())
        pages.reset();
    return pages;
}

bool finishPages(ReportPages &pages, const Report &report, QWidget *parent)
{
    BusyCursor busy;
    IndexProgress progress(parent, report.rows.size());
    return pages.finish(progress.hear());
}

bool printWithProgress(const ReportPages &pages, QPrinter &printer, QWidget *parent)
{
    printing::Script *script = printing::Script::active();
    std::unique_ptr<QProgressDialog> dlg;
    if (!script)
        dlg = progressWindow(parent, {}, std::max(1, pages.count()));
    const bool toFile = printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty();
    QString error;
    const PrintResult result = paintPages(pages, printer, [&](int page, int count) {
        // A script with cancelAtPage 3 lets pages 1 and 2 through and stops before page 3. A value
        // of zero or less never cancels.
        if (script)
            return script->cancelAtPage <= 0 || page < script->cancelAtPage;
        // The count is known only inside the callback, so the maximum is set on every call. The
        // value page - 1 counts the pages already finished.
        dlg->setMaximum(count);
        dlg->setLabelText(QStringLiteral("正在打印第 %1 页，共 %2 页").arg(page).arg(count));
        dlg->setValue(page - 1);
        return !dlg->wasCanceled();
    }, &error);
    // The progress window is closed before any message box appears.
    dlg.reset();
    switch (result) {
    case PrintResult::Printed:
        return true;
    case PrintResult::Cancelled:
        msg::information(parent, toFile ? QStringLiteral("打印已取消，没有生成文件。") : QStringLiteral("打印已取消。"));
        return false;
    case PrintResult::Failed:
        msg::warning(parent, error);
        return false;
    }
    return false;
}

bool printReport(const Report &report, ReportPages *laidOut, const QPrinter &setup, QWidget *parent)
{
    QPrinter job(QPrinter::HighResolution);
    // Only the printer's name is copied, and only for native output, so an output file name from
    // an earlier PDF print is not carried over.
    if (setup.outputFormat() == QPrinter::NativeFormat && !setup.printerName().isEmpty())
        job.setPrinterName(setup.printerName());
    job.setPageLayout(setup.pageLayout());
    job.setFullPage(true);
    job.setDocName(report.name);
    if (!printing::choosePrinter(job, parent))
        return false;
    std::unique_ptr<ReportPages> own;
    // A layout made for other paper cannot be reused. own keeps a fresh layout alive until the
    // print below is done.
    if (!laidOut || laidOut->paper() != paperTwips(job.pageLayout())) {
        own = layOut(report, paperTwips(job.pageLayout()), parent);
        if (!own)
            return false;
        laidOut = own.get();
    } else if (!laidOut->complete() && !finishPages(*laidOut, report, parent)) {
        return false; // the count cancelled
    }
    return printWithProgress(*laidOut, job, parent);
}

} // namespace qorva::report

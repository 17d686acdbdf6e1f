/*
 * Runs the care-plan notice preview without ever showing its own dialog. load finds the notice
 * document for the caller tag, reads its inputs from the windows the tag names and builds the
 * report on the shared connection; exec then hands that report to the print preview.
 */
#include "reports/Form_print_preview.h"

#include "gui/BusyCursor.h"
#include "gui/MessageBox.h"
#include "report/PrintJob.h"
#include "report/Render.h"
#include "reports/Notices.h"
#include "reports/ReportPrinter.h"
#include "shell/Submain.h"

namespace tarvel {

Form_print_preview::Form_print_preview(QWidget *owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("Form_print_preview"));
    // Not deleted on close, so a local instance can be used and its report read after exec.
    setAttribute(Qt::WA_DeleteOnClose, false);
}

bool Form_print_preview::load()
{
    m_loaded = false;
    QWidget *owner = parentWidget();
    const NoticeDocument *doc = noticeDocument(caller_tag());
    if (!doc) {
        qorva::msg::warning(owner, QStringLiteral("未发现条件！"));
        return false;
    }
    setWindowTitle(doc->caption);

    QString error;
    {
        qorva::BusyCursor busy;
        // The busy cursor and reading progress end with this block, before any warning appears.
        const qorva::report::ReadingProgress reading(owner);
        NoticeInputs inputs;
        // When the inputs cannot be read, their message left in error is shown and m_loaded stays
        // false.
        if (readNoticeInputs(*doc, owner, &inputs, &error)) {
            qorva::DbError e;
            m_report = buildNotice(*doc, inputs, shared_connection(), &e);
            error = e.text;
            m_loaded = e.ok();
        }
    }
    if (!m_loaded)
        qorva::msg::warning(owner, error);
    return m_loaded;
}

int Form_print_preview::exec()
{
    if (!load())
        return Rejected;
    qorva::report::preview(m_report, parentWidget(), windowTitle(), &reportPrinter());
    return Accepted;
}

} // namespace tarvel

#pragma once
#include "report/Report.h"

#include <QDialog>
#include <QString>

namespace tarvel {

// The report viewer of the care plans. A print option window sets the caller tag, then shows
// the viewer modally with itself as owner:
//
//     caller_tag() = QStringLiteral("form_djss_print");
//     Form_print_preview(this).exec();
//
// At load the viewer reads the tag once, takes the plan number, department and option from the
// windows the tag names (readNoticeInputs), runs the document's query on the shared connection
// and shows the notice in the modal print preview, captioned per document, from which the user
// prints, pages, zooms and sets up the page. A tag that names no document shows "未发现条件！",
// an error its text; either way no notice is shown. The dialog itself never appears: exec() is
// the load followed by the preview.
class Form_print_preview : public QDialog {
    Q_OBJECT
public:
    explicit Form_print_preview(QWidget *owner);

    // Form_Load, then the preview until the user closes it. Accepted when a notice was shown.
    int exec() override;
    // Form_Load alone: true when a notice was built.
    bool load();

    bool hasReport() const { return m_loaded; }
    const qorva::report::Report &report() const { return m_report; }

private:
    bool m_loaded = false;
    qorva::report::Report m_report;
};

} // namespace tarvel

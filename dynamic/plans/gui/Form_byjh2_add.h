#pragma once
#include <QDialog>

class QLineEdit;
class QPlainTextEdit;

namespace tarvel {

class UpDownControl;

// "新建保养计划": makes the new month of the window that opened it, named by the caller tag (read
// when the dialog opens, for the caption, and again at "确  定"): a care plan ("form_byjh1",
// "form_byjh2", "form_djjh", "form_ztjcjh", "form_rhjh") or an intactness or running-hours month
// ("form_whqk", "form_tsqk"). The year and month start at today's, the remark empty. After the
// month is written it stands at the top of the opener's month list, selected, and the dialog
// closes; a refusal or an error leaves it open. Any other tag does nothing.
class Form_byjh2_add : public QDialog {
    Q_OBJECT
public:
    explicit Form_byjh2_add(QWidget *owner);

    void Command1_Click(); // "确  定"

private:
    QLineEdit *Text_year = nullptr;
    QLineEdit *Text_month = nullptr;
    UpDownControl *UpDown_year = nullptr;
    UpDownControl *UpDown_month = nullptr;
    QPlainTextEdit *Text_bz = nullptr;
};

} // namespace tarvel

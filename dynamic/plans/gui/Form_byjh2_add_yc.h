#pragma once
#include <QDialog>

class QDateEdit;

namespace tarvel {

// "新建预测性保养计划": makes a forecast for the forecast window that opened it, named by the
// caller tag (read when the dialog opens, for the caption, and again at "确  定"): "form_byjh1_yc",
// "form_byjh2_yc", "form_djjh_yc", "form_ztjcjh_yc", "form_rhjh_yc", "form_rhjh_yyyc". Start and
// end start at today. The new forecast stands at the top of the opener's list, selected, and the
// dialog closes; a refusal or an error leaves it open. Any other tag does nothing.
class Form_byjh2_add_yc : public QDialog {
    Q_OBJECT
public:
    explicit Form_byjh2_add_yc(QWidget *owner);

    void Command1_Click(); // "确  定"

private:
    QDateEdit *DTPicker1 = nullptr;
    QDateEdit *DTPicker2 = nullptr;
};

} // namespace tarvel

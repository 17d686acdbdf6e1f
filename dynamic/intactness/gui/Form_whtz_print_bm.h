#pragma once
#include <QDialog>

class QComboBox;

namespace tarvel {

class Form_whtz_print;

// "部门选择": the department of the ledger "各车间完好分台帐", from "全部" and the departments of
// rs_bm of Form_whtz_print (its owner), "全部" chosen. "确  定" sets its is_bm and closes; closing
// otherwise leaves is_bm empty.
class Form_whtz_print_bm : public QDialog {
    Q_OBJECT
public:
    explicit Form_whtz_print_bm(Form_whtz_print *owner);

    void Command1_Click();

private:
    Form_whtz_print *m_owner;
    QComboBox *Combo1 = nullptr;
};

} // namespace tarvel

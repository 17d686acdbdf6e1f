#pragma once
#include <QDialog>

class QTableView;

namespace tarvel {

class FormattedRowsModel;

// The rows behind one line of an oil-use view: caption "计划用油明细", "实际用油明细" or
// "预测计划用油明细" by the caller tag ("form_rhjh_yy", "form_rhjh_yysj", "form_rhjh_yyyc") read
// when it opens; the lubricant of the opener's current line, and one grid line per plan or
// forecast row of that lubricant. Another tag leaves the window empty.
class Form_rhjh_yymx : public QDialog {
    Q_OBJECT
public:
    explicit Form_rhjh_yymx(QWidget *owner);

    QTableView *grid() const { return DataGrid1; }

private:
    FormattedRowsModel *m_model = nullptr;
    QTableView *DataGrid1 = nullptr;
};

} // namespace tarvel

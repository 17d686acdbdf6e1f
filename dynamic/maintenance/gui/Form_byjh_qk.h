#pragma once
#include "core/RowEdit.h"

#include <QDialog>
#include <QStringList>

class QLineEdit;
class QPushButton;

namespace tarvel {

class DayField;
class Form_byjh;

// The row editor of a maintenance plan (Form_byjh1_qk "设备一级保养计划内容", Form_byjh2_qk): the
// machine of the plan window's current row with its department as the plan records it, its
// implementation category (Text_sslb) and its planned day inside the plan month. "确  定" writes
// both (level 1 also moves the schedule's last date), reads the plan window's rows again and
// keeps it on the machine; "取  消" writes nothing. On a plan that is not the newest it opens read
// only.
class Form_byjh_qk : public QDialog {
    Q_OBJECT
public:
    explicit Form_byjh_qk(Form_byjh *owner);

    qint32 il_jhbh = -1; // the plan
    QStringList il_dates; // its header's dates as the plan window listed them
    qint32 il_sbnm = -1; // the machine
    QString sbbh;        // its equipment number

    void Command1_Click(); // "确  定"
    bool isReadOnly() const { return m_readOnly; }

private:
    Form_byjh *m_window;
    bool m_readOnly = false;
    qorva::RowSnapshot m_read; // the row as read when the editor opened
    QLineEdit *Text_sslb = nullptr;
    DayField *m_day = nullptr;
    QPushButton *Command1 = nullptr;
};

} // namespace tarvel

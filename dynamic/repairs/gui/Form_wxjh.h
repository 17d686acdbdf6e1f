#pragma once
#include "core/DbError.h"

#include <QDialog>

class QDateEdit;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace tarvel {

// An accident or fault record a plan is made from: the plan keeps the record's number as its
// origin, takes its machine and the record kind's source text, and the record gets the plan's
// number.
struct RecordPlanSource {
    QString formName; // FormshiguWxAdd / FormguzhangWxAdd
    qint64 nm = 0;
    qint32 sbnm = 0;
    QString jhny; // "事故" / "故障"
    QString fsrq; // the record's day of occurrence as read
    QString equipmentNo; // the number of machine `sbnm` as the record window showed it
};

// The new-repair-plan dialog "新建维修计划". Opened by a care window after it has filled
// repair_plan_request() (repairs/core/RepairPlanRequest.h), it makes an annual or monthly plan
// for the requested machine with the request's source text and no origin. Configured with a
// record ("添加设备维修计划"), it makes the plan of that record. The user types the sheet number
// and picks the year or month and the planned date, preset from the day tarvel started; "确  定"
// writes the plan (accepting the dialog), "取  消" closes without writing.
class Form_wxjh : public QDialog {
    Q_OBJECT
public:
    explicit Form_wxjh(QWidget *owner);
    Form_wxjh(const RecordPlanSource &record, QWidget *owner);

    // The number of the plan written, 0 while none is.
    qint64 createdPlan() const { return m_created; }
    // Whether the dialog closed because another program planned or deleted its record meanwhile.
    bool recordChanged() const { return m_recordChanged; }
    // "确  定".
    void confirm();

private:
    void build(const QString &caption);
    void load();
    void chooseKind(bool annual);

    bool m_fromRecord = false;
    RecordPlanSource m_record;
    qint32 m_sbnm = 0;
    QString m_equipmentNo; // the machine's number as the opener or the dialog showed it
    qint64 m_created = 0;
    bool m_recordChanged = false;
    QLineEdit *m_machine[4] = {};
    QLineEdit *m_sheet = nullptr;
    QRadioButton *m_annual = nullptr;
    QRadioButton *m_monthly = nullptr;
    QLabel *m_periodLabel = nullptr;
    QDateEdit *m_year = nullptr;
    QDateEdit *m_month = nullptr;
    QDateEdit *m_date = nullptr;
};

} // namespace tarvel

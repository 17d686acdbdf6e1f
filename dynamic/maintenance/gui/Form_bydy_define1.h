#pragma once
#include "definitions/gui/TickedMachinesDialog.h"
#include "maintenance/core/Schedule.h"

#include <optional>

class QComboBox;
class QDateEdit;
class QLineEdit;

namespace tarvel {

// "设备保养明细": sets one schedule field, or all of them ("新增", after machines were added),
// for every machine ticked in the schedule list (List1) of Form_bydy. The field comes in the
// caller tag: "保养周期", "最后保养日期", "计划保养费用", "计划停机天数", "计划保养工时" or "新增".
class Form_bydy_define1 : public TickedMachinesDialog {
    Q_OBJECT
public:
    // `owner` is Form_bydy; the level is its is_string.
    Form_bydy_define1(const QSqlDatabase &db, QWidget *owner);

    QString is_string;
    std::optional<ScheduleField> field() const { return m_field; }

protected:
    void prepare() override;
    void save() override;

private:
    void changed();

    std::optional<ScheduleField> m_field;
    bool m_presetting = false;
    QLineEdit *m_text[5] = {}; // Text1 .. Text4
    QComboBox *m_unit = nullptr;
    QDateEdit *m_date = nullptr;
};

} // namespace tarvel

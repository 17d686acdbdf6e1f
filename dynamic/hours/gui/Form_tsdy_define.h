#pragma once
#include "definitions/gui/TickedMachinesDialog.h"
#include "hours/core/HoursDefinitions.h"

#include <optional>

class QLineEdit;

namespace tarvel {

// "多个设备台时定义": one figure for every machine ticked in Form_tsdy's list, chosen by the caller
// tag: "jh" opens the planned-hours box, "zd" the system-hours box (another tag: "选择出错").
// "保存" writes it to the ticked machines and shows Form_tsdy's current machine again; the window
// stays open for another figure until "关闭".
class Form_tsdy_define : public TickedMachinesDialog {
    Q_OBJECT
public:
    // `owner` is Form_tsdy.
    Form_tsdy_define(const QSqlDatabase &db, QWidget *owner);

    std::optional<HoursFigure> figure() const { return m_figure; }

protected:
    void prepare() override;
    void save() override;

private:
    QLineEdit *box() const;

    std::optional<HoursFigure> m_figure;
    QLineEdit *Text_jhts = nullptr;
    QLineEdit *Text_zdts = nullptr;
};

} // namespace tarvel

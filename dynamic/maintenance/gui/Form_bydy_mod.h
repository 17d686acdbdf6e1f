#pragma once
#include "definitions/gui/TemplateManager.h"

namespace tarvel {

// "一级保养定义模板管理" / "二级保养定义模板管理": the template manager of the maintenance level of
// Form_bydy, opened by Form_bydy (tags "form_bydy_sb", "form_bydy_lb", "form_bydy_read") and by
// Form_bydy_define ("form_bydy_define").
class Form_bydy_mod : public TemplateManager {
    Q_OBJECT
public:
    Form_bydy_mod(const QSqlDatabase &db, QWidget *owner);
};

} // namespace tarvel

#pragma once
#include "definitions/gui/TemplateManager.h"

namespace tarvel {

// "设备点检定义模板管理" (Form_djdy_mod) and "状态检测定义模板管理" (Form_ztjcdy_mod): the templates of
// one checkpoint kind, opened by Form_djdy (tags "form_djdy_sb", "form_djdy_read") and by
// Form_djdy_define ("form_djdy_define"), or their condition-monitoring twins.
class Form_djdy_mod : public TemplateManager {
    Q_OBJECT
public:
    Form_djdy_mod(const QSqlDatabase &db, const DefinitionKind &kind, QWidget *owner);
};

} // namespace tarvel

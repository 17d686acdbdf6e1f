#pragma once
#include "definitions/gui/TickedMachinesDialog.h"
#include "intactness/core/OwnerCriteria.h"

#include <optional>

class QLineEdit;

namespace tarvel {

// "设备不完好标准定义": sets one not-intact criterion of every machine ticked in Form_whdy (its
// owner) and switches the criterion's method on. The criterion comes in the caller tag, read
// when the window is shown: "zxs" (Text_zxs), "fxs" (Text_fxs), "zxs1" (Text_zxs1) or
// "fs" (Text_fs); only its field is open.
class Form_whdy_define1 : public TickedMachinesDialog {
    Q_OBJECT
public:
    Form_whdy_define1(const QSqlDatabase &db, QWidget *owner);

    std::optional<Criterion> criterion() const { return m_kind; }

protected:
    void prepare() override;
    void save() override;

private:
    std::optional<Criterion> m_kind;
    QLineEdit *m_fields[4] = {}; // Text_zxs, Text_fxs, Text_zxs1, Text_fs
};

} // namespace tarvel

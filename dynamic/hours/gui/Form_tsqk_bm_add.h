#pragma once
#include "hours/core/HoursRows.h"

#include <QDialog>

class QListWidget;

namespace tarvel {

class Form_tsqk;

// "添加部门": the departments the month has no row of, ticked to add ("bmnm、Depart", item data
// bmnm). "确  定" adds a row for each ticked department with the planned and system hours of its
// machines' definitions, then the month window reads its department rows again on the last one
// added. Nothing ticked: it closes.
class Form_tsqk_bm_add : public QDialog {
    Q_OBJECT
public:
    explicit Form_tsqk_bm_add(Form_tsqk *owner);

    void Command1_Click(); // "确  定"

private:
    Form_tsqk *m_owner;
    QList<DepartmentChoice> m_choices;
    QListWidget *List1 = nullptr;
};

} // namespace tarvel

#pragma once
#include "hours/core/HoursEdits.h"
#include "hours/core/HoursRows.h"
#include "hours/gui/HoursGrid.h"

#include <QDialog>
#include <QList>

#include <span>

class QLineEdit;

namespace tarvel {

class Form_tsqk;

// "台时修改": the current row of a grid of the month window, some fields shown and the others
// edited. "确  定" writes the edited fields, has the window compute the row's indicators and
// closes; "取  消" and any other close drop the changes. A figure the user typed that does not
// read as a number of its field is refused with its field's message and nothing is written; a
// figure left as shown is not checked again (a figure typed in is the user's, also when it ends as
// shown: a Null figure shows as 0). A row another program deleted is told, the window reads its
// rows again and the dialog shows the row for reading only.
class HoursEditDialog : public QDialog {
    Q_OBJECT
public:
    struct Field {
        QStringView caption; // "实际工作台时："
        HoursField field;
        bool edited;
    };

    void Command1_Click(); // "确  定"

protected:
    HoursEditDialog(Form_tsqk *owner, const HoursRow &row, std::span<const Field> fields);
    Form_tsqk *month() const { return m_owner; }
    // Writes the figures and remark the user changed (compared with the row as shown), then the
    // window computes its indicators.
    virtual qorva::DbError write(const QList<HoursEditValue> &values, QList<qorva::FieldConflict> *conflicts) = 0;
    const qorva::RowSnapshot &read() const { return m_read; }
    virtual void calculate() = 0;
    // The window's rows read again, after the row was found gone.
    virtual void readAgain() = 0;
    const HoursRow &row() const { return m_row; }

private:
    Form_tsqk *m_owner;
    HoursRow m_row;
    qorva::RowSnapshot m_read; // the row as shown
    std::span<const Field> m_fields;
    QList<QLineEdit *> m_edits; // per field; null where it is only shown
    QList<bool> m_typed;        // per field: the user typed in it
};

// The current machine row: number, name, model, department, planned and system hours shown;
// actual hours, downtimes, accidents and remark edited.
class Form_tsqk_edit : public HoursEditDialog {
    Q_OBJECT
public:
    explicit Form_tsqk_edit(Form_tsqk *owner);

protected:
    qorva::DbError write(const QList<HoursEditValue> &values, QList<qorva::FieldConflict> *conflicts) override;
    void calculate() override;
    void readAgain() override;
};

// The current department row: the department shown, its six figures and remark edited.
class Form_tsqk_edit_bm : public HoursEditDialog {
    Q_OBJECT
public:
    explicit Form_tsqk_edit_bm(Form_tsqk *owner);

protected:
    qorva::DbError write(const QList<HoursEditValue> &values, QList<qorva::FieldConflict> *conflicts) override;
    void calculate() override;
    void readAgain() override;
};

} // namespace tarvel

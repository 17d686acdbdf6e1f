#pragma once
#include "core/RowEdit.h"

#include <QDialog>

class QPlainTextEdit;

namespace tarvel {

struct CareKind;

// "备注": the remark of the month that the opening window shows. The caller tag is copied when the
// dialog opens and names the opener: a plan or month window ("form_byjh1", "form_byjh2",
// "form_djjh", "form_ztjcjh", "form_rhjh", "form_whqk", "form_tsqk") or an execution window
// ("form_byss2", "form_djss", "form_ztjcss", "form_rhss"), which shares its plan's remark.
// "确  定" writes the text and shows it in the opener's Label_bz; the dialog closes also after a
// failed write, which keeps the old label. Any other tag writes nothing.
class Form_byss2_bz : public QDialog {
    Q_OBJECT
public:
    explicit Form_byss2_bz(QWidget *owner);

    void Command1_Click(); // "确  定"

private:
    QWidget *opener() const;

    QString m_tag;
    const CareKind *m_kind = nullptr;
    QPlainTextEdit *Text_bz = nullptr;
    qorva::RowSnapshot m_read; // the remark as read
    QString m_shown;           // the remark as the box shows it (line ends as the box keeps them)
};

} // namespace tarvel

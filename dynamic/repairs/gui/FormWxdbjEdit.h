#pragma once
#include "repairs/core/SpareParts.h"

#include <QDialog>

class QLineEdit;

namespace tarvel {

// The catalogue dialogs of the spare-part window: "新增备件" (FormWxdbjAdd), "修改备件"
// (FormWxdbjEdit) and "删除备件" (FormWxdbjDelete), one layout of number, name, size and grade.
// "确 定" writes the catalogue; result() tells the part to make current afterwards.
class FormWxdbjEdit : public QDialog {
    Q_OBJECT
public:
    enum class Mode { Add, Edit, Delete };

    // `part`: the part edited or deleted; `following`: the part current after a delete.
    FormWxdbjEdit(Mode mode, const SparePart &part, qint64 following, QWidget *owner);

    void confirm(); // "确 定"
    // The part to make current once the dialog has written (0: none is left).
    qint64 resultPart() const { return m_result; }
    // Whether the dialog closed because the part was no longer in the catalogue (it said so).
    bool rowGone() const { return m_rowGone; }

private:
    void closeGone();

    Mode m_mode;
    SparePart m_part;
    qorva::RowSnapshot m_read; // the part as read, for an edit
    qint64 m_following;
    qint64 m_result = 0;
    bool m_rowGone = false;
    QLineEdit *m_boxes[3] = {}; // Text1(0), Text1(1), Text2
};

} // namespace tarvel

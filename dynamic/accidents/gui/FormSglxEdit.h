#pragma once
#include "accidents/core/TypeLists.h"

#include <QDialog>

class QLineEdit;
class QPlainTextEdit;

namespace tarvel {

// The dialogs of a list window: add an entry ("添加事故类型", FormSglxAdd), edit one
// ("修改事故类型", FormSglxEdit) or delete one ("删除事故类型", FormSglxDelete, both boxes
// read-only). One layout: the name box, the remark box, "确 定" and "取 消". When accepted,
// resultEntry() is the entry the list window makes current.
class FormSglxEdit : public QDialog {
    Q_OBJECT
public:
    enum class Mode { Add, Edit, Delete };

    // `entry` is the list's current entry (Edit, Delete); `following` the name of the entry to make
    // current after a delete.
    FormSglxEdit(const TypeListMember &member, Mode mode, const TypeEntry &entry, const QString &following,
                 QWidget *owner);

    // The name of the entry to make current.
    QString resultEntry() const { return m_result; }
    // Whether the dialog closed because the entry was no longer the one read (it said so): the
    // list reads its entries again.
    bool rowGone() const { return m_rowGone; }
    void confirm(); // 确 定

private:
    void closeGone();

    const TypeListMember &m_member;
    Mode m_mode;
    TypeEntry m_entry;
    qorva::RowSnapshot m_read; // the entry as read, for an edit
    QString m_following;
    QString m_result;
    bool m_rowGone = false;
    QLineEdit *m_name = nullptr;
    QPlainTextEdit *m_memo = nullptr;
    QString m_memoShown; // the remark as the box showed it when the dialog opened
};

} // namespace tarvel

#pragma once
#include "repairs/core/ConditionItems.h"

#include <QDialog>

class QLineEdit;
class QPlainTextEdit;

namespace tarvel {

// The item dialogs of the condition list: "新增" (FormWxdjszkAdd), "修改" (FormWxdjszkEdit) and
// "删除" (FormWxdjszkdelete), one layout of the item's name and its condition before and after.
// "确 定" writes the order's items; resultName() tells the item to make current afterwards.
class FormWxdjszkEdit : public QDialog {
    Q_OBJECT
public:
    enum class Mode { Add, Edit, Delete };

    // `item`: the item edited or deleted; `following`: the item current after a delete.
    FormWxdjszkEdit(Mode mode, const OrderKey &order, const ConditionItem &item, const QString &following,
                    QWidget *owner);

    void confirm(); // "确 定"
    QString resultName() const { return m_result; }
    // Whether the dialog closed because the order or the item was no longer the one read (it
    // said so): the list reads the items again.
    bool rowGone() const { return m_rowGone; }

private:
    void closeGone();

    Mode m_mode;
    OrderKey m_order;
    bool m_rowGone = false;
    ConditionItem m_item;
    qorva::RowSnapshot m_read; // the item as read, for an edit
    QString m_following;
    QString m_result;
    QLineEdit *m_name = nullptr;            // Text1(0)
    QPlainTextEdit *m_states[2] = {};       // Text1(1), Text1(2)
    QString m_statesShown[2];               // as the boxes showed them when the dialog opened
};

} // namespace tarvel

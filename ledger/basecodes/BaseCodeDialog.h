#pragma once
#include "core/DbError.h"
#include "core/RowEdit.h"
#include "basecodes/Refusal.h"
#include "shared/LedgerDialog.h"

#include <QSet>

#include <functional>

class QGridLayout;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace qorva::ledger {

class BaseCodeList;

// The add, change and delete dialogs of a base-code list: a frame of fields, 确 定 (default) and
// 取 消 (cancel). Limited fields keep their last accepted text, and start from an empty one, so a
// stored value longer than the limit does not show in a change dialog.
class BaseCodeDialog : public LedgerDialog {
    Q_OBJECT
public:
    enum class Mode { Add, Edit, Delete };
    // "添加", "修改" or "删除".
    static QString captionOf(Mode mode);

protected:
    BaseCodeDialog(BaseCodeList &list, Mode mode, const QString &form, const QString &frameCaption);

    // A captioned field in the frame's next row; `maxBytes` 0 for no limit.
    QLineEdit *addLine(const QString &caption, const QString &name, int maxBytes);
    void addRow(const QString &caption, QWidget *field);
    void addWide(QWidget *field);
    // The widget of a refusal's field number (the dialog's own numbering).
    virtual QWidget *fieldWidget(int field) const = 0;
    // The refusal's message, then the focus on its field (its text selected when asked).
    void refuse(const Refusal &r);
    // The error's text. A row gone (deleted, or no longer the one read) is said, then the list
    // reads its rows again and the dialog closes: there is nothing left to save.
    void showError(const DbError &e);
    // Called once the dialog shows its row: from then on a box the user types in, picks in or
    // ticks holds the user's change, even when it ends at the text it showed (a stored text too
    // long for its box shows empty; emptied again by the user, it is saved empty). A box the user
    // did not touch keeps what is stored: it is neither checked nor written.
    void watchEdits();
    bool touched(const QWidget *box) const { return m_touched.contains(box); }
    // Shows the engine's error or else the refusal; true when there was either, so nothing is stored.
    bool stopsSave(const DbError &e, const Check &refusal);
    // The save of a change: `save` writes, in one transaction, only the fields the user changed,
    // and nothing when one of them was changed in the file too since `read` (it names them).
    // The user then keeps their values or takes the stored ones, and the save runs again. False
    // when the save failed (its error shown) or the user went back to editing.
    bool saveChange(RowSnapshot &read, const std::function<DbError(const RowSnapshot &, QList<FieldConflict> *)> &save);

    virtual void cmdOK_Click() = 0;
    // The dialog opens with the focus in its first field; Tab goes through the fields, then the buttons.
    void showEvent(QShowEvent *e) override;

    BaseCodeList &m_list;
    Mode m_mode;
    QGroupBox *m_frame;
    QPushButton *m_ok;
    QPushButton *m_cancel;

private:
    QGridLayout *m_form;
    int m_rows = 0;
    bool m_focusSet = false;
    QSet<const QWidget *> m_touched;
};

} // namespace qorva::ledger

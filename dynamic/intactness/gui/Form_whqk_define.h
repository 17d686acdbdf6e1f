#pragma once
#include "intactness/core/MonthStatus.h"

#include <QDialog>

class QLineEdit;
class QRadioButton;

namespace tarvel {

class Form_whqk_qk;

// "完好项目情况": the result of the current item of Form_whqk_qk (its owner): intact or not, score
// (Text_fs) and remark (Text_bz). "确  定" stores it and has the machine's verdict computed again;
// when the store fails the window stays open with the typed values and nothing is computed. An
// item another program deleted is told, the machine window reads its items again and this one
// shows the item for reading only.
class Form_whqk_define : public QDialog {
    Q_OBJECT
public:
    explicit Form_whqk_define(Form_whqk_qk *owner);

    void Command1_Click();

private:
    Form_whqk_qk *m_owner;
    ItemRead m_item; // the item as the machine window read it
    // Whether the user clicked a verdict (a Null one shows "完好") or typed in the score since
    // they were shown: such a box is the user's change, also when it ends as it was shown.
    bool m_shownIntact = true;
    bool m_whPicked = false;
    bool m_fsTyped = false;
    QLineEdit *Text_fs = nullptr;
    QLineEdit *Text_bz = nullptr;
    QRadioButton *Option1 = nullptr;
    QRadioButton *Option2 = nullptr;
};

} // namespace tarvel

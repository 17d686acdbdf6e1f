#pragma once
#include <QDialog>

class QLineEdit;
class QRadioButton;

namespace tarvel {

class Form_whqk_qk;

// "完好项目情况": the result of the current item of Form_whqk_qk (its owner): intact or not, score
// (Text_fs) and remark (Text_bz). "确  定" stores it and has the machine's verdict computed again;
// when the store fails the window stays open with the typed values and nothing is computed.
class Form_whqk_define : public QDialog {
    Q_OBJECT
public:
    explicit Form_whqk_define(Form_whqk_qk *owner);

    void Command1_Click();

private:
    Form_whqk_qk *m_owner;
    qint32 m_mainId = -1;
    bool m_shownIntact = true; // the verdict choice as shown for the stored one
    QLineEdit *Text_fs = nullptr;
    QLineEdit *Text_bz = nullptr;
    QRadioButton *Option1 = nullptr;
    QRadioButton *Option2 = nullptr;
};

} // namespace tarvel

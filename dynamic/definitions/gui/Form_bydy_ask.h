#pragma once
#include <QDialog>
#include <QSqlDatabase>

class QLineEdit;

namespace tarvel {

// "模板名称": stores the rows that the opener's item grid holds as a new template of the
// opener's kind. The opener is named by the caller tag: "form_bydy" (maintenance, by level),
// "form_whdy", "form_djdy", "form_ztjcdy" or "form_rhdy"; it must offer ItemEditorHost. Any
// other tag makes "确  定" do nothing. There is no cancel button: the close box saves nothing.
class Form_bydy_ask : public QDialog {
    Q_OBJECT
public:
    Form_bydy_ask(const QSqlDatabase &db, QWidget *owner);

    QString is_string; // the maintenance level, for "form_bydy"

    void Command1_Click();

private:
    QSqlDatabase m_db;
    QString m_tag;
    QLineEdit *m_name = nullptr;
};

} // namespace tarvel

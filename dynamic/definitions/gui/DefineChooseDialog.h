#pragma once
#include "gui/Modal.h"

#include <QDialog>
#include <QSqlDatabase>

class QVBoxLayout;

namespace tarvel {

// The choice of what the machines ticked in a definition window (the owner) are given together:
// the red heading "请选择多台设备定义内容：" (Label1), the choices in body(), and "确  定"
// (Command1, calls Command1_Click) and "取  消" (Command2) below them.
class DefineChooseDialog : public QDialog {
    Q_OBJECT
public:
    virtual void Command1_Click() = 0;

protected:
    DefineChooseDialog(const QSqlDatabase &db, QWidget *owner, const QString &name, const QString &title);

    QVBoxLayout *body() const { return m_body; }
    // Once the choices are in body(): the buttons and the fixed size; Enter presses "确  定".
    void finishLayout();
    // Closes this dialog and opens `Editor` for the choice, owned by the definition window.
    template <class Editor> void openEditor()
    {
        accept();
        qorva::gui::Modal editor(new Editor(m_db, parentWidget()));
        editor->exec();
    }

    QSqlDatabase m_db;

private:
    QVBoxLayout *m_body = nullptr;
};

} // namespace tarvel

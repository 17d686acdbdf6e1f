#pragma once
#include <QDialog>

class QListWidget;

namespace tarvel {

class Form_rhcl;

// "材料供应商": the suppliers the materials name, each once and sorted. "确  定" (or a double-click)
// writes the chosen one into the supplier field of Form_rhcl, its owner, and closes.
class Form_rhcl_gys_choose : public QDialog {
    Q_OBJECT
public:
    explicit Form_rhcl_gys_choose(Form_rhcl *owner);

    void Command1_Click(); // "确  定"

private:
    Form_rhcl *m_owner;
    QListWidget *List1 = nullptr;
};

} // namespace tarvel

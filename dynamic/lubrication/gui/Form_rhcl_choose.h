#pragma once
#include <QDialog>

class QListWidget;

namespace tarvel {

// "润滑材料选择": every material but the no-material row, by code, each entry its code padded to
// 10 bytes, then name, two blanks and grade. The caller tag, copied when it opens, names the
// window that receives the choice: "form_rhdy", "form_rhdy_define" (the material of the point
// being edited) or "form_rhss_qk" (the actual lubricant of an executed row). "确  定" or a
// double-click writes the chosen material, read afresh, into that window and closes; with
// another tag it does nothing and stays open.
class Form_rhcl_choose : public QDialog {
    Q_OBJECT
public:
    explicit Form_rhcl_choose(QWidget *owner);

    void Command1_Click(); // "确  定"
    QListWidget *list() const { return List1; }

private:
    QString m_tag;
    QListWidget *List1 = nullptr;
};

// Sets the caller tag and opens the chooser modally with `owner` as owner.
void chooseMaterial(QWidget *owner, const QString &tag);

} // namespace tarvel

#pragma once
#include "plans/core/ItemPick.h"

#include <QDialog>

class QTreeWidget;

namespace tarvel {

// The item picker: the definition items of one machine as a tree with tick boxes, groups with
// their items, of which the ticked ones go into the opener's record. The caller tag (read when
// the dialog opens and again at "确  定") names the opener: "form_byss2_qk" (level-2 maintenance
// items into the items done for a plan row), "form_djjh" / "form_ztjcjh" (checkpoints of the
// current machine into the plan), "form_rhjh" (lubrication points, as Form_rhjh_gain). Items the
// record holds already are shown greyed, without a tick box. After the rows are written the
// opener reads its rows again and the dialog closes; an error leaves it open with its ticks. Any
// other tag shows an empty tree.
class Form_byss2_gain : public QDialog {
    Q_OBJECT
public:
    explicit Form_byss2_gain(QWidget *owner);

    void Command1_Click(); // "确  定"

protected:
    // A picker of another form name (the lubrication point picker Form_rhjh_gain).
    Form_byss2_gain(QWidget *owner, const QString &formName);

private:
    QWidget *opener(const QString &tag) const;
    void buildTree();

    QList<PickItem> m_items; // one per tree node, in node order
    QTreeWidget *TreeView1 = nullptr;
};

} // namespace tarvel

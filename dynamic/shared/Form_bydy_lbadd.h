#pragma once
#include <QDialog>

class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace tarvel {

// "添加类别": offers the categories that have no definitions yet (with their ancestors) as a tree
// with tick boxes, and gives every ticked category, and each ancestor without definitions, the
// placeholder item group "00", adding its node to the opener's category tree. Opened by the
// maintenance definition window (caller tag "form_bydy") and the intactness one ("form_whdy").
class Form_bydy_lbadd : public QDialog {
    Q_OBJECT
public:
    explicit Form_bydy_lbadd(QWidget *owner);

    QString is_string; // maintenance level of Form_bydy

    // Ticks or unticks a node as the user does: a ticked node ticks its ancestors, an unticked one
    // unticks its whole branch.
    void setTicked(QTreeWidgetItem *node, bool ticked);
    int tickedCount() const { return m_ticked; }

    void Command1_Click(); // "确  定"
    void Command2_Click(); // "取  消"

private:
    void load();
    void NodeCheck(QTreeWidgetItem *node);

    QString m_tag;
    int m_ticked = 0;
    bool m_walking = false;
    QList<QTreeWidgetItem *> m_nodes; // in the order they were added (code order)
    QTreeWidget *TreeView1 = nullptr;
    QPushButton *Command1 = nullptr;
    QPushButton *Command2 = nullptr;
};

} // namespace tarvel

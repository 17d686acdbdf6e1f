#pragma once
#include <QString>

class QTreeWidget;
class QTreeWidgetItem;

namespace tarvel {

// What the add-category picker uses of a window with a category tree: Form_bydy (maintenance
// items) and Form_whdy (intactness items). The window derives from QWidget and from this class
// (with DefinitionWindow); the picker switches its toolbar action "edit" and its delete-category
// button ("Command_del2" of Form_bydy, "Command_del1" of Form_whdy) by name.
class CategoryWindow {
public:
    virtual ~CategoryWindow() = default;

    bool ib_node = false; // a category, not a machine, owns the items shown
    QString is_lbbh;      // code of the category shown

    // TreeView1: the categories with definitions, nodes as makeCategoryNode() makes them.
    virtual QTreeWidget *categoryTree() = 0;
    // Shows the category's items (Form_bydy: retrieve_bydy_lb; Form_whdy: Text1 and Text2 set to
    // code and name, then retrieve_whdy_lb and retrieve_lbdy).
    virtual void load_category(const QString &code, const QString &name) = 0;
};

// Category tree nodes: key (Qt::UserRole) the code followed by " ID", text the code, a blank and
// the name; a code of 1 character is a root, one of 2 or 3 characters hangs under the node of the
// code one character shorter (a root when that node is missing). Other lengths give no node.
QTreeWidgetItem *addCategoryNode(QTreeWidget *tree, const QString &code, const QString &name);
QTreeWidgetItem *findCategoryNode(QTreeWidget *tree, const QString &code);
// The code of a node: its key without " ID", blanks removed.
QString categoryCode(const QTreeWidgetItem *node);

} // namespace tarvel

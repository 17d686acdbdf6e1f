/*
 * Builds, finds and decodes category tree nodes whose UserRole key is the code followed by " ID".
 * Nodes hang under the node of the code one character shorter.
 */
#include "openers/CategoryWindow.h"

#include <QApplication>
#include <QStyle>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace tarvel {

namespace {
QString keyOf(const QString &code) { return code + QStringLiteral(" ID"); }

// A closed folder, and an open one while the node is selected.
QIcon nodeIcon()
{
    QStyle *style = QApplication::style();
    QIcon icon;
    icon.addPixmap(style->standardPixmap(QStyle::SP_DirClosedIcon), QIcon::Normal);
    icon.addPixmap(style->standardPixmap(QStyle::SP_DirOpenIcon), QIcon::Selected);
    return icon;
}
} // namespace

QTreeWidgetItem *findCategoryNode(QTreeWidget *tree, const QString &code)
{
    const QString key = keyOf(code);
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        // Matching ignores case, so "a1" finds the node keyed "A1 ID"; the first node in iteration
        // order wins.
        if ((*it)->data(0, Qt::UserRole).toString().compare(key, Qt::CaseInsensitive) == 0)
            return *it;
    }
    return nullptr;
}

QTreeWidgetItem *addCategoryNode(QTreeWidget *tree, const QString &code, const QString &name)
{
    if (code.isEmpty() || code.size() > 3)
        return nullptr;
    // For example, "12" goes under the node of "1" and "123" under the node of "12". When that
    // node is not found, the new node becomes a root.
    QTreeWidgetItem *parent = code.size() > 1 ? findCategoryNode(tree, code.left(code.size() - 1)) : nullptr;
    auto *node = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tree);
    node->setText(0, code + QLatin1Char(' ') + name);
    node->setData(0, Qt::UserRole, keyOf(code));
    node->setIcon(0, nodeIcon());
    return node;
}

QString categoryCode(const QTreeWidgetItem *node)
{
    if (!node)
        return {};
    QString key = node->data(0, Qt::UserRole).toString();
    // chop(2) drops "ID" and the blank removal drops the separator. For example, "12 ID" gives "12
    // " and then "12".
    key.chop(2);
    return key.remove(QLatin1Char(' '));
}

} // namespace tarvel

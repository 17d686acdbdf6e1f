#pragma once
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class QAction;
class QToolBar;
class QWidget;

namespace tarvel {

struct ToolButtonSpec {
    QString key; // the action's objectName, by which dialogs and tests reach it
    QString caption;
    QString tip;
};

// The window's Toolbar1: one text button per entry, in order; a click calls `clicked` with the
// key. The actions are returned by key.
QToolBar *makeToolbar(QWidget *window, const QList<ToolButtonSpec> &buttons, QHash<QString, QAction *> *actions,
                      const std::function<void(const QString &key)> &clicked);

// The buttons `keys` of a definition window or a several-machine window, with their captions
// ("edit" 修改, "cancel" 返回, "save" 保存, "undo" 取消, "add" 添加, "delete" 删除, "saveas" 另存,
// "mod" and "gain" 模板, "exit" 关闭) and the tooltips of `tips`.
QList<ToolButtonSpec> toolButtons(const QStringList &keys, const QHash<QString, QString> &tips);

} // namespace tarvel

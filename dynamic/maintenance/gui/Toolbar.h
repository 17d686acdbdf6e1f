#pragma once
#include <QHash>
#include <QString>
#include <QToolBar>

#include <functional>
#include <initializer_list>

class QAction;
class QWidget;

namespace tarvel {

struct ToolButtonSpec {
    const char *key;     // the action's objectName, by which dialogs and tests reach it
    const char *caption;
    const char *tip;
};

// The window's Toolbar1: one text button per entry, in order; a click calls `clicked` with the
// key. The actions are returned by key.
QToolBar *makeToolbar(QWidget *window, std::initializer_list<ToolButtonSpec> buttons, QHash<QString, QAction *> *actions,
                      const std::function<void(const QString &key)> &clicked);

} // namespace tarvel

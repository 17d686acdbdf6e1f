/*
 * Builds a text-only toolbar whose actions are named by key and filed in the caller's hash, with
 * each click forwarded as its key.
 */
#include "maintenance/gui/Toolbar.h"

#include <QAction>
#include <QToolBar>

namespace tarvel {

QToolBar *makeToolbar(QWidget *window, std::initializer_list<ToolButtonSpec> buttons, QHash<QString, QAction *> *actions,
                      const std::function<void(const QString &key)> &clicked)
{
    auto *toolbar = new QToolBar(window);
    toolbar->setObjectName(QStringLiteral("Toolbar1"));
    toolbar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    for (const ToolButtonSpec &b : buttons) {
        QAction *a = toolbar->addAction(QString::fromUtf8(b.caption));
        const QString key = QString::fromLatin1(b.key);
        a->setObjectName(key);
        a->setToolTip(QString::fromUtf8(b.tip));
        // The lambda holds its own copies of clicked and key, and the toolbar as context ends the
        // connection when the toolbar goes.
        QObject::connect(a, &QAction::triggered, toolbar, [clicked, key] { clicked(key); });
        // When two entries share a key, QHash::insert keeps the later action.
        actions->insert(key, a);
    }
    return toolbar;
}

} // namespace tarvel

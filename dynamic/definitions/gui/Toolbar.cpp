/*
 * Builds the text-only Toolbar1 that definition dialogs share. makeToolbar turns each button spec
 * into an action named by its key, wires it to call one callback with that key, and returns the
 * actions in the caller's map. toolButtons makes those specs from keys alone, taking captions from
 * one fixed table. Callers usually pass the result of toolButtons straight to makeToolbar.
 */
#include "definitions/gui/Toolbar.h"

#include <QAction>
#include <QToolBar>

namespace tarvel {

QToolBar *makeToolbar(QWidget *window, const QList<ToolButtonSpec> &buttons, QHash<QString, QAction *> *actions,
                      const std::function<void(const QString &key)> &clicked)
{
    auto *toolbar = new QToolBar(window);
    toolbar->setObjectName(QStringLiteral("Toolbar1"));
    toolbar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    for (const ToolButtonSpec &b : buttons) {
        QAction *a = toolbar->addAction(b.caption);
        a->setObjectName(b.key);
        a->setToolTip(b.tip);
        // Each lambda captures its own key by value, and the toolbar as context ends the
        // connection when the toolbar is destroyed.
        QObject::connect(a, &QAction::triggered, toolbar, [clicked, key = b.key] { clicked(key); });
        // `actions` must be non-null. With a duplicate key both buttons are made, but the map
        // keeps only the later action.
        actions->insert(b.key, a);
    }
    return toolbar;
}

QList<ToolButtonSpec> toolButtons(const QStringList &keys, const QHash<QString, QString> &tips)
{
    // A key missing from this table gets an empty caption. "mod" and "gain" show the same caption.
    static const QHash<QString, QString> captions{
        {QStringLiteral("edit"), QStringLiteral("修改")},   {QStringLiteral("cancel"), QStringLiteral("返回")},
        {QStringLiteral("save"), QStringLiteral("保存")},   {QStringLiteral("undo"), QStringLiteral("取消")},
        {QStringLiteral("add"), QStringLiteral("添加")},    {QStringLiteral("delete"), QStringLiteral("删除")},
        {QStringLiteral("saveas"), QStringLiteral("另存")}, {QStringLiteral("mod"), QStringLiteral("模板")},
        {QStringLiteral("gain"), QStringLiteral("模板")},   {QStringLiteral("exit"), QStringLiteral("关闭")},
    };
    QList<ToolButtonSpec> out;
    for (const QString &key : keys)
        out << ToolButtonSpec{key, captions.value(key), tips.value(key)};
    return out;
}

} // namespace tarvel

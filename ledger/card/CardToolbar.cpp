/*
 * Builds the card's tool bar from the kButtons table, one QAction per row in table order, each
 * named after its key and stored under that key in m_actions. A click re-emits clicked with the
 * button's key. The layout decides which actions are visible and where the separators fall.
 * enable, isOn and positionRule then look up actions by key, so they expect keys from the table.
 */
#include "card/CardToolbar.h"

#include <QAction>
#include <QSet>
#include <QStyle>

namespace qorva::ledger {

namespace {

// One tool-bar action: the key that addresses it, its UTF-8 caption and tool tip, and the standard
// style icon shown above the caption.
struct Button {
    const char *key;
    const char *caption;
    const char *tip;
    QStyle::StandardPixmap icon;
};

const Button kButtons[] = {
    {"first", "最前", "最前", QStyle::SP_MediaSkipBackward},
    {"prior", "上一", "上一", QStyle::SP_ArrowBack},
    {"next", "下一", "下一", QStyle::SP_ArrowForward},
    {"last", "最后", "最后", QStyle::SP_MediaSkipForward},
    {"add", "添加", "添加", QStyle::SP_FileIcon},
    {"edit", "修改", "修改", QStyle::SP_FileDialogDetailedView},
    {"delete", "删除", "删除", QStyle::SP_TrashIcon},
    {"undo", "取消", "取消", QStyle::SP_DialogCancelButton},
    {"update", "保存", "保存", QStyle::SP_DialogSaveButton},
    {"refresh", "刷新", "刷新", QStyle::SP_BrowserReload},
    {"order", "排序", "排序", QStyle::SP_ArrowDown},
    {"copy", "复制", "复制当前设备", QStyle::SP_FileDialogNewFolder},
    {"paste", "粘贴", "粘贴设备到本地", QStyle::SP_DialogApplyButton},
    {"fujian", "附件", "当前设备附件", QStyle::SP_DirOpenIcon},
    {"find", "查找", "查找", QStyle::SP_FileDialogContentsView},
    {"help", "帮助", "帮助", QStyle::SP_DialogHelpButton},
    {"close", "关闭", "关闭", QStyle::SP_DialogCloseButton},
};

} // namespace

CardToolbar::CardToolbar(Layout layout, QWidget *parent) : QToolBar(parent)
{
    setObjectName(QStringLiteral("Toolbar1"));
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    setIconSize(QSize(20, 20));
    setMovable(false);
    setFloatable(false);

    const bool ledger = layout == Layout::Ledger;
    // These are the only keys the single-machine layout shows. Every other action is still created
    // but hidden, so m_actions holds all 17 keys in both layouts.
    const QSet<QString> single{QStringLiteral("edit"), QStringLiteral("delete"), QStringLiteral("undo"),
                               QStringLiteral("update"), QStringLiteral("fujian"), QStringLiteral("close")};
    // The single-machine layout starts with two separators before its first action.
    if (!ledger) {
        addSeparator();
        addSeparator();
    }
    for (const Button &b : kButtons) {
        const QString key = QString::fromLatin1(b.key);
        QAction *a = addAction(style()->standardIcon(b.icon), QString::fromUtf8(b.caption));
        a->setObjectName(key);
        a->setToolTip(QString::fromUtf8(b.tip));
        // The ledger layout hides only order and help. The single-machine layout shows only the
        // keys in single.
        a->setVisible(ledger ? key != QLatin1String("order") && key != QLatin1String("help") : single.contains(key));
        // The key is captured by value, so each lambda reports its own button's key.
        connect(a, &QAction::triggered, this, [this, key] { Q_EMIT clicked(key); });
        m_actions.insert(key, a);
        // Ledger groups: first to last, add to delete, undo to order, then copy to close.
        if (ledger && (key == QLatin1String("last") || key == QLatin1String("delete") || key == QLatin1String("order")))
            addSeparator();
        // Single-machine groups among the visible actions: edit and delete, undo and update, then
        // fujian and close.
        if (!ledger && (key == QLatin1String("delete") || key == QLatin1String("update")))
            addSeparator();
    }
}

bool CardToolbar::isOn(const QString &key) const
{
    // value() yields a null pointer for a key that is not in the table, so an unknown key reads as
    // off.
    const QAction *a = m_actions.value(key);
    return a && a->isEnabled();
}

void CardToolbar::enable(std::initializer_list<const char *> keys, bool on)
{
    for (const char *k : keys)
        m_actions.value(QString::fromLatin1(k))->setEnabled(on);
}

void CardToolbar::positionRule(int position, int count)
{
    // With one row (count 1, position 0) the first branch runs: first and prior go off, next and
    // last go on. With count 5 and position 4 only first and prior are on; position 2 turns all
    // four on.
    if (position == 0) {
        enable({"first", "prior"}, false);
        enable({"next", "last"}, true);
    } else if (position == count - 1) {
        enable({"first", "prior"}, true);
        enable({"next", "last"}, false);
    } else {
        enable({"first", "prior", "next", "last"}, true);
    }
}

} // namespace qorva::ledger

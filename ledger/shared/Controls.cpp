/*
 * Small widget factories shared by the ledger's windows. Each creates a widget or layout, names
 * and sets it up, and returns it, owned by `parent` when one is given; the row layout has no
 * parent and belongs to whatever layout or widget it is added to.
 */
#include "shared/Controls.h"

#include "gui/ByteLimitGuard.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace qorva::ledger {

QPushButton *makeButton(QWidget *parent, const QString &name, const QString &caption)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    // Without this, a button that takes focus in a dialog could become the one Enter presses.
    b->setAutoDefault(false);
    return b;
}

QPushButton *makeDefaultButton(QWidget *parent, const QString &name, const QString &caption)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setDefault(true);
    return b;
}

QHBoxLayout *centredRow(std::initializer_list<QWidget *> widgets)
{
    auto *row = new QHBoxLayout;
    // A stretch on each side keeps the widgets together in the middle of the row.
    row->addStretch();
    for (QWidget *w : widgets)
        row->addWidget(w);
    row->addStretch();
    return row;
}

QLabel *blueLabel(const QString &text, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    l->setStyleSheet(QStringLiteral("color: blue;"));
    return l;
}

QPlainTextEdit *makeMemo(QWidget *parent, const QString &name, int height, int maxBytes)
{
    auto *memo = new QPlainTextEdit(parent);
    memo->setObjectName(name);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo->setTabChangesFocus(true);
    memo->setFixedHeight(height);
    // Zero or less means no byte limit.
    if (maxBytes > 0)
        ByteLimitGuard::attach(memo, maxBytes);
    return memo;
}

} // namespace qorva::ledger

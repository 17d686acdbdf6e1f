#pragma once
#include <QHash>
#include <QToolBar>

#include <initializer_list>

namespace qorva::ledger {

// The card's tool bar: 17 buttons addressed by key. The ledger card shows all but "order" and
// "help"; the single-machine card shows only "edit", "delete", "undo", "update", "fujian" and
// "close". A click reports the button's key.
class CardToolbar : public QToolBar {
    Q_OBJECT
public:
    enum class Layout { Ledger, SingleMachine };
    CardToolbar(Layout layout, QWidget *parent);

    QAction *button(const QString &key) const { return m_actions.value(key); }
    bool isOn(const QString &key) const;
    void enable(std::initializer_list<const char *> keys, bool on);
    // "first", "prior", "next", "last" from the current row's position in a list of `count` rows:
    // the first row (tested first, so one row leaves "next" and "last" on), the last row, or between.
    void positionRule(int position, int count);

Q_SIGNALS:
    void clicked(const QString &key);

private:
    QHash<QString, QAction *> m_actions;
};

} // namespace qorva::ledger

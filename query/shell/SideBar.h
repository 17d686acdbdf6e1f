#pragma once
#include "core/SideBarRules.h"

#include <QFrame>
#include <QList>

class QAction;
class QPushButton;
class QToolBar;
class QToolButton;

namespace quillet {

// One button of a group's toolbar: its key (the command it runs), caption and picture number.
struct SideButton {
    QString key;
    QString caption;
    int image;
};
struct SideGroup {
    QString caption;
    QList<SideButton> buttons;
};

// Picture1: the side bar of the main window. Group headers (Command_head(i)) stack at its top
// and bottom; the open group's toolbar (Toolbar_menu(i)) stands below its header; the arrows
// Command_up and Command_down page through a toolbar taller than the room left. A click on a
// toolbar button emits its key.
class SideBar : public QFrame {
    Q_OBJECT
public:
    SideBar(const QList<SideGroup> &groups, QWidget *parent = nullptr);

    const SideBarRules &rules() const { return m_rules; }
    QPushButton *header(int i) const { return m_headers.at(i); }
    QToolBar *toolbar(int i) const { return m_toolbars.at(i); }

    void Command_head_Click(int index);

Q_SIGNALS:
    void buttonClicked(const QString &key);

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    // The height of a button row and the toolbar's own margins, as the style draws them.
    void measureButtonRows();
    void apply();

    SideBarRules m_rules;
    QList<QPushButton *> m_headers;
    QList<QToolBar *> m_toolbars;
    QList<QList<QAction *>> m_buttons;
    QToolButton *m_up = nullptr;
    QToolButton *m_down = nullptr;
};

} // namespace quillet

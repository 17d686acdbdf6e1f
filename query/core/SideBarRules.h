#pragma once
#include <QList>
#include <QPoint>

namespace quillet {

// The side bar of the main window as geometry: group headers stacked at the top and at the
// bottom, the open group's toolbar below its header, and two scroll arrows that page through a
// toolbar taller than the room left. Lengths are in pixels; the window applies the outcome.
class SideBarRules {
public:
    // `buttonCounts`: the buttons of each group's toolbar; every header is `headerHeight` high.
    SideBarRules(QList<int> buttonCounts, int headerHeight);

    // The side bar's inner size and the arrows' size.
    void setBarSize(int width, int height);
    void setArrowSize(int width, int height);
    // The toolbars as the window draws them: each button row takes `rowHeight` (a button and
    // the gap to the next), and a toolbar adds `frame` to its rows (its margins, less one gap).
    // Rows are counted with these, so every button counted is whole on the screen.
    void setButtonRows(int rowHeight, int frame);

    // A click on header `index`: the headers after it drop to the bottom, the ones down to it
    // rise below the upper stack, and its toolbar opens from its first button.
    void Command_head_Click(int index);
    // The side bar changed size: how many button rows fit, then the open group laid out again.
    void Picture1_Resize();
    void Command_up_Click();
    void Command_down_Click();

    int headerCount() const { return int(m_headers.size()); }
    int headerTop(int i) const { return m_headers.at(i).top; }
    bool headerInUpperStack(int i) const { return m_headers.at(i).upper; } // the tag "Top"
    int group_index() const { return m_group; }
    int rows_visible() const { return m_rowsVisible; }
    int first_row() const { return m_firstRow; }
    bool toolbarVisible(int i) const { return m_headers.at(i).toolbarShown; }
    QPoint toolbarPos() const { return m_toolbarPos; }
    int toolbarWidth() const { return m_toolbarWidth; }
    // Button `button` (0-based) of toolbar `toolbar`.
    bool buttonVisible(int toolbar, int button) const { return m_headers.at(toolbar).buttons.at(button); }
    bool upVisible() const { return m_upVisible; }
    bool downVisible() const { return m_downVisible; }
    QPoint upPos() const { return m_upPos; }
    QPoint downPos() const { return m_downPos; }

    static constexpr int kToolbarWidth = 57; // 855 twips
    static constexpr int kRowHeight = 52;    // 780 twips
    static constexpr int kHeadGap = 0;

private:
    struct Header {
        int top = 0;
        bool upper = false;
        bool toolbarShown = false;
        QList<bool> buttons;
    };
    void update_scroll_buttons();

    QList<Header> m_headers;
    int m_headerHeight;
    int m_width = 0;
    int m_height = 0;
    int m_arrowWidth = 0;
    int m_arrowHeight = 0;
    int m_group = 0;
    int m_toolbarWidth = kToolbarWidth;
    int m_rowHeight = kRowHeight;
    int m_toolbarFrame = 0;
    int m_gap = kHeadGap;
    int m_buttonCount = 0;
    int m_rowsVisible = 0;
    int m_firstRow = 1;
    QPoint m_toolbarPos;
    bool m_upVisible = false;
    bool m_downVisible = false;
    QPoint m_upPos;
    QPoint m_downPos;
};

} // namespace quillet

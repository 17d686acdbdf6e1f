/*
 * Computes the side bar's layout as plain numbers: each header's top and stack, which toolbar
 * shows and where, how many button rows fit, and which buttons and arrows show. A header click
 * restacks the headers and resets the open toolbar to its first row. A resize recounts the rows
 * and then replays the click on the open group. The arrows move the first row and recompute what
 * shows.
 */
#include "core/SideBarRules.h"

#include <algorithm>
#include <cmath>

namespace quillet {

SideBarRules::SideBarRules(QList<int> buttonCounts, int headerHeight) : m_headerHeight(headerHeight)
{
    for (int n : buttonCounts)
        m_headers.append(Header{0, false, false, QList<bool>(n, true)});
    // Header 0 starts upper and no later click clears it, because the drop loop only touches
    // headers after the clicked one; so the lower branch never reaches index 0, and its recursion
    // stops at index 1.
    if (!m_headers.isEmpty())
        m_headers.first().upper = true;
}

void SideBarRules::setBarSize(int width, int height)
{
    m_width = width;
    m_height = height;
}

void SideBarRules::setArrowSize(int width, int height)
{
    m_arrowWidth = width;
    m_arrowHeight = height;
}

void SideBarRules::setButtonRows(int rowHeight, int frame)
{
    m_rowHeight = std::max(1, rowHeight);
    m_toolbarFrame = frame;
}

void SideBarRules::Command_head_Click(int index)
{
    if (index < 0 || index >= m_headers.size())
        return;
    const int last = int(m_headers.size()) - 1;
    const int h = m_headerHeight;
    if (m_headers.at(index).upper) {
        for (int i = last; i > index; --i) {
            Header &hd = m_headers[i];
            hd.upper = false;
            // Headers are stacked from the bottom up: with height 400, header height 30 and no
            // gap, the last header sits at 370 and the one before it at 340.
            hd.top = i == last ? m_height - h - m_gap : m_headers.at(i + 1).top - h - m_gap;
            hd.toolbarShown = false;
        }
    } else {
        if (index - 1 > 0 && !m_headers.at(index - 1).upper)
            Command_head_Click(index - 1); // the lower headers above it rise first
        m_headers[index].top = m_headers.at(index - 1).top + h + m_gap;
        m_headers[index].upper = true;
        m_headers[index - 1].toolbarShown = false;
    }
    const int top = m_headers.at(index).top;
    m_toolbarPos = QPoint((m_width - m_toolbarWidth) / 2, top + h + m_gap);
    m_headers[index].toolbarShown = true;
    m_group = index;

    m_upPos = QPoint(m_width - m_arrowWidth - m_gap, top + h + m_gap);
    m_downPos = QPoint(m_width - m_arrowWidth - m_gap, index == last ? m_height - m_arrowHeight - m_gap
                                                                     : m_headers.at(index + 1).top - m_arrowHeight - m_gap);
    m_firstRow = 1;
    m_buttonCount = int(m_headers.at(index).buttons.size());
    update_scroll_buttons();
}

void SideBarRules::Picture1_Resize()
{
    const int n = int(m_headers.size());
    const double free = std::round(double(m_height) - n * m_headerHeight - (n - 1) * m_gap);
    if (free < 0)
        m_rowsVisible = 1; // too low even for the headers
    else
        m_rowsVisible = std::max(0, int(std::floor((free - m_toolbarFrame) / m_rowHeight)));
    Command_head_Click(m_group);
}

void SideBarRules::update_scroll_buttons()
{
    QList<bool> &buttons = m_headers[m_group].buttons;
    if (m_rowsVisible < m_buttonCount) {
        m_upVisible = m_firstRow >= 2;
        // Down shows while a button lies past the window: with 8 buttons and 5 rows, first row 3
        // shows buttons 3 to 7 and keeps down, and first row 4 shows 4 to 8 and hides it.
        m_downVisible = m_firstRow <= m_buttonCount - m_rowsVisible;
        for (int b = 1; b <= m_buttonCount; ++b)
            buttons[b - 1] = b >= m_firstRow && b < m_firstRow + m_rowsVisible;
    } else {
        // Every button fits: all of them show again, also those an earlier, lower bar hid.
        m_upVisible = false;
        m_downVisible = false;
        for (bool &b : buttons)
            b = true;
    }
}

void SideBarRules::Command_up_Click()
{
    // There is no range check here; the up and down flags mark when a step stays in range.
    --m_firstRow;
    update_scroll_buttons();
}

void SideBarRules::Command_down_Click()
{
    ++m_firstRow;
    update_scroll_buttons();
}

} // namespace quillet

#pragma once
#include <QWidget>

namespace qorva::ledger {

// The page picture of the design window (picPage): an A4 page at ten units to the millimetre,
// 2100 wide and 2970 high, drawn to the widget's size, with the four margin lines (linLeft,
// linRight, linTop, linBottom).
class MarginPicture : public QWidget {
    Q_OBJECT
public:
    explicit MarginPicture(QWidget *parent);

    static constexpr int kWidth = 2100;
    static constexpr int kHeight = 2970;

    enum Side { Left, Right, Top, Bottom };
    // A margin in millimetres moves its line: left x = mm × 10, right x = 2100 − mm × 10, top y =
    // mm × 10, bottom y = 2970 − mm × 10.
    void setMargin(Side side, double mm);
    // The line's place in page units.
    double line(Side side) const { return m_lines[side]; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *) override;

private:
    double m_lines[4] = {0, kWidth, 0, kHeight};
};

} // namespace qorva::ledger

#pragma once
#include <QElapsedTimer>
#include <QWidget>

class QLabel;
class QProgressBar;
class QSpinBox;

namespace tarvel {

// The progress line of the ledger and report windows, hidden except while they work: the bar
// PB1, the caption ("正在计算：" / "正在保存：") and the item being processed. The window grows by
// the line's height while it shows and gets back its size after. Updates repaint at most every
// few hundredths of a second.
class WorkProgress : public QWidget {
    Q_OBJECT
public:
    // `captionName` and `itemName` are the objectNames of the two labels.
    WorkProgress(QWidget *parent, const char *captionName, const char *itemName);

    void start(const QString &caption, int maximum);
    void step(int value, const QString &item);
    void finish();

private:
    QProgressBar *PB1 = nullptr;
    QLabel *m_caption = nullptr;
    QLabel *m_item = nullptr;
    QElapsedTimer m_shown;
    QSize m_windowSize; // the window's size before the line showed
};

// A number box for a year or a month: typed digits, its arrows and the Up and Down keys change it.
QSpinBox *upDownBox(QWidget *parent, const char *name, int from, int to, int value);

} // namespace tarvel

#pragma once
#include "gui/ScopedScript.h"

#include <QDialog>
#include <QFont>
#include <QList>
#include <QStringList>

#include <optional>

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace qorva::ledger {

// The largest size in points the font dialog takes.
inline constexpr double kLargestFontSize = 1638;
// A size in points as the design window and the font dialog write it: "10.5", "12".
QString fontSizeText(double points);

// The font dialog of the design window ("字体"): a font name (any installed family, or a name
// typed, such as "宋体", kept as typed), a style ("常规", "斜体", "粗体", "粗斜体") and a size in
// points. The sizes offered include the half sizes of Chinese print (10.5 for 五号, 7.5 for 六号,
// ...), and a size typed may have one decimal, so 10.5 is given back as 10.5.
class FontChoiceDialog : public QDialog {
    Q_OBJECT
public:
    FontChoiceDialog(const QFont &initial, QWidget *parent);

    // The font chosen; nothing while the size box holds no size from 1 to kLargestFontSize.
    std::optional<QFont> chosen() const;

    // The sizes the list offers, in points.
    static const QList<double> &offeredSizes();

private:
    void followSize(const QString &text);
    void update();

    QComboBox *m_family;
    QListWidget *m_style;
    QComboBox *m_size;
    QLabel *m_sample;
    QPushButton *m_ok;
};

// The font dialog of the design window, starting from `initial`; nothing on Cancel. While a
// FontScript is alive no dialog is shown: each call takes the next scripted answer (none left:
// Cancel).
std::optional<QFont> chooseFontDialog(QWidget *parent, const QFont &initial);

class FontScript : public ScopedScript<FontScript> {
public:
    FontScript &answer(const std::optional<QFont> &font)
    {
        m_answers.append(font);
        return *this;
    }
    std::optional<QFont> take()
    {
        ++asked;
        return m_answers.isEmpty() ? std::nullopt : m_answers.takeFirst();
    }
    int asked = 0;

private:
    QList<std::optional<QFont>> m_answers;
};

} // namespace qorva::ledger

/*
 * Builds the font dialog from three controls (an editable family box, a four-row style list and an
 * editable size box) and reads them back as one QFont. Every change of family, size text or style
 * row reruns update, which asks chosen for a font, enables OK only when there is one and the
 * family is not blank, and shows that font in the sample label. Typing in the size box also moves
 * the list to a matching entry. chooseFontDialog returns an active FontScript's next answer before
 * any dialog is built.
 */
#include "freereport/FontChoice.h"

#include "core/Numbers.h"
#include "gui/Modal.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpressionValidator>

namespace qorva::ledger {

namespace {

// The row order is a bit code that the constructor and chosen both rely on: italic adds 1 and bold
// adds 2, so 粗斜体 at row 3 is both.
const QStringList &styleNames()
{
    static const QStringList names{QStringLiteral("常规"), QStringLiteral("斜体"), QStringLiteral("粗体"),
                                   QStringLiteral("粗斜体")};
    return names;
}

} // namespace

// Fifteen significant digits with 'g' write 10.5 as "10.5" and 12 as "12", with no trailing zeros,
// so a typed size and a list entry compare equal in findText.
QString fontSizeText(double points) { return QString::number(points, 'g', 15); }

const QList<double> &FontChoiceDialog::offeredSizes()
{
    // The whole sizes of the usual list and the sizes of Chinese print from 八号 to 初号.
    static const QList<double> sizes{5,  5.5, 6.5, 7.5, 8,  9,  10, 10.5, 11, 12, 14, 15,
                                     16, 18,  20,  22,  24, 26, 28, 36,   42, 48, 72};
    return sizes;
}

FontChoiceDialog::FontChoiceDialog(const QFont &initial, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FontChoiceDialog"));
    setWindowTitle(QStringLiteral("字体"));

    m_family = new QComboBox(this);
    m_family->setObjectName(QStringLiteral("cboFontName"));
    m_family->setEditable(true);
    m_family->setInsertPolicy(QComboBox::NoInsert);
    m_family->addItems(QFontDatabase::families());
    m_family->setEditText(initial.family());

    m_style = new QListWidget(this);
    m_style->setObjectName(QStringLiteral("lstFontStyle"));
    m_style->addItems(styleNames());
    // A bold italic font starts on row 3 (1 + 2); a plain one on row 0.
    m_style->setCurrentRow((initial.italic() ? 1 : 0) + (initial.bold() ? 2 : 0));

    m_size = new QComboBox(this);
    m_size->setObjectName(QStringLiteral("cboFontSize"));
    m_size->setEditable(true);
    m_size->setInsertPolicy(QComboBox::NoInsert);
    for (double s : offeredSizes())
        m_size->addItem(fontSizeText(s));
    m_size->setCompleter(nullptr); // "4" typed stays 4, not the 42 of the list
    // A size of up to four digits with one decimal: 10.5 as the list offers it, 9 or 12.5 typed.
    m_size->lineEdit()->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,4}(\\.[0-9]?)?")), m_size));
    // A font without a positive point size leaves the box blank, so chosen gives nothing and OK
    // stays off until a size is typed.
    m_size->setEditText(initial.pointSizeF() > 0 ? fontSizeText(initial.pointSizeF()) : QString());
    // Called once by hand because the connect below only covers later edits; the starting size
    // should select its entry too.
    followSize(m_size->currentText());
    connect(m_size, &QComboBox::editTextChanged, this, &FontChoiceDialog::followSize);

    m_sample = new QLabel(QStringLiteral("AaBbYyZz 字体样例"), this);
    m_sample->setObjectName(QStringLiteral("lblSample"));
    m_sample->setFrameShape(QFrame::Panel);
    m_sample->setFrameShadow(QFrame::Sunken);
    m_sample->setAlignment(Qt::AlignCenter);
    m_sample->setFixedHeight(80);

    auto *buttons = new QDialogButtonBox(this);
    m_ok = buttons->addButton(QStringLiteral("确定"), QDialogButtonBox::AcceptRole);
    m_ok->setObjectName(QStringLiteral("cmdOK"));
    QPushButton *cancel = buttons->addButton(QStringLiteral("取消"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("字体："), this), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("字形："), this), 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("大小："), this), 0, 2);
    grid->addWidget(m_family, 1, 0);
    grid->addWidget(m_style, 1, 1, 2, 1);
    grid->addWidget(m_size, 1, 2);
    grid->addWidget(m_sample, 3, 0, 1, 3);
    grid->addWidget(buttons, 4, 0, 1, 3);
    grid->setColumnStretch(0, 3);
    grid->setColumnStretch(1, 2);
    grid->setColumnStretch(2, 1);

    connect(m_family, &QComboBox::currentTextChanged, this, &FontChoiceDialog::update);
    connect(m_size, &QComboBox::currentTextChanged, this, &FontChoiceDialog::update);
    connect(m_style, &QListWidget::currentRowChanged, this, &FontChoiceDialog::update);
    // The connects above came after the widgets got their starting values, so OK and the sample
    // are set here once by hand.
    update();
    m_size->setFocus();
}

std::optional<QFont> FontChoiceDialog::chosen() const
{
    // Empty text, or a size below 1 or above kLargestFontSize, gives nothing; "0.5" passes the
    // validator but makes no font.
    const std::optional<double> size = num::parseNumber(m_size->currentText(), 1, kLargestFontSize);
    if (!size)
        return std::nullopt;
    // The family is taken as typed, trimmed, whether or not it is installed.
    QFont f(m_family->currentText().trimmed());
    f.setPointSizeF(*size);
    // currentRow is -1 when no row is selected; that reads as row 0, 常规.
    const int style = std::max(0, m_style->currentRow());
    f.setItalic(style == 1 || style == 3);
    f.setBold(style >= 2);
    return f;
}

void FontChoiceDialog::followSize(const QString &text)
{
    // The entry of the size shown is the list's current one, so Up and Down step from it; a size
    // the list lacks leaves the list where it was.
    const int entry = m_size->findText(text);
    // Typing "1", "10", "10.5" in turn: "1" is not listed, so the list stays; "10" selects entry 6
    // and "10.5" entry 7.
    if (entry >= 0 && entry != m_size->currentIndex())
        m_size->setCurrentIndex(entry);
}

void FontChoiceDialog::update()
{
    const std::optional<QFont> f = chosen();
    // A blank family still yields a font from chosen, so the sample follows it while OK stays
    // disabled.
    m_ok->setEnabled(f && !m_family->currentText().trimmed().isEmpty());
    if (f)
        m_sample->setFont(*f);
}

std::optional<QFont> chooseFontDialog(QWidget *parent, const QFont &initial)
{
    // A live script answers in place of the window, and counts the question even when no answer is
    // left.
    if (FontScript *s = FontScript::active())
        return s->take();
    gui::Modal dialog(new FontChoiceDialog(initial, parent));
    if (dialog->exec() != QDialog::Accepted)
        return std::nullopt; // cancelled, or gone with its owner
    return dialog->chosen();
}

} // namespace qorva::ledger

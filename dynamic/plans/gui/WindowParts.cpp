/*
 * Builds the widgets and layouts that the plan windows and their dialogs share. It makes buttons,
 * frames and labels, each with an object name, plus the month row with its combo and remark frame,
 * right-aligned button rows, the count line, and the machine captions as a row or as grid cells.
 * Widgets are created with the given parent. Layouts made with a bare `new QHBoxLayout` have no
 * parent, so the caller must add each returned layout to its own layout, and that layout then owns
 * it.
 */
#include "plans/gui/WindowParts.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace tarvel {

QPushButton *namedButton(QWidget *parent, const char *name, const char *caption)
{
    // Captions are UTF-8 literals that may hold Chinese text, while object names are plain ASCII
    // and are read as Latin-1.
    auto *b = new QPushButton(QString::fromUtf8(caption), parent);
    b->setObjectName(QString::fromLatin1(name));
    // With auto-default off, pressing Enter in a dialog does not click this button merely because
    // it has focus.
    b->setAutoDefault(false);
    return b;
}

QGroupBox *namedFrame(QWidget *parent, const char *name, const QString &caption)
{
    auto *f = new QGroupBox(caption, parent);
    f->setObjectName(QString::fromLatin1(name));
    return f;
}

QLabel *namedLabel(QWidget *parent, const char *name)
{
    auto *l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    // The label's text can't be selected or clicked; it only displays values.
    l->setTextInteractionFlags(Qt::NoTextInteraction);
    return l;
}

QHBoxLayout *monthHeadRow(QWidget *parent, const QString &caption, QComboBox *combo,
                          std::initializer_list<QPushButton *> buttons, QLabel *remark)
{
    auto *row = new QHBoxLayout;
    row->addWidget(monthFrame(parent, caption, combo, buttons));
    // Stretch 1 makes the remark frame take all spare width, while the month frame keeps its
    // preferred size.
    row->addWidget(remarkFrame(parent, remark), 1);
    return row;
}

QComboBox *monthCombo(QWidget *parent)
{
    auto *combo = new QComboBox(parent);
    combo->setObjectName(QStringLiteral("Combo1"));
    combo->setMinimumWidth(150);
    return combo;
}

QGroupBox *monthFrame(QWidget *parent, const QString &caption, QComboBox *combo, std::initializer_list<QPushButton *> buttons)
{
    QGroupBox *frame = namedFrame(parent, "Frame_jh", caption);
    auto *row = new QHBoxLayout(frame);
    // Inside the month frame the combo takes the spare width and the buttons follow at their
    // natural size.
    row->addWidget(combo, 1);
    for (QPushButton *b : buttons)
        row->addWidget(b);
    return frame;
}

QGroupBox *remarkFrame(QWidget *parent, QLabel *remark)
{
    // A long remark wraps onto more lines instead of widening the whole head row.
    remark->setWordWrap(true);
    QGroupBox *frame = namedFrame(parent, "Frame_bz", QStringLiteral("备注"));
    (new QHBoxLayout(frame))->addWidget(remark);
    return frame;
}

QHBoxLayout *buttonRow(std::initializer_list<QPushButton *> buttons)
{
    auto *row = new QHBoxLayout;
    // The stretch comes before the buttons, so the buttons end up at the right edge.
    row->addStretch();
    for (QPushButton *b : buttons)
        row->addWidget(b);
    return row;
}

QHBoxLayout *countLine(QWidget *parent, const QString &before, QLabel *count, const QString &after)
{
    auto *row = new QHBoxLayout;
    row->addWidget(new QLabel(before, parent));
    // A fixed minimum width keeps the centred count from resizing the line as its number of digits
    // changes.
    count->setMinimumWidth(48);
    count->setAlignment(Qt::AlignCenter);
    row->addWidget(count);
    row->addWidget(new QLabel(after, parent));
    row->addStretch();
    return row;
}

QHBoxLayout *machineLabelsRow(QWidget *parent, QLabel *model, QLabel *pattern, QLabel *department)
{
    auto *row = new QHBoxLayout;
    const std::pair<const char *, QLabel *> parts[] = {
        {"型    号：", model}, {"规    格：", pattern}, {"使用部门：", department}};
    for (const auto &[caption, label] : parts) {
        row->addWidget(new QLabel(QString::fromUtf8(caption), parent));
        label->setMinimumWidth(120);
        // Each of the three labels has stretch 1, so they share the spare width of the row
        // equally.
        row->addWidget(label, 1);
    }
    return row;
}

void HeadingLabels::show(const MachineHeading &h) const
{
    no->setText(h.no);
    name->setText(h.name);
    model->setText(h.model);
    pattern->setText(h.pattern);
    department->setText(h.department);
}

QLabel *addCaptioned(QWidget *parent, QGridLayout *grid, int row, int column, const QString &caption, const char *name)
{
    // The caption goes in `column` and its label in `column + 1`, so each pair uses two grid
    // cells.
    grid->addWidget(new QLabel(caption, parent), row, column);
    QLabel *l = namedLabel(parent, name);
    l->setMinimumWidth(130);
    grid->addWidget(l, row, column + 1);
    return l;
}

HeadingLabels addMachineHeading(QWidget *parent, QGridLayout *grid, int row)
{
    HeadingLabels h;
    // With `row` = 0, number and name fill row 0, model and pattern fill row 1, and department
    // sits alone at row 2, column 0. Grid columns 0 to 3 are used.
    h.no = addCaptioned(parent, grid, row, 0, QStringLiteral("设备编号："), "Label_sbbh");
    h.name = addCaptioned(parent, grid, row, 2, QStringLiteral("设备名称："), "Label_sbmc");
    h.model = addCaptioned(parent, grid, row + 1, 0, QStringLiteral("型    号："), "Label_sbxh");
    h.pattern = addCaptioned(parent, grid, row + 1, 2, QStringLiteral("规    格："), "Label_sbgg");
    h.department = addCaptioned(parent, grid, row + 2, 0, QStringLiteral("使用部门："), "Label_sybm");
    return h;
}

} // namespace tarvel

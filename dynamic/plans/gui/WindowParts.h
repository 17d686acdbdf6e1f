#pragma once
#include "plans/core/PlanRows.h"

#include <QString>

#include <initializer_list>

class QComboBox;
class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QWidget;

namespace tarvel {

// The pieces the plan, forecast and execution windows and their dialogs are built from.

// A window opened from the menus: caption, close box, minimise and maximise boxes.
inline constexpr Qt::WindowFlags kWindowFlags =
    Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint;

QPushButton *namedButton(QWidget *parent, const char *name, const char *caption);
QGroupBox *namedFrame(QWidget *parent, const char *name, const QString &caption);
QLabel *namedLabel(QWidget *parent, const char *name);
// The frame of the list of months (Combo1, named `caption`) with the buttons beside it, and the
// frame "备注" of the month's remark.
QGroupBox *monthFrame(QWidget *parent, const QString &caption, QComboBox *combo, std::initializer_list<QPushButton *> buttons);
QGroupBox *remarkFrame(QWidget *parent, QLabel *remark);
// The month frame and beside it the remark frame, which takes the spare width.
QHBoxLayout *monthHeadRow(QWidget *parent, const QString &caption, QComboBox *combo,
                          std::initializer_list<QPushButton *> buttons, QLabel *remark);
QComboBox *monthCombo(QWidget *parent);
// Buttons side by side, pushed to the right.
QHBoxLayout *buttonRow(std::initializer_list<QPushButton *> buttons);
// "本次计划中共有" [count] "台设备".
QHBoxLayout *countLine(QWidget *parent, const QString &before, QLabel *count, const QString &after);
// "型    号：" model "规    格：" pattern "使用部门：" department, beside a machine list.
QHBoxLayout *machineLabelsRow(QWidget *parent, QLabel *model, QLabel *pattern, QLabel *department);

// The machine at the head of the day and result dialogs: "设备编号：", "设备名称：",
// "型    号：", "规    格：", "使用部门：" with their labels, in two columns from `row` on.
struct HeadingLabels {
    QLabel *no = nullptr;
    QLabel *name = nullptr;
    QLabel *model = nullptr;
    QLabel *pattern = nullptr;
    QLabel *department = nullptr;
    void show(const MachineHeading &h) const;
};
HeadingLabels addMachineHeading(QWidget *parent, QGridLayout *grid, int row);
// A caption and its label in the next two cells of `row`.
QLabel *addCaptioned(QWidget *parent, QGridLayout *grid, int row, int column, const QString &caption, const char *name);

} // namespace tarvel

#pragma once
#include "core/DbError.h"

#include <QString>

#include <functional>
#include <optional>

class QGroupBox;
class QLineEdit;
class QPushButton;
class QWidget;

namespace qorva::ledger {

// The frame "请输入需要查找的设备编号" of the machine lists: the find box `txtToFind` (at most 10
// bytes of code page 936) and the button `cmdFind` "查 找".
struct FindFrame {
    QGroupBox *frame = nullptr;
    QLineEdit *txtToFind = nullptr;
    QPushButton *cmdFind = nullptr;
};
// With `caption` empty the frame has no title.
FindFrame makeFindFrame(QWidget *parent, const QString &caption = QStringLiteral("请输入需要查找的设备编号"));

struct FindMessages {
    QString empty = QStringLiteral("所查设备的编号不能为空！");
    QString none = QStringLiteral("查无此编号的设备！");
};
using FindLookup = std::function<std::optional<qint64>(const QString &text, DbError *err)>;

// "查 找": an empty text (after trimming) and a number no machine begins with are refused with
// their messages and the focus goes back to the box; otherwise the key of the machine found.
std::optional<qint64> findEquipment(QLineEdit *box, const FindLookup &lookup, const FindMessages &messages = {});

} // namespace qorva::ledger

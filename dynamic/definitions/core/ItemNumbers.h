#pragma once
#include <QString>
#include <QStringList>

namespace tarvel {

// Numbers of definition items (maintenance items, checkpoints, lubrication points, intactness
// items): 2 digits name a group, 4 digits an item of the group named by their first 2 digits.
// Every owner has the group "00", which can be neither renumbered nor deleted.
//
// The rules work on the owner's numbers as stored (any order); they are pure, so every
// definition window and work list applies the same ones.
enum class NumberCheck {
    Ok,
    Empty,            // "项目编号必须填写！"
    WrongLength,      // "项目编号必须为2位或4位！"
    GroupExists,      // "项目编号类别已经存在！"
    GroupMissing,     // "项目编号类别不存在！"
    ItemExists,       // "项目编号已经存在！"
    Renumber00,       // "编号“00”不能修改！"
    RenumberGroupHasItems,
    Delete00,
    DeleteGroupHasItems,
    NotDigits,        // "项目编号必须为阿拉伯数字！" (a number pasted past the key rules)
};

inline const QString kGroup00 = QStringLiteral("00");

// The number as it is checked and stored: leading and trailing blanks removed.
inline QString normaliseNumber(const QString &typed) { return typed.trimmed(); }

// True when `group` (2 characters) has items: in number order, the number that follows the
// group's own one begins with its 2 digits.
bool groupHasItems(const QStringList &numbers, const QString &group);

// A new item with the (normalised) `number`.
NumberCheck checkNew(const QStringList &numbers, const QString &number);
// The current item, numbered `oldNumber`, takes `newNumber` (normalised). `numbers` includes
// the old number.
NumberCheck checkRenumber(const QStringList &numbers, const QString &oldNumber, const QString &newNumber);
// Deleting the item numbered `number`.
NumberCheck checkDelete(const QStringList &numbers, const QString &number);

// The texts a window shows for the rules; the ones that name the kind of item differ between
// kinds (and, for the "00" delete, between a definition window and its work list).
struct NumberTexts {
    QString delete00;              // "保养项目类别“00”不能删除！"
    QString deleteGroupHasItems;   // "此保养项目类别中有保养项目，不能删除！"
    QString renumberGroupHasItems; // "此保养项目类别中有保养项目，不能修改其编号！"
    QString deleteQuestion;        // "是否删除当前保养项目？"
    // A kind may name an empty or wrong-length number in its own words when an existing item is
    // saved ("润滑点定义编号必须填写！"); empty = the common texts.
    QString emptyOnEdit;
    QString wrongLengthOnEdit;
};

// The message of a refusal; `onEdit` when an existing item is saved.
QString numberMessage(NumberCheck check, const NumberTexts &texts, bool onEdit = false);

} // namespace tarvel

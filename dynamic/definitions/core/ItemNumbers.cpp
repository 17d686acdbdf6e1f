/*
 * Applies the numbering rules for definition items to an owner's numbers, held as a plain list in
 * any order. checkNew runs the length, digit and place checks in turn, and the first one that
 * fails is the result. checkRenumber adds the group rules between the length check and the digit
 * check. checkDelete needs only the group rules. numberMessage turns a result into its text,
 * taking the kind's own wording from NumberTexts where it has one.
 */
#include "definitions/core/ItemNumbers.h"

#include <algorithm>

namespace tarvel {

namespace {

QStringList sorted(QStringList numbers)
{
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

// Emptiness is tested before length, so "" gives Empty rather than WrongLength; "1" and "123" both
// give WrongLength.
NumberCheck checkLength(const QString &number)
{
    if (number.isEmpty())
        return NumberCheck::Empty;
    if (number.size() != 2 && number.size() != 4)
        return NumberCheck::WrongLength;
    return NumberCheck::Ok;
}

// The entry takes digits only, but a pasted text passes no key rule.
NumberCheck checkDigits(const QString &number)
{
    for (const QChar c : number) {
        // The test compares code points, so full-width digits and other scripts' digits give
        // NotDigits.
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return NumberCheck::NotDigits;
    }
    return NumberCheck::Ok;
}

// Checks 3 to 5 of a number that the owner does not hold under the item being changed.
NumberCheck checkPlace(const QStringList &numbers, const QString &number)
{
    // A 2-digit number is a group and is refused only if it is already present. For a 4-digit one,
    // "0312" needs "03" in the list, and then "0312" must not be in it.
    if (number.size() == 2)
        return numbers.contains(number) ? NumberCheck::GroupExists : NumberCheck::Ok;
    if (!numbers.contains(number.left(2)))
        return NumberCheck::GroupMissing;
    return numbers.contains(number) ? NumberCheck::ItemExists : NumberCheck::Ok;
}

} // namespace

bool groupHasItems(const QStringList &numbers, const QString &group)
{
    // The list is sorted, so for {"04","0301","03"} the number after "03" is "0301", which starts
    // with "03": true. If the group is absent or sorts last, the result is false.
    const QStringList ordered = sorted(numbers);
    const auto it = std::find(ordered.cbegin(), ordered.cend(), group);
    if (it == ordered.cend() || std::next(it) == ordered.cend())
        return false;
    return std::next(it)->startsWith(group);
}

NumberCheck checkNew(const QStringList &numbers, const QString &number)
{
    if (NumberCheck c = checkLength(number); c != NumberCheck::Ok)
        return c;
    if (NumberCheck c = checkDigits(number); c != NumberCheck::Ok)
        return c;
    return checkPlace(numbers, number);
}

NumberCheck checkRenumber(const QStringList &numbers, const QString &oldNumber, const QString &newNumber)
{
    if (NumberCheck c = checkLength(newNumber); c != NumberCheck::Ok)
        return c;
    // An unchanged number passes after only the length check, so a stored number that holds other
    // characters can still be saved.
    if (newNumber == oldNumber)
        return NumberCheck::Ok; // a number stored before needs no new check
    // Only a group is restricted here; a 4-digit item may take any free number under an existing
    // group.
    if (oldNumber.size() == 2) {
        if (oldNumber == kGroup00)
            return NumberCheck::Renumber00;
        if (groupHasItems(numbers, oldNumber))
            return NumberCheck::RenumberGroupHasItems;
    }
    if (NumberCheck c = checkDigits(newNumber); c != NumberCheck::Ok)
        return c;
    return checkPlace(numbers, newNumber);
}

NumberCheck checkDelete(const QStringList &numbers, const QString &number)
{
    // "00" is refused before any other test, whatever the list holds.
    if (number == kGroup00)
        return NumberCheck::Delete00;
    if (number.size() == 2 && groupHasItems(numbers, number))
        return NumberCheck::DeleteGroupHasItems;
    return NumberCheck::Ok;
}

QString numberMessage(NumberCheck check, const NumberTexts &texts, bool onEdit)
{
    switch (check) {
    case NumberCheck::Ok:
        return {};
    case NumberCheck::Empty:
        // The kind's own text is used only on edit and only when it is not empty; otherwise the
        // common text is shown.
        return onEdit && !texts.emptyOnEdit.isEmpty() ? texts.emptyOnEdit : QStringLiteral("项目编号必须填写！");
    case NumberCheck::WrongLength:
        return onEdit && !texts.wrongLengthOnEdit.isEmpty() ? texts.wrongLengthOnEdit
                                                           : QStringLiteral("项目编号必须为2位或4位！");
    case NumberCheck::GroupExists:
        return QStringLiteral("项目编号类别已经存在！");
    case NumberCheck::GroupMissing:
        return QStringLiteral("项目编号类别不存在！");
    case NumberCheck::ItemExists:
        return QStringLiteral("项目编号已经存在！");
    case NumberCheck::Renumber00:
        return QStringLiteral("编号“00”不能修改！");
    case NumberCheck::RenumberGroupHasItems:
        // These three texts come only from NumberTexts, so an empty text there yields an empty
        // message.
        return texts.renumberGroupHasItems;
    case NumberCheck::Delete00:
        return texts.delete00;
    case NumberCheck::DeleteGroupHasItems:
        return texts.deleteGroupHasItems;
    case NumberCheck::NotDigits:
        return QStringLiteral("项目编号必须为阿拉伯数字！");
    }
    return {};
}

} // namespace tarvel

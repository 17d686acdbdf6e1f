/*
 * Checks material codes against the tree rules, in order: first the form of the code (present,
 * digits only, 2, 4 or 6 long), then its place among the other codes (its parent present, itself
 * not taken). For a renumbering or a delete, guards also keep "00" and any code with children as
 * they are. Each check returns the first CodeCheck that fails, and codeMessage turns it into the
 * text shown.
 */
#include "lubrication/core/MaterialCodes.h"

#include <algorithm>

namespace tarvel {

namespace {

const QString kGroup00 = QStringLiteral("00");

CodeCheck checkForm(const QString &code)
{
    if (code.isEmpty())
        return CodeCheck::Empty;
    // Only the ASCII digits 0 to 9 pass; full-width or other Unicode digits are refused.
    if (!std::all_of(code.cbegin(), code.cend(), [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }))
        return CodeCheck::NotDigits;
    if (code.size() != 2 && code.size() != 4 && code.size() != 6)
        return CodeCheck::WrongLength;
    return CodeCheck::Ok;
}

// Rules 3 and 4 for `code`, among `codes` without the material being changed.
CodeCheck checkPlace(const QStringList &codes, const QString &code, bool adding)
{
    // The parent is the code minus its last two digits: for "0312" the code "03" must exist, while
    // a 2-digit code has no parent to check.
    if (code.size() > 2 && !codes.contains(code.left(code.size() - 2)))
        return CodeCheck::ParentMissing;
    // Only a new 2-digit code gets GroupExists; a renumbering onto a taken code reports
    // CodeExists.
    if (codes.contains(code))
        return adding && code.size() == 2 ? CodeCheck::GroupExists : CodeCheck::CodeExists;
    return CodeCheck::Ok;
}

} // namespace

bool hasChildren(const QStringList &codes, const QString &code)
{
    // A 6-digit code can have no children, and any other length returns false.
    if (code.size() != 2 && code.size() != 4)
        return false;
    return std::any_of(codes.cbegin(), codes.cend(), [&code](const QString &c) { return c != code && c.startsWith(code); });
}

CodeCheck checkNewCode(const QStringList &codes, const QString &code)
{
    if (CodeCheck c = checkForm(code); c != CodeCheck::Ok)
        return c;
    return checkPlace(codes, code, true);
}

CodeCheck checkCodeChange(const QStringList &codes, const QString &oldCode, const QString &newCode)
{
    if (CodeCheck c = checkForm(newCode); c != CodeCheck::Ok)
        return c;
    // Keeping the same code passes, even for "00" or a group with members.
    if (newCode == oldCode)
        return CodeCheck::Ok;
    if (oldCode == kGroup00)
        return CodeCheck::Renumber00;
    if (hasChildren(codes, oldCode))
        return CodeCheck::RenumberParent;
    // The old code is taken out so the material neither collides with itself nor serves as its own
    // parent: "03" becoming "0301" is refused with ParentMissing.
    QStringList others = codes;
    others.removeOne(oldCode);
    return checkPlace(others, newCode, false);
}

CodeCheck checkCodeDelete(const QStringList &codes, const QString &code)
{
    if (code == kGroup00)
        return CodeCheck::Delete00;
    if (hasChildren(codes, code))
        return CodeCheck::DeleteParent;
    return CodeCheck::Ok;
}

QString codeMessage(CodeCheck check)
{
    switch (check) {
    case CodeCheck::Ok:
        return {};
    case CodeCheck::Empty:
        return QStringLiteral("材料编号必须填写！");
    case CodeCheck::NotDigits:
        return QStringLiteral("材料编号必须为阿拉伯数字！");
    case CodeCheck::WrongLength:
        return QStringLiteral("材料编号必须为2位、4位或6位！");
    case CodeCheck::ParentMissing:
        return QStringLiteral("材料类别不存在！");
    case CodeCheck::GroupExists:
        return QStringLiteral("材料类别已经存在！");
    case CodeCheck::CodeExists:
        return QStringLiteral("材料编号已经存在！");
    case CodeCheck::Renumber00:
        return QStringLiteral("材料编号“00”不能修改！");
    case CodeCheck::RenumberParent:
        return QStringLiteral("此材料类别中有材料子项，不能修改其编号！");
    case CodeCheck::Delete00:
        return QStringLiteral("材料编号“00”不能删除！");
    case CodeCheck::DeleteParent:
        return QStringLiteral("此材料类别中有材料项目，不能删除！");
    }
    return {};
}

} // namespace tarvel

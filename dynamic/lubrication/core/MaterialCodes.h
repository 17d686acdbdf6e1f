#pragma once
#include <QString>
#include <QStringList>

namespace tarvel {

// The code tree of the lubricant materials: a code of 2 digits is a material group, one of 4
// digits belongs to the group of its first 2 digits, one of 6 digits to the 4-digit group of its
// first 4. Any level may be used as a material. The group "00" stands for no group and can be
// neither renumbered nor deleted.
//
// The rules are pure: they work on the codes of the materials shown (every material but the
// no-material row), so the window and the tests apply the same ones.
enum class CodeCheck {
    Ok,
    Empty,          // "材料编号必须填写！"
    NotDigits,      // "材料编号必须为阿拉伯数字！" (a pasted code)
    WrongLength,    // "材料编号必须为2位、4位或6位！"
    ParentMissing,  // "材料类别不存在！"
    GroupExists,    // "材料类别已经存在！" (a new 2-digit code)
    CodeExists,     // "材料编号已经存在！"
    Renumber00,     // "材料编号“00”不能修改！"
    RenumberParent, // "此材料类别中有材料子项，不能修改其编号！"
    Delete00,       // "材料编号“00”不能删除！"
    DeleteParent,   // "此材料类别中有材料项目，不能删除！"
};

// A new material with the (trimmed) code `code`.
CodeCheck checkNewCode(const QStringList &codes, const QString &code);
// The current material, coded `oldCode`, takes `newCode`. `codes` includes the old code; a
// material is never its own parent.
CodeCheck checkCodeChange(const QStringList &codes, const QString &oldCode, const QString &newCode);
// Deleting the material coded `code`.
CodeCheck checkCodeDelete(const QStringList &codes, const QString &code);
// True when another code begins with the group code `code` (2 or 4 digits).
bool hasChildren(const QStringList &codes, const QString &code);

QString codeMessage(CodeCheck check);

} // namespace tarvel

#pragma once

// The longest texts the base-code tables take, in bytes of code page 936: the entry limits of
// their dialogs, and the widths their lists give their columns.
namespace qorva::ledger::limits {

inline constexpr int kItem = 4; // "类别", "标识", "特征"
inline constexpr int kCode = 1;
inline constexpr int kExplain = 20;
inline constexpr int kCodeNo = 1; // the add dialog; the change dialog takes more

inline constexpr int kCategoryNumber = 3;
inline constexpr int kCategoryName = 40;

inline constexpr int kDepartmentNumber = 4;     // the add dialog
inline constexpr int kDepartmentNumberEdit = 8; // the change dialog, so that a wrong length can be told apart
inline constexpr int kDepartmentName = 10;
inline constexpr int kDepartmentMemo = 50;

inline constexpr int kWorksNo = 20;
inline constexpr int kWorksName = 30;
inline constexpr int kWorksAddress = 50;
inline constexpr int kPhone = 15;
inline constexpr int kPerson = 16;

} // namespace qorva::ledger::limits

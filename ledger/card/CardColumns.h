#pragma once
#include <QString>

#include <array>

namespace qorva::ledger {

// The 23 text fields of the equipment card, in the card's fixed order (the index is the field's
// number, Text1(0) to Text1(22)), with the column each shows and what may be typed into it.
enum CardField : int {
    F_EQUIPMENTNO = 0,
    F_EQUIPMENTNAME,
    F_MODEL,
    F_PATTERN,
    F_PRODUCEDDATE,
    F_PRODUCEDNATIONALITY,
    F_PRODUCEDWORKS,
    F_PRODUCEDSN,
    F_INSTALLEDDATE,
    F_DATEFROM,
    F_MACHINEQUOTIETY,
    F_ELECTRICQUOTIETY,
    F_ELECTROMOTORNUMBER,
    F_TOTALPOWER,
    F_VALUE,
    F_LIFESPAN,
    F_DEPRECIATEDVALUE,
    F_SEALEDDATE,
    F_MAINMOTORNUMBER,
    F_MAINMOTORPOWER,
    F_OUTLINESIZE,
    F_WEIGHT,
    F_REMARK,
};
inline constexpr int kCardFieldCount = 23;

enum class FieldKind {
    Text,    // any key, limited in bytes of code page 936
    Month,   // month mask "yyyy.mm", checked when the field is left
    Decimal, // digits and one point, `places` after it
    Whole,   // digits only, 0 to kWholeFieldMax
};
// The largest value of a whole-number field (counts of motors, years of service).
inline constexpr int kWholeFieldMax = 32767;

struct CardFieldInfo {
    const char *column;
    const char *caption; // the caption on the card
    FieldKind kind;
    int limit; // bytes for Text and Month, places for Decimal, 0 otherwise
};

inline constexpr std::array<CardFieldInfo, kCardFieldCount> kCardFields{{
    {"EQUIPMENTNO", "设备编号", FieldKind::Text, 10},
    {"EQUIPMENTNAME", "设备名称", FieldKind::Text, 16},
    {"MODEL", "型号", FieldKind::Text, 16},
    {"PATTERN", "规格", FieldKind::Text, 16},
    {"PRODUCEDDATE", "生产年月", FieldKind::Month, 7},
    {"PRODUCEDNATIONALITY", "生产国别", FieldKind::Text, 10},
    {"PRODUCEDWORKS", "厂名", FieldKind::Text, 20},
    {"PRODUCEDSN", "出厂编号", FieldKind::Text, 16},
    {"INSTALLEDDATE", "安装年月", FieldKind::Month, 7},
    {"DATEFROM", "始用年月", FieldKind::Month, 7},
    {"MACHINEQUOTIETY", "机械复杂系数", FieldKind::Decimal, 1},
    {"ELECTRICQUOTIETY", "电气复杂系数", FieldKind::Decimal, 1},
    {"ELECTROMOTORNUMBER", "电动机台数", FieldKind::Whole, 0},
    {"TOTALPOWER", "电动机总功率（KW）", FieldKind::Decimal, 3},
    {"VALUE", "原值（元）", FieldKind::Decimal, 2},
    {"LIFESPAN", "耐用年限", FieldKind::Whole, 0},
    {"DEPRECIATEDVALUE", "已折旧额", FieldKind::Decimal, 2},
    {"SEALEDDATE", "封存年月", FieldKind::Month, 7},
    {"MAINMOTORNUMBER", "主电动机台数", FieldKind::Whole, 0},
    {"MAINMOTORPOWER", "主电动机功率（KW）", FieldKind::Decimal, 3},
    {"OUTLINESIZE", "外形尺寸（长X宽X高）", FieldKind::Text, 16},
    {"WEIGHT", "重量（Kg）", FieldKind::Decimal, 2},
    {"REMARK", "备注：", FieldKind::Text, 50},
}};

inline QString cardColumn(int field) { return QString::fromLatin1(kCardFields.at(field).column); }
inline QString cardCaption(int field) { return QString::fromUtf8(kCardFields.at(field).caption); }
inline bool isNumericField(int field)
{
    const FieldKind k = kCardFields.at(field).kind;
    return k == FieldKind::Decimal || k == FieldKind::Whole;
}

// The three code strings and their eight position boxes Combo2(0) to Combo2(7).
enum class CodeString { Sort, Label, Character };
struct CodeStringInfo {
    CodeString which;
    const char *item;   // itemcode.Item
    const char *column; // basedata column
    int firstBox;       // index of its first position box
    int length;         // positions
};
inline constexpr std::array<CodeStringInfo, 3> kCodeStrings{{
    {CodeString::Sort, "类别", "SORT", 0, 3},
    {CodeString::Label, "标识", "LABEL", 3, 3},
    {CodeString::Character, "特征", "CHARACTER", 6, 2},
}};
inline constexpr int kPositionBoxCount = 8;

// SORT, LABEL and CHARACTER built from the position boxes: a blank for an empty position.
struct ComposedCodes {
    QString sort;
    QString label;
    QString character;
};

} // namespace qorva::ledger

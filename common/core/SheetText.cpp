/*
 * Turns texts into the UTF-8 a workbook cell takes, cutting them at kCellTextMost UTF-16 units,
 * and builds the message that names the rows whose texts were cut.
 */
#include "core/SheetText.h"

namespace qorva::workbook {

namespace {
constexpr int kRowsNamed = 20;
} // namespace

QByteArray cellText(const QString &text, bool *cut)
{
    if (text.size() <= kCellTextMost)
        return text.toUtf8();
    *cut = true;
    qsizetype end = kCellTextMost;
    // Example: with a 32,768-unit text whose units at indexes 32,766 and 32,767 form a pair, end
    // becomes 32,766, so the cell holds 32,766 units.
    if (text.at(end - 1).isHighSurrogate() && text.at(end).isLowSurrogate())
        --end; // the pair stays whole: left out
    return QStringView(text).first(end).toUtf8();
}

QString cutRowName(qsizetype sheetRow, const QString &number)
{
    return QStringLiteral("第%1行（设备编号%2）").arg(sheetRow + 1).arg(number);
}

QString cutRowsNote(const QStringList &rows)
{
    if (rows.isEmpty())
        return {};
    QString named = rows.mid(0, kRowsNamed).join(QStringLiteral("、"));
    // Example: with 25 rows, the first 20 are joined and " 等共25行" follows.
    if (rows.size() > kRowsNamed)
        named += QStringLiteral(" 等共%1行").arg(rows.size());
    return QStringLiteral("工作簿已保存，但下列各行有文字超过了一个单元格能容纳的%1个字符，"
                          "单元格中只写入了前%1个字符：\n%2")
        .arg(kCellTextMost)
        .arg(named);
}

} // namespace qorva::workbook

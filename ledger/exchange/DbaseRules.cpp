/*
 * Converts values from the other system's dBASE rows into the ledger's codes, states and memos,
 * and formats the file-size text for the list. Each code function turns Null into blanks of its
 * width, pads any other value with blanks to that width and moves certain marker characters to
 * fixed positions. A value longer than the width gives kFailed. None of the functions keeps any
 * state.
 */
#include "exchange/DbaseRules.h"

#include "core/Numbers.h"

#include <QLocale>

#include <cmath>
#include <cstring>

namespace qorva::ledger {

namespace {

QString filled(const QString &v, int width) { return v.leftJustified(width, QLatin1Char(' ')); }

// Only non-zero ASCII characters are tested, because strchr would match the terminating NUL for 0,
// and casting a wider character to char could match by accident.
bool oneOf(QChar c, const char *set) { return c.unicode() < 128 && c.unicode() != 0 && std::strchr(set, char(c.unicode())) != nullptr; }

CodeResult code(const QString &c) { return CodeResult{true, false, c}; }

// A number as a number is written: without the padding of its field ("5000.00" gives 5000,
// "1234.50" gives 1234.5); a value that is no number stays as it is.
QString numberText(const QVariant &value)
{
    const QString text = value.toString();
    const std::optional<double> n = num::parseNumber(text);
    return n ? QString::number(*n, 'g', 15) : text;
}
const CodeResult kFailed{false, true, {}};

} // namespace

DbaseKind dbaseKindOf(const QStringList &columns)
{
    for (const QString &c : columns) {
        // The first marker column, in column order, decides the kind.
        if (c == QStringLiteral("报废日期"))
            return DbaseKind::Scrapped;
        if (c == QStringLiteral("调拨日期"))
            return DbaseKind::Transferred;
        if (c == QStringLiteral("封存年月"))
            return DbaseKind::Ledger;
    }
    return DbaseKind::None;
}

QVariant monthZeroFill(const QVariant &value)
{
    if (value.isNull())
        return value;
    const QString v = value.toString();
    // For example, "1998.5" gives "1998." + "0" + "5"; "1998.12" (7 characters) stays as it is.
    if (v.size() == 6 && v.at(4) == QLatin1Char('.'))
        return QVariant(v.left(5) + QLatin1Char('0') + v.right(1));
    return value;
}

CodeResult sortCode(const QVariant &value)
{
    if (value.isNull())
        return code(QStringLiteral("   "));
    const QString v = value.toString();
    if (v.size() > 3)
        return kFailed;
    const QString f = filled(v, 3);
    // For example, "1Z" is padded to "1Z " and gives "1 Z"; "AZ1" gives "A Z", dropping its third
    // character.
    if (oneOf(f.at(1), "ZGS"))
        return code(f.left(1) + QLatin1Char(' ') + f.at(1));
    return code(f);
}

CodeResult characterCode(const QVariant &value)
{
    if (value.isNull())
        return code(QStringLiteral("  "));
    const QString v = value.toString();
    if (v.size() > 2)
        return kFailed;
    const QString f = filled(v, 2);
    // For example, "N1" gives " N", dropping the second character.
    return code(f.at(0) == QLatin1Char('N') ? QStringLiteral(" N") : f);
}

CodeResult ledgerLabel(const QVariant &value)
{
    if (value.isNull())
        return code(QStringLiteral("   "));
    const QString v = value.toString();
    if (v.size() > 3)
        return kFailed;
    const QString f = filled(v, 3);
    const QChar c1 = f.at(0), c2 = f.at(1);
    // For example, "A1" gives " A1", "8" gives "  8", and "18" gives "1 8".
    if (oneOf(c1, "ABC"))
        return code(QLatin1Char(' ') + f.left(2));
    if (oneOf(c1, "8X"))
        return code(QStringLiteral("  ") + c1);
    if (oneOf(c2, "8X"))
        return code(QString(c1) + QLatin1Char(' ') + c2);
    return code(f);
}

CodeResult stateLabel(const QVariant &value, QChar digit)
{
    const QString d(digit);
    if (value.isNull())
        return code(d + QStringLiteral("  "));
    const QString v = value.toString();
    switch (v.size()) {
    case 0:
        // An empty text is not written at all, unlike Null, which gives the digit and two blanks.
        return CodeResult{false, false, {}};
    case 1:
        // With digit '1': "3" gives "1  ", "K" gives "1K ", "2K" gives "1K ", "AK" gives "1AK",
        // and any 3 characters "xAB" give "1AB".
        return code(oneOf(v.at(0), "01234") ? d + QStringLiteral("  ") : d + v + QLatin1Char(' '));
    case 2:
        return code(oneOf(v.at(0), "01234") ? d + v.at(1) + QLatin1Char(' ') : d + v);
    case 3:
        return code(d + v.mid(1));
    default:
        return kFailed;
    }
}

std::optional<StateRow> ledgerState(const QVariant &label)
{
    const QString v = label.isNull() ? QString() : label.toString();
    if (v.isEmpty())
        return std::nullopt;
    // Only the first character is read; "3X" still counts as sealed.
    switch (v.at(0).unicode()) {
    case '1':
        return kScrappedState;
    case '2':
        return kTransferredState;
    case '3':
        return kSealedState;
    default:
        return std::nullopt;
    }
}

QString transferMemo(const QVariant &place, const QVariant &price, const QVariant &remark)
{
    QString memo;
    if (!place.isNull() && !place.toString().isEmpty())
        memo = QStringLiteral("调拨去向：") + place.toString();
    // When no place is given, the memo begins with the line break before the price.
    if (!price.isNull())
        memo += QStringLiteral("\r\n调拨价：") + numberText(price);
    if (!remark.isNull() && !remark.toString().isEmpty())
        memo += QStringLiteral("\r\n备注：") + remark.toString();
    return memo;
}

QString dbaseFileSize(qint64 bytes)
{
    // For example, 0 bytes gives floor(1.0) = "1kb", 1500 bytes gives floor(2.5) = "2kb", and
    // 1,234,567 bytes gives "1,235kb".
    const double kb = std::floor(double(bytes) / 1000.0 + 0.5 + 0.5);
    QLocale c = QLocale::c();
    // QLocale::c() omits group separators by default; DefaultNumberOptions turns them back on.
    c.setNumberOptions(QLocale::DefaultNumberOptions);
    return c.toString(qint64(kb)) + QStringLiteral("kb");
}

} // namespace qorva::ledger

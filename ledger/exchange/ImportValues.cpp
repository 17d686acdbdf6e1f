/*
 * Turns values read from other files into what a ledger column stores. basedataKinds maps each
 * known basedata column, lower-cased, to a ValueKind, and kindOfDeclaredType derives one from an
 * SQL declared type; storedValue then applies the kind, giving Null for blanks and nothing for a
 * value that is no number or lies outside the kind's range. departDisplayName builds the name of a
 * two-level department.
 */
#include "exchange/ImportValues.h"

#include "core/Numbers.h"

#include <QHash>

#include <cmath>
#include <limits>

namespace qorva::ledger {

namespace {

const QHash<QString, ValueKind> &basedataKinds()
{
    // Built once on first use; keys are lower-cased, like the lookup in basedataKind, so column
    // names match in any letter case.
    static const QHash<QString, ValueKind> kinds = [] {
        QHash<QString, ValueKind> k;
        for (const char *c : {"MACHINEQUOTIETY", "ELECTRICQUOTIETY", "TOTALPOWER", "VALUE", "MAINMOTORPOWER", "WEIGHT",
                              "NEWQUOTIETY", "c0v0", "c1v1", "c2v2", "c3v3", "lastvalue"})
            k.insert(QString::fromLatin1(c).toLower(), ValueKind::NonNegative);
        for (const char *c : {"DEPRECIATEDVALUE", "MONTHDEPRECIATIONRATE", "PUREVALUE", "MONTHDEPRECIATIONVALUE",
                              "nextljzj", "c0p0", "c1p1", "c2p2", "c3p3"})
            k.insert(QString::fromLatin1(c).toLower(), ValueKind::Number);
        for (const char *c : {"ELECTROMOTORNUMBER", "LIFESPAN", "MAINMOTORNUMBER", "SEALEDNOW", "SEALEDONCE",
                              "SEALEDTOTAL", "MACHINETYPE"})
            k.insert(QString::fromLatin1(c).toLower(), ValueKind::Count);
        k.insert(QStringLiteral("equipmentid"), ValueKind::Whole);
        k.insert(QStringLiteral("bmnm"), ValueKind::Whole);
        k.insert(QStringLiteral("canzhi"), ValueKind::Rate);
        k.insert(QStringLiteral("renxuan"), ValueKind::Flag);
        return k;
    }();
    return kinds;
}

// Bool counts as numeric, so true is taken as 1 by the number kinds.
bool isNumeric(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Bool:
        return true;
    default:
        return false;
    }
}

std::optional<double> numberOf(const QVariant &v)
{
    if (isNumeric(v)) {
        const double d = v.toDouble();
        // Numeric values are taken as they are, refusing infinity and NaN; anything else is parsed
        // from its text.
        return std::isfinite(d) ? std::optional<double>(d) : std::nullopt;
    }
    return num::parseNumber(v.toString());
}

} // namespace

ValueKind basedataKind(const QString &column) { return basedataKinds().value(column.toLower(), ValueKind::Text); }

ValueKind kindOfDeclaredType(const QString &declaredType)
{
    const QString t = declaredType.toUpper();
    // A substring test: "INTEGER" and "BIGINT" give Whole, "FLOAT" and "DOUBLE PRECISION" give
    // Number, and anything else, "NUMERIC" or an empty type included, gives Text.
    if (t.contains(QLatin1String("INT")))
        return ValueKind::Whole;
    if (t.contains(QLatin1String("REAL")) || t.contains(QLatin1String("FLOA")) || t.contains(QLatin1String("DOUB")))
        return ValueKind::Number;
    return ValueKind::Text;
}

std::optional<QVariant> storedValue(const QVariant &value, ValueKind kind)
{
    // Null is a stored value for every kind, unlike std::nullopt, which means the value was
    // refused.
    if (value.isNull() || !value.isValid())
        return QVariant();
    if (kind == ValueKind::Text) {
        // 15 significant digits keep 0.1 as "0.1" rather than its full binary expansion.
        if (value.typeId() == QMetaType::Double)
            return QVariant(QString::number(value.toDouble(), 'g', 15));
        return QVariant(value.toString());
    }
    // Blank text such as "  " in a number column gives Null rather than a refusal.
    if (!isNumeric(value) && value.toString().trimmed().isEmpty())
        return QVariant();
    const std::optional<double> n = numberOf(value);
    if (!n)
        return std::nullopt;
    switch (kind) {
    case ValueKind::Text:
        break;
    case ValueKind::Number:
        return QVariant(*n);
    case ValueKind::NonNegative:
        return *n < 0 ? std::nullopt : std::optional<QVariant>(*n);
    case ValueKind::Rate:
        // Both bounds are allowed: 0 and 100 are kept, 100.5 refused.
        return *n < 0 || *n > 100 ? std::nullopt : std::optional<QVariant>(*n);
    case ValueKind::Flag:
        // Any nonzero number, -2 or 0.5 alike, stores 1.
        return QVariant(qint64(*n != 0 ? 1 : 0));
    case ValueKind::Count:
    case ValueKind::Whole: {
        const double least = kind == ValueKind::Count ? 0.0 : double(std::numeric_limits<qint64>::min());
        // The upper bound lies below the qint64 maximum, about 9.22e18, so the cast below cannot
        // overflow; 3.5 is refused as not whole, and -1 is refused for Count but kept for Whole.
        if (std::trunc(*n) != *n || *n < least || *n > 9.0e18)
            return std::nullopt;
        return QVariant(qint64(*n));
    }
    }
    return std::nullopt;
}

QString departDisplayName(const QString &number, const QString &own, const QVariant &parentName)
{
    // Number "0102", own name "Lathe" and parent "Works" give "Works-Lathe"; any other length, or
    // a null parent, gives the own name alone.
    if (number.size() == 4 && !parentName.isNull())
        return parentName.toString() + QLatin1Char('-') + own;
    return own;
}

} // namespace qorva::ledger

/*
 * Reads the itemcode table once into two lookups: the choices of the position boxes, and an
 * item-plus-code map that turns a stored code character back into its "code、Explain" text. decode
 * and decodeQuietly walk a stored string one character per position through entryFor. composeCodes
 * goes the other way and takes each box's first character to rebuild the sort, label and character
 * strings. A blank character and an empty box stand for each other, so blanks survive a decode
 * followed by a compose.
 */
#include "card/CodeBook.h"

#include "core/Database.h"

#include <algorithm>

namespace qorva::ledger {

namespace {

// The code is upper-cased, so code 'a' and code 'A' of one item share a key and lookups ignore
// case.
QString key(const QString &item, QChar code) { return item + QLatin1Char('\n') + QString(code).toUpper(); }

// Indexes kCodeStrings by the enum's integer value, so the table's order follows CodeString.
const CodeStringInfo &info(CodeString which) { return kCodeStrings.at(int(which)); }

// The code string of an item; any other item counts as the last one (特征).
const CodeStringInfo &infoOfItem(const QString &item)
{
    for (const CodeStringInfo &ci : kCodeStrings) {
        if (item == QString::fromUtf8(ci.item))
            return ci;
    }
    // An item not found in the table falls back to the table's last entry.
    return kCodeStrings.back();
}

const char *const kOrdinals[] = {"第一位", "第二位", "第三位"};

} // namespace

CodeBook CodeBook::load(const QSqlDatabase &db, DbError *err)
{
    CodeBook book;
    QSqlQuery q = sql::run(db,
                           QStringLiteral("SELECT Item, CodeNo, code, Explain, ifhuizong FROM itemcode "
                                          "ORDER BY Item, CodeNo, code"),
                           {}, err);
    while (q.next()) {
        const QString item = q.value(0).toString();
        const QString codeNo = q.value(1).toString();
        const QString code = q.value(2).toString();
        // A row without a code gives neither a lookup entry nor a box choice.
        if (code.isEmpty())
            continue;
        const QString entry = code + QStringLiteral("、") + q.value(3).toString();
        const QString k = key(item, code.at(0));
        // Rows arrive ordered by Item, CodeNo and code. For an item and an upper-cased first code
        // character, the first row read keeps the entry and later rows with the same key are
        // dropped.
        if (!book.m_entryByKey.contains(k))
            book.m_entryByKey.insert(k, entry);
        // A Null or non-zero ifhuizong still got its lookup entry above, so such a code still
        // decodes with its explanation.
        if (q.value(4).isNull() || q.value(4).toInt() != 0)
            continue; // states are set by the state changes, not on the card
        // Positions "1" and "2" are their own boxes; any other position is the string's last box.
        const CodeStringInfo &ci = infoOfItem(item);
        const int position = codeNo == QLatin1String("1") ? 0 : codeNo == QLatin1String("2") ? 1 : 2;
        // The position is clamped to the string's length. For a string of length 2 that starts at
        // box 3, CodeNo "3" gives position 2, which is clamped to 1, so the entry goes to box 4.
        book.m_entries[ci.firstBox + std::min(position, ci.length - 1)].append(entry);
    }
    return book;
}

QString CodeBook::entryFor(CodeString which, QChar code) const
{
    return m_entryByKey.value(key(QString::fromUtf8(info(which).item), code));
}

CodeBook::Decoded CodeBook::decode(CodeString which, const QVariant &stored, const QString &number) const
{
    const CodeStringInfo &ci = info(which);
    const QString item = QString::fromUtf8(ci.item);
    Decoded out;
    const QString text = stored.isNull() ? QString() : stored.toString();
    // A Null or wrong-length string yields ci.length empty boxes and one warning naming the
    // machine number. No character is looked up.
    if (stored.isNull() || text.size() != ci.length) {
        out.boxes = QStringList(ci.length, QString());
        out.warnings << QStringLiteral("设备‘%1’%2码不符合编码原则！系统将忽略该字段值。").arg(number, item);
        return out;
    }
    for (int i = 0; i < ci.length; ++i) {
        const QChar c = text.at(i);
        // A blank shows as an empty box. Only the first Sort position also warns.
        if (c == QLatin1Char(' ')) {
            if (which == CodeString::Sort && i == 0)
                out.warnings << QStringLiteral("‘类别’第一位码为空，不符合编码原则！");
            out.boxes << QString();
            continue;
        }
        // entryFor returns empty text for a code the item lacks. The box then stays empty and the
        // warning names the position and the character.
        const QString entry = entryFor(which, c);
        if (entry.isEmpty()) {
            // Only the first category position has a blank before the apostrophe.
            const QString gap = which == CodeString::Sort && i == 0 ? QStringLiteral(" ") : QString();
            out.warnings << QStringLiteral("无法识别‘%1’%2码%3'%4'！").arg(item, QString::fromUtf8(kOrdinals[i]), gap, c);
            out.boxes << QString();
            continue;
        }
        out.boxes << entry;
    }
    return out;
}

std::optional<QStringList> CodeBook::decodeQuietly(CodeString which, const QVariant &stored) const
{
    const CodeStringInfo &ci = info(which);
    // Unlike decode, an unknown code only empties its box and gives no warning.
    if (stored.isNull() || stored.toString().size() != ci.length)
        return std::nullopt;
    const QString text = stored.toString();
    QStringList boxes;
    for (const QChar c : text)
        boxes << (c == QLatin1Char(' ') ? QString() : entryFor(which, c));
    return boxes;
}

QChar positionCode(const QString &boxText) { return boxText.isEmpty() ? QLatin1Char(' ') : boxText.at(0); }

ComposedCodes composeCodes(const std::array<QString, kPositionBoxCount> &boxTexts)
{
    ComposedCodes c;
    // Indexed by CodeString's value, in the order sort, label, character.
    QString *const strings[] = {&c.sort, &c.label, &c.character};
    for (const CodeStringInfo &ci : kCodeStrings) {
        for (int p = 0; p < ci.length; ++p)
            *strings[int(ci.which)] += positionCode(boxTexts.at(ci.firstBox + p));
    }
    return c;
}

} // namespace qorva::ledger

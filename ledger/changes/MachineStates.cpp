/*
 * Turns the itemcode rows flagged as states (or as codes that keep a machine out of depreciation)
 * into MachineState values, each naming one code character at a fixed position of the SORT, LABEL
 * or CHARACTER column of basedata. Those values then build the LIKE and NOT LIKE terms that select
 * machines in a state or in none, and the negative terms of all states are joined into the
 * no-state condition. The remaining helpers derive a state's display name, count sealed months on
 * a reversal and pad list entries by code-page-936 byte width.
 */
#include "changes/MachineStates.h"

#include "core/Database.h"
#include "core/Gbk.h"

namespace qorva::ledger {

namespace {

using picker::CodeColumn;

// Character has no case of its own: it, and any value the switch does not match, falls through to
// "CHARACTER".
QString columnName(CodeColumn c)
{
    switch (c) {
    case CodeColumn::Sort:
        return QStringLiteral("SORT");
    case CodeColumn::Label:
        return QStringLiteral("LABEL");
    case CodeColumn::Character:
        break;
    }
    return QStringLiteral("CHARACTER");
}

SqlCondition term(const MachineState &s, const char *op)
{
    // The backslash escape lets the bound pattern from picker::codePositionPattern mark wildcard
    // characters as literal, so the same escape rule must hold in that function's output.
    return SqlCondition{s.columnSql() + QLatin1String(op) + QStringLiteral(" ? ESCAPE '\\'"),
                        {picker::codePositionPattern(s.width, s.position, s.code)}};
}

// The whole number a text begins with, as the old runtime read it; 0 when there is none.
int leadingNumber(const QString &text)
{
    // Leading and trailing blanks are dropped first, so " 2024" reads as 2024.
    const QString t = text.trimmed();
    int i = 0;
    // Only ASCII digits count, because QChar::isDigit also accepts digits of other scripts, such
    // as full-width ones. "2024.03" gives 2024 and "abc" gives 0; a run too long for int also
    // gives 0, as QString::toInt does on overflow.
    while (i < t.size() && t.at(i).isDigit() && t.at(i).unicode() < 0x80)
        ++i;
    return i > 0 ? t.left(i).toInt() : 0;
}

} // namespace

QString MachineState::pattern() const
{
    // Relies on readFlaggedCodes keeping position within 1..width, so neither side gets a negative
    // count. Width 3 and position 2 with code "3" give "?" + "3" + "?" = "?3?".
    return QString(position - 1, QLatin1Char('?')) + code + QString(width - position, QLatin1Char('?'));
}

QString MachineState::columnSql() const { return picker::codeColumnSql(kind); }

SqlCondition MachineState::inState() const { return term(*this, " LIKE"); }
SqlCondition MachineState::notInState() const { return term(*this, " NOT LIKE"); }

QList<MachineState> readFlaggedCodes(const QSqlDatabase &db, CodeFlag flag, DbError *err)
{
    QList<MachineState> out;
    // The flag column is picked from two fixed names by the enum, never from caller text, which is
    // why it can go into the SQL through arg().
    QSqlQuery q = sql::run(db,
                           QStringLiteral("SELECT Item, CodeNo, code, Explain FROM itemcode WHERE %1 = 1 "
                                          "ORDER BY Item, CodeNo, code")
                               .arg(flag == CodeFlag::State ? QLatin1String("ifhuizong") : QLatin1String("ifzhejiu")),
                           {}, err);
    while (q.next()) {
        const QString item = q.value(0).toString();
        // Only these three items map to code columns; rows of any other item are skipped.
        if (item != QStringLiteral("类别") && item != QStringLiteral("标识") && item != QStringLiteral("特征"))
            continue;
        MachineState s;
        s.kind = picker::codeColumnOfItem(item);
        s.column = columnName(s.kind);
        s.width = picker::codeWidth(s.kind);
        // CodeNo is read as text and trimmed. A non-numeric CodeNo gives 0, which the range check
        // below rejects.
        s.position = q.value(1).toString().trimmed().toInt();
        s.code = q.value(2).toString();
        if (s.position < 1 || s.position > s.width || s.code.isEmpty())
            continue;
        // The key is the column's first letter plus the code, so LABEL with code "3" gives "L3".
        s.key = s.column.left(1) + s.code;
        s.entryText = s.code + QStringLiteral("、") + q.value(3).toString();
        out << s;
    }
    return out;
}

SqlCondition noStateCondition(const QList<MachineState> &states)
{
    SqlCondition where;
    for (const MachineState &s : states) {
        if (!where.isEmpty())
            where.append(QStringLiteral(" And "));
        where.append(s.notInState());
    }
    return where;
}

QString stateName(const QString &entryText, const QString &previous)
{
    // "3、封存设备" has "设备" at index 4, giving mid(2, 2) = "封存". When "设备" stands at index 0 or 1,
    // std::max turns the negative length into 0 and the name is empty. Both branches assume a
    // one-character code followed by "、".
    const int device = int(entryText.indexOf(QStringLiteral("设备")));
    if (device >= 0)
        return entryText.mid(2, std::max(0, device - 2));
    if (entryText.size() > 2)
        return entryText.mid(2, 2);
    return previous;
}

bool isSealingState(const QString &name) { return name.contains(QStringLiteral("封存")); }

int sealedMonths(const QString &workDate, const QString &sealedDate)
{
    const QString sealed = sealedDate.trimmed();
    if (sealed.isEmpty())
        return 0;
    // The year is the first four characters and the month the two after index 4, whatever the
    // separator. Work date "2024.03.15" and sealing month "2023.11" give 1 year and 3 − 11 = −8
    // months, so 12 − 8 = 4. A work date before the sealing month gives a negative count.
    const int years = leadingNumber(workDate.left(4)) - leadingNumber(sealed.left(4));
    const int months = leadingNumber(workDate.mid(5, 2)) - leadingNumber(sealed.mid(5, 2));
    return years * 12 + months;
}

QString noStateEntry(const QString &no, const QString &name) { return pickListEntry(no, name); }

QString inStateEntry(const QString &no, const QString &name, const QString &time, bool hasHistory)
{
    if (!hasHistory)
        return gbkPadRight(no, 11) + name;
    return gbkPadRight(no, 11) + gbkPadRight(name, 17) + time;
}

} // namespace qorva::ledger

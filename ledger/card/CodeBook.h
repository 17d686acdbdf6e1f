#pragma once
#include "core/DbError.h"
#include "card/CardColumns.h"

#include <QHash>
#include <QSqlDatabase>
#include <QStringList>
#include <QVariant>

#include <array>

namespace qorva::ledger {

// The classification codes as the card uses them: the choices of its eight position boxes (codes
// that are not equipment states) and the lookup of a stored code character among all codes of its
// item, whatever their position and flags, so state codes show with their own explanation.
class CodeBook {
public:
    static CodeBook load(const QSqlDatabase &db, DbError *err);

    // "code、Explain" entries of position box 0 to 7, in Item, CodeNo, code order.
    const QStringList &positionEntries(int box) const { return m_entries.at(box); }

    // "code、Explain" of the code of `which`, or nothing when the item has no such code.
    QString entryFor(CodeString which, QChar code) const;

    // A stored code string shown in its position boxes, with the warnings the card shows for a
    // string that breaks the coding rules (`number` is the machine's equipment number).
    struct Decoded {
        QStringList boxes;    // one text per position, empty where nothing is shown
        QStringList warnings; // in the order they are shown
    };
    Decoded decode(CodeString which, const QVariant &stored, const QString &number) const;

    // A pasted code string: nothing when it is Null or of the wrong length (the boxes stay as they
    // are); otherwise one text per position, empty for a blank or an unknown code. No warnings.
    std::optional<QStringList> decodeQuietly(CodeString which, const QVariant &stored) const;

private:
    std::array<QStringList, kPositionBoxCount> m_entries;
    QHash<QString, QString> m_entryByKey; // item + '\n' + code in upper case -> entry
};

// The code character of a position box's text: its first character, a blank when it is empty.
QChar positionCode(const QString &boxText);
ComposedCodes composeCodes(const std::array<QString, kPositionBoxCount> &boxTexts);

} // namespace qorva::ledger

#pragma once
#include "core/DbError.h"
#include "core/RowEdit.h"
#include "repairs/core/RepairOrders.h"
#include "repairs/core/RowsModel.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>

namespace tarvel {

// The spare-part catalogue (bjlb) and the parts a repair order replaced (bj_gh). An order holds a
// part at most once; renaming a part renames it in every order, deleting it takes it out of every
// order.
struct SparePart {
    qint64 id = 0;
    QString bh; // part number, unique in the catalogue letter case aside
    QString mc; // name
    QString bz; // size and grade (规格)
};

// A grid of parts: 备件编号, 备件名称, 备件规格.
RowsModel<SparePart> *newPartRowsModel(QObject *parent);

// The catalogue, by part number.
QList<SparePart> readCatalogue(const QSqlDatabase &db, qorva::DbError *err = nullptr);
// The parts order `wxdnm` replaced, by part number.
QList<SparePart> readOrderParts(const QSqlDatabase &db, qint64 wxdnm, qorva::DbError *err = nullptr);
// Gives the order the parts `partIds` where the window read `readIds`, in one transaction: takes
// out those the user took out and adds those the user added, so a part another window or program
// added or took out meanwhile stays so. Nothing is written, and the result is DbError::rowGone(),
// when the order is no longer the one read or a part added is no longer in the catalogue.
qorva::DbError changeOrderParts(const QSqlDatabase &db, const OrderKey &order, const QList<qint64> &readIds,
                                const QList<qint64> &partIds);

// Byte limits of the catalogue dialogs' boxes.
inline constexpr int kPartNumberBytes = 10;
inline constexpr int kPartNameBytes = 40;
inline constexpr int kPartSpecBytes = 40;

struct PartEditResult {
    enum class Status { Done, EmptyNumber, EmptyName, DuplicateNumber, Conflict, Failed };
    Status status = Status::Failed;
    qint64 id = 0; // the part added or edited
    QList<qorva::FieldConflict> conflicts; // Conflict: changed meanwhile by another program; nothing was written
    qorva::DbError error;
    QString message() const; // the text to show for every status but Done and Conflict
};

// What the window read of a part.
qorva::RowSnapshot partSnapshot(const SparePart &part);

// Adds a part: number and name must not be blank, the number not be in the catalogue yet (letter
// case aside); the size and grade may be empty.
PartEditResult addPart(const QSqlDatabase &db, const QString &bh, const QString &mc, const QString &bz);
// Changes what the user changed of part `id` as the window read it (`read`); a number that
// differs from the one read in more than the letter case must not be in the catalogue yet. A
// field another program changed meanwhile too makes the edit a Conflict that writes nothing,
// until the user has settled it in `read`.
PartEditResult editPart(const QSqlDatabase &db, qint64 id, const qorva::RowSnapshot &read, const QString &bh,
                        const QString &mc, const QString &bz);
// Deletes part `id` and takes it out of every order, in one transaction; DbError::rowGone() when
// the part is no longer in the catalogue (part numbers `id` are never given again).
qorva::DbError deletePart(const QSqlDatabase &db, qint64 id);

inline const QString kPartChosenTwice = QStringLiteral("该备件已被选中！");
inline const QString kPartDeleteQuestion = QStringLiteral("确实要删除该备件吗？");

// The parts chosen for an order while the dialog is open: entries "number   name" kept in text
// order, each carrying its part's id. Nothing is stored until the dialog is confirmed.
class SelectedParts {
public:
    struct Entry {
        QString text;
        qint64 id = 0;
    };

    // An entry's text: the number, three blanks and the name.
    static QString entryText(const SparePart &p);
    // The part number an entry names: its text before the first two consecutive blanks, trimmed.
    static QString entryNumber(const QString &text);

    void reset(const QList<SparePart> &parts);
    // Adds `p` unless an entry names its number or is that part; the row of the new entry, or -1
    // when refused.
    int add(const SparePart &p);
    // Removes entry `row`; the row to select afterwards (the same position, or the last entry),
    // -1 when the list is empty.
    int remove(int row);

    const QList<Entry> &entries() const { return m_entries; }
    QList<qint64> ids() const;

private:
    QList<Entry> m_entries;
};

} // namespace tarvel

#pragma once
#include "core/DbError.h"

#include <QSqlDatabase>
#include <QString>

namespace qorva::ledger {

// The picked list of the equipment search: the machines whose `renxuan` is set. The flag lives
// in the ledger, so the list is the same for every user of the database and stays until it is
// cleared. Each change is one short transaction on the machine's key, which names the machine a
// window read only while it holds the number read: a key is given again to the next machine added
// once the newest one is deleted. A machine no longer the one read is DbError::rowGone().
class PickedList {
public:
    explicit PickedList(const QSqlDatabase &db) : m_db(db) {}

    enum class Added { Added, AlreadyPicked, Failed };
    // Picks machine `id` numbered `equipmentNo`; a machine picked already stays as it is.
    Added add(qint64 id, const QString &equipmentNo, DbError *err = nullptr) const;
    DbError remove(qint64 id, const QString &equipmentNo) const;
    // Clears the flag of every picked machine.
    DbError clear() const;

    // The refusal of a machine picked already.
    static QString alreadyPickedMessage(const QString &equipmentNo);

private:
    QSqlDatabase m_db;
};

} // namespace qorva::ledger

#pragma once
#include "core/DbError.h"

#include <QSqlDatabase>
#include <QString>

namespace qorva::ledger {

// The picked list of the equipment search: the machines whose `renxuan` is set. The flag lives
// in the ledger, so the list is the same for every user of the database and stays until it is
// cleared. Each change is one short transaction on the machine's key.
class PickedList {
public:
    explicit PickedList(const QSqlDatabase &db) : m_db(db) {}

    enum class Added { Added, AlreadyPicked, Failed };
    // Picks machine `id`; a machine picked already stays as it is.
    Added add(qint64 id, DbError *err = nullptr) const;
    DbError remove(qint64 id) const;
    // Clears the flag of every picked machine.
    DbError clear() const;

    // The refusal of a machine picked already.
    static QString alreadyPickedMessage(const QString &equipmentNo);

private:
    QSqlDatabase m_db;
};

} // namespace qorva::ledger

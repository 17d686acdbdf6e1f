#pragma once
#include "core/DbError.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <optional>

namespace qorva::ledger {

// The card's record list: the machines in equipment-number order, kept light (key and number
// only, the card reads the whole row of the machine it shows) so a plant of tens of thousands of
// machines loads at once. Its current row is the machine on the card; the find dialog moves it.
class MachineList {
public:
    // All machines, or (`only`) the one machine with that key when it exists.
    DbError load(const QSqlDatabase &db, std::optional<qint64> only = std::nullopt);

    int count() const { return int(m_rows.size()); }
    bool isEmpty() const { return m_rows.isEmpty(); }
    int current() const { return m_current; } // -1 when there is no current row
    bool hasCurrent() const { return m_current >= 0 && m_current < count(); }
    qint64 currentId() const { return hasCurrent() ? m_rows.at(m_current).id : 0; }
    qint64 idAt(int row) const { return m_rows.at(row).id; }
    QString numberAt(int row) const { return m_rows.at(row).number; }

    void setCurrent(int row) { m_current = (row >= 0 && row < count()) ? row : -1; }
    int indexOfId(qint64 id) const;
    // The first row whose number equals `number`, letters compared without case; -1 when none.
    int indexOfNumber(const QString &number) const;
    // Takes the current row out; the row that followed it becomes current (past the end when it
    // was the last: then hasCurrent() is false).
    void removeCurrent();

private:
    struct Row {
        qint64 id;
        QString number;
    };
    QList<Row> m_rows;
    int m_current = -1;
};

} // namespace qorva::ledger

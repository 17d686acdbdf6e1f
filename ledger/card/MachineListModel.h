#pragma once
#include <QSqlDatabase>
#include <QSqlQueryModel>

namespace qorva::ledger {

// The machine list of the card's second tab: every machine in equipment-number order with its
// department's display name. Rows are fetched as the grid scrolls, so a large plant opens at once.
// Column 0 is the key; the 26 grid columns follow; the last columns are for the card only.
class MachineListModel : public QSqlQueryModel {
    Q_OBJECT
public:
    explicit MachineListModel(QObject *parent = nullptr);

    void requery(const QSqlDatabase &db);
    qint64 idAt(int row) const;
    // The row of machine `id`, trying `hint` first and fetching further rows as needed; -1 when
    // the machine is not in the list.
    int rowOfId(qint64 id, int hint);
    // Columns the grid does not show.
    static bool isHiddenColumn(int column);

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
};

} // namespace qorva::ledger

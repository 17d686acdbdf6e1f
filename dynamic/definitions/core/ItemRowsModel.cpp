/*
 * Serves one kind's definition rows to a grid and writes a row's edits back. load runs a select
 * whose first column is the row key and whose following columns are the kind's fields in order.
 * Each row keeps three copies of its fields: values, which setValue edits; stored, as last
 * written; and read, a snapshot of the stored fields keyed by column. writeRow sends only the
 * fields where values differs from stored, checked against read, and revertRow puts stored back
 * into values.
 */
#include "definitions/core/ItemRowsModel.h"

#include "core/Database.h"

#include <QSqlQuery>

namespace tarvel {

using namespace qorva;

ItemRowsModel::ItemRowsModel(const DefinitionKind &kind, QObject *parent) : QAbstractTableModel(parent), m_kind(kind)
{
    for (const FieldSpec &f : kind.fields)
        m_captions << f.caption;
}

void ItemRowsModel::setCaptions(const QStringList &captions)
{
    // The header signal covers every column, but headerData looks captions up by position, so a
    // shorter list leaves the later headers empty.
    m_captions = captions;
    Q_EMIT headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

DbError ItemRowsModel::load(const QSqlDatabase &db, const QString &select, const QVariantList &binds)
{
    DbError err;
    QSqlQuery q = sql::run(db, select, binds, &err);
    // On a failed query the rows shown before stay untouched.
    if (err)
        return err;
    QVector<Row> rows;
    const int n = int(m_kind.fields.size());
    while (q.next()) {
        Row r;
        // Field i is taken from column i + 1, so the select must list the key first and then the
        // fields in the kind's order.
        r.key = q.value(0).toLongLong();
        for (int i = 0; i < n; ++i)
            r.values << q.value(i + 1);
        // A freshly read row has no edits: values, stored and read all agree.
        r.stored = r.values;
        r.read = snapshotOf(r.values);
        rows << r;
    }
    // The rows are collected first and swapped in inside one reset, so a view never sees a partial
    // list.
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
    return {};
}

void ItemRowsModel::clear()
{
    beginResetModel();
    m_rows.clear();
    endResetModel();
}

int ItemRowsModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(m_rows.size()); }

int ItemRowsModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_kind.fields.size());
}

QVariant ItemRowsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    const QVariant v = m_rows.at(index.row()).values.value(index.column());
    const FieldSpec &f = m_kind.fields.at(index.column());
    // A Real field with 2 decimals holding 2.5 shows "2.50"; a Null value falls through and shows
    // an empty text.
    if (f.type == FieldType::Real && f.decimals >= 0 && !v.isNull())
        return QString::number(v.toDouble(), 'f', f.decimals); // a quota shows "0.00"
    return v.toString();
}

QVariant ItemRowsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Horizontal)
        return m_captions.value(section);
    return {};
}

QVariant ItemRowsModel::value(int row, int field) const
{
    if (row < 0 || row >= m_rows.size())
        return {};
    return m_rows.at(row).values.value(field);
}

qint64 ItemRowsModel::key(int row) const
{
    // An out-of-range row gives key 0.
    if (row < 0 || row >= m_rows.size())
        return 0;
    return m_rows.at(row).key;
}

int ItemRowsModel::findKey(qint64 key) const
{
    for (int i = 0; i < m_rows.size(); ++i) {
        if (m_rows.at(i).key == key)
            return i;
    }
    return -1;
}

QStringList ItemRowsModel::numbers() const
{
    QStringList out;
    // The numbers are taken from field 0 in row order, as the NumberCheck rules take them.
    for (const Row &r : m_rows)
        out << r.values.value(0).toString();
    return out;
}

int ItemRowsModel::find(const QString &number) const
{
    for (int i = 0; i < m_rows.size(); ++i) {
        if (m_rows.at(i).values.value(0).toString() == number)
            return i;
    }
    return -1;
}

void ItemRowsModel::setValue(int row, int field, const QVariant &value)
{
    if (row < 0 || row >= m_rows.size())
        return;
    m_rows[row].values[field] = value;
    Q_EMIT dataChanged(index(row, field), index(row, field));
}

RowSnapshot ItemRowsModel::snapshotOf(const QVariantList &values) const
{
    RowSnapshot read;
    for (int i = 0; i < values.size(); ++i) {
        // Only stored fields enter the snapshot, under their column names.
        if (m_kind.fields.at(i).stored())
            read.set(m_kind.fields.at(i).column, values.at(i));
    }
    return read;
}

DbError ItemRowsModel::writeRow(const QSqlDatabase &db, const RowKey &key, int row, QList<FieldConflict> *conflicts)
{
    // The list is emptied first, so on return it holds only this write's conflicts.
    conflicts->clear();
    if (row < 0 || row >= m_rows.size())
        return DbError::rowGone();
    Row &r = m_rows[row];
    RowEdit edit(key, r.read);
    for (int i = 0; i < r.values.size(); ++i) {
        const FieldSpec &f = m_kind.fields.at(i);
        // A field is sent only when it is stored and its value differs from what was last written.
        if (r.values.at(i) == r.stored.at(i) || !f.stored())
            continue;
        // The label, or else the caption, names the field in a conflict.
        edit.field(f.column, f.label.isEmpty() ? f.caption : f.label, r.values.at(i));
    }
    const RowEdit::Result written = edit.applyChecked(db);
    if (written.error)
        return written.error;
    // On a conflict nothing is written and no error is returned; stored and read stay as they
    // were, so a later save compares against the same snapshot.
    if (!written.conflicts.isEmpty()) {
        *conflicts = written.conflicts;
        return {};
    }
    // A field whose stored value the user took shows that value now.
    for (int i = 0; i < r.values.size(); ++i) {
        const QString &column = m_kind.fields.at(i).column;
        if (m_kind.fields.at(i).stored() && r.read.givesUp(column, r.values.at(i))) {
            r.values[i] = r.read.value(column);
            Q_EMIT dataChanged(index(row, i), index(row, i));
        }
    }
    // After a successful write, the written values become both the stored copy and the new
    // snapshot.
    r.stored = r.values;
    r.read = snapshotOf(r.values);
    return {};
}

void ItemRowsModel::revertRow(int row)
{
    if (row < 0 || row >= m_rows.size())
        return;
    // Only values is reset, and the whole row is reported changed.
    m_rows[row].values = m_rows.at(row).stored;
    Q_EMIT dataChanged(index(row, 0), index(row, columnCount() - 1));
}

} // namespace tarvel

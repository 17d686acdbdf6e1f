#pragma once
#include "definitions/core/Kind.h"

#include "core/DbError.h"
#include "core/RowEdit.h"

#include <QAbstractTableModel>
#include <QSqlDatabase>
#include <QStringList>
#include <QVector>

namespace tarvel {

// The rows a definition grid shows: the fields of one kind, in grid order, each row keyed by its
// rowid. Edits stay in the model until they are written (the batch update of a definition
// window) or reverted; looked-up fields are shown, never written.
class ItemRowsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ItemRowsModel(const DefinitionKind &kind, QObject *parent = nullptr);

    const DefinitionKind &kind() const { return m_kind; }
    // Grid captions, one per field; a column without a caption is not shown.
    void setCaptions(const QStringList &captions);
    bool shown(int column) const { return !m_captions.value(column).isEmpty(); }

    // Replaces the rows by the result of `select`, whose first column is the row key and whose
    // others are the kind's columns in order. On error the rows are left as they were.
    qorva::DbError load(const QSqlDatabase &db, const QString &select, const QVariantList &binds = {});
    void clear();

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    QVariant value(int row, int field) const;
    // The row key (rowid) of a row, and the row that has `key` (-1 for none).
    qint64 key(int row) const;
    int findKey(qint64 key) const;
    QStringList numbers() const;
    // First row whose number is `number`, or -1.
    int find(const QString &number) const;

    void setValue(int row, int field, const QVariant &value);
    // Writes the changed stored columns of `row` into the row `key` names (the row as read: its
    // key, owner and number, ItemEditor::rowKey); the caller holds the transaction. A column that
    // was also changed in the file since the row was read is never overwritten silently: then
    // nothing is written and `conflicts` names the columns (the row's snapshot is settled with the
    // user's answer, and the row written again). A row another program deleted or renumbered (its
    // key maybe given to another owner's row) is DbError::rowGone(), also when nothing was to
    // write. On success the row counts as stored, a column whose stored value the user took shows
    // that value.
    qorva::DbError writeRow(const QSqlDatabase &db, const qorva::RowKey &key, int row,
                            QList<qorva::FieldConflict> *conflicts);
    void revertRow(int row);
    // What the row's stored columns held when it was read (or last written).
    qorva::RowSnapshot &snapshot(int row) { return m_rows[row].read; }
    const qorva::RowSnapshot &snapshot(int row) const { return m_rows.at(row).read; }

private:
    struct Row {
        qint64 key = 0;
        QVariantList values;
        QVariantList stored;
        qorva::RowSnapshot read;
    };
    qorva::RowSnapshot snapshotOf(const QVariantList &values) const;
    const DefinitionKind &m_kind;
    QStringList m_captions;
    QVector<Row> m_rows;
};

} // namespace tarvel

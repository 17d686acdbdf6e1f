#pragma once
#include "core/DbError.h"
#include "core/RowEdit.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

#include <array>

namespace qorva::ledger {

// The attachments of a machine (table fujian): the eleven columns of the attachments grid, stored
// as typed. A row is addressed by its rowid, since the table has no key of its own.
struct AttachmentColumn {
    const char *column;
    const char *caption;
    bool numeric; // the column holds a number (an empty cell is Null)
};
inline constexpr std::array<AttachmentColumn, 11> kAttachmentColumns{{
    {"xuhao", "序号", true},
    {"mingcheng", "名称", false},
    {"xinghao", "型号", false},
    {"guige", "规格", false},
    {"changming", "生产厂名", false},
    {"riqi", "出厂日期", false},
    {"value", "原值（元）", true},
    {"gonglv", "功率（KW）", true},
    {"waixing", "外形尺寸", false},
    {"zhongliang", "重量（Kg）", true},
    {"beizhu", "备注", false},
}};

struct Attachment {
    qint64 rowid = 0; // 0 for a row not yet stored
    std::array<QVariant, kAttachmentColumns.size()> values;
};

class Attachments {
public:
    explicit Attachments(const QSqlDatabase &db) : m_db(db) {}

    // The machine's attachments in sequence-number order.
    QList<Attachment> load(qint64 equid, DbError *err) const;
    // Stores a new row for the machine `equid` while its number is still `number` as the card
    // read it (DbError::rowGone() otherwise); gives its rowid.
    qint64 insert(qint64 equid, const QString &number, const Attachment &row, DbError *err) const;
    // The row's columns as `row` holds them, for a change of it.
    static RowSnapshot snapshot(const Attachment &row);
    // The stored row `rowid` of machine `equid` while it is the one read (`read`): rowids are
    // given again once the newest row is deleted, so the row is reached only while its machine
    // and sequence number are those read (its other cells are compared field by field).
    static RowKey rowAsRead(qint64 equid, qint64 rowid, const RowSnapshot &read);
    // Writes the columns of `row` that differ from what the grid read (`read`), in one
    // transaction; when one of them was changed in the file too since then, nothing is written
    // and `conflicts` names it. A row another program deleted or renumbered is DbError::rowGone().
    DbError update(qint64 equid, const RowSnapshot &read, const Attachment &row, QList<FieldConflict> *conflicts) const;
    // Deletes the row as read; DbError::rowGone() when it is no longer that row.
    DbError remove(qint64 equid, const Attachment &row) const;

    // A typed cell value as its column stores it: Null for an empty cell; nothing when a numeric
    // column cannot hold the text, with the message that says why in `refusal`.
    static std::optional<QVariant> cellValue(int column, const QString &typed, QString *refusal = nullptr);
    // True when no column of the row holds a value.
    static bool isEmpty(const Attachment &row);

private:
    QSqlDatabase m_db;
};

} // namespace qorva::ledger

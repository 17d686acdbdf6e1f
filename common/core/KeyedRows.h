#pragma once
#include "core/DbError.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariantList>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace qorva {

// The keys of a list in list order: the first column of every row of `text`, read in one short
// statement (the index that serves the list's order gives them without sorting).
QList<qint64> readKeys(const QSqlDatabase &db, const QString &text, const QVariantList &binds = {},
                       DbError *err = nullptr);

// The texts of a list held in one block (UTF-8, one after the other): a list of the whole plant's
// equipment numbers costs one allocation, not one per text. A text is made when it is asked for.
class TextColumn {
public:
    int size() const { return int(m_ends.size()); }
    bool isEmpty() const { return m_ends.isEmpty(); }
    QString at(int i) const;
    // The UTF-8 bytes of text `i`, valid while the column is unchanged.
    QByteArrayView utf8(int i) const;
    void append(const char *utf8, int bytes);

private:
    QByteArray m_utf8;
    QList<int> m_ends; // where each text ends in m_utf8
};
// The first column of every row of `text` as texts (a null value as an empty text), read the
// same way as the keys.
TextColumn readTextColumn(const QSqlDatabase &db, const QString &text, const QVariantList &binds = {},
                          DbError *err = nullptr);

// "?,?,…,?": the placeholders of `n` values, for a statement that reads rows by their keys.
QString placeholders(int n);
// The keys as values to bind.
QVariantList keyBinds(const QList<qint64> &keys);

// The rows a page of a keyed list holds.
inline constexpr int kKeyedPageRows = 128;

// The rows of a list, each known by its key. A short list is held whole (setRows). A list that
// can hold the whole plant is given its keys, in list order, and reads its rows a page at a time
// by key when one of them is first asked for (setKeys): nothing stays open between two reads, and
// only a few pages are held, so a list of any length opens at once and costs the same memory. A
// key that no longer finds its row (another program deleted it since the keys were read) reads
// as a missing row.
template <typename Row>
class KeyedRows {
public:
    // The rows of `keys`, in any order; a key without a row is left out.
    using ReadRows = std::function<QList<Row>(const QList<qint64> &keys, DbError *err)>;
    using KeyOf = std::function<qint64(const Row &row)>;

    static constexpr int kPageRows = kKeyedPageRows;
    static constexpr int kPagesKept = 16;

    explicit KeyedRows(KeyOf keyOf) : m_keyOf(std::move(keyOf)) {}

    // A whole list.
    void setRows(QList<Row> rows)
    {
        m_read = {};
        m_pages.clear();
        m_keys.clear();
        m_keys.reserve(rows.size());
        for (const Row &r : rows)
            m_keys << m_keyOf(r);
        m_rows = std::move(rows);
    }
    // A list of `keys`, in list order, whose rows `read` gives a page at a time; none is read yet.
    void setKeys(QList<qint64> keys, ReadRows read)
    {
        m_rows.clear();
        m_pages.clear();
        m_keys = std::move(keys);
        m_read = std::move(read);
    }
    bool isPaged() const { return bool(m_read); }
    // The rows of a whole list; empty for a list read by key.
    const QList<Row> &rows() const { return m_rows; }

    int size() const { return int(m_keys.size()); }
    const QList<qint64> &keys() const { return m_keys; }
    qint64 keyAt(int r) const { return r >= 0 && r < m_keys.size() ? m_keys.at(r) : 0; }
    // The position of `key`; -1 when the list does not hold it.
    int rowOf(qint64 key) const { return int(m_keys.indexOf(key)); }

    // Row `r`, read with its page when it is not held; nullptr outside the list, for a row gone
    // since the keys were read, and after a failed read (lastError()). A row of a paged list
    // stays valid until kPagesKept other pages have been read.
    const Row *row(int r) const
    {
        if (r < 0 || r >= m_keys.size())
            return nullptr;
        if (!isPaged())
            return &m_rows.at(r);
        const int index = r / kPageRows;
        for (int i = 0; i < m_pages.size(); ++i) {
            if (m_pages.at(i).index == index) {
                if (i > 0)
                    m_pages.move(i, 0);
                return cell(m_pages.first(), r);
            }
        }
        m_pages.prepend(readPage(index));
        while (m_pages.size() > kPagesKept)
            m_pages.removeLast();
        return cell(m_pages.first(), r);
    }
    // Takes row `r` out of a list read by key, or puts `key` in at `r`; the rows after it move,
    // so the pages held are let go and read again when next asked for.
    void removeKey(int r)
    {
        if (!isPaged() || r < 0 || r >= m_keys.size())
            return;
        m_keys.removeAt(r);
        m_pages.clear();
    }
    void insertKey(int r, qint64 key)
    {
        if (!isPaged() || r < 0 || r > m_keys.size())
            return;
        m_keys.insert(r, key);
        m_pages.clear();
    }
    // Puts a row read again in the place of row `r` (a paged list keeps it while its page is held).
    void replace(int r, Row value)
    {
        if (r < 0 || r >= m_keys.size())
            return;
        if (!isPaged()) {
            m_rows[r] = std::move(value);
            return;
        }
        for (Page &p : m_pages) {
            if (p.index == r / kPageRows)
                p.rows[std::size_t(r - p.index * kPageRows)] = std::move(value);
        }
    }

    // The rows held now.
    int heldRows() const
    {
        if (!isPaged())
            return int(m_rows.size());
        int n = 0;
        for (const Page &p : m_pages)
            n += int(p.rows.size());
        return n;
    }
    const DbError &lastError() const { return m_error; }

private:
    struct Page {
        int index = 0;
        std::vector<std::optional<Row>> rows; // moving a page keeps its rows where they are
    };

    const Row *cell(const Page &p, int r) const
    {
        const std::optional<Row> &slot = p.rows.at(std::size_t(r - p.index * kPageRows));
        return slot ? &*slot : nullptr;
    }

    Page readPage(int index) const
    {
        const QList<qint64> keys = m_keys.mid(index * kPageRows, kPageRows);
        Page page{index, std::vector<std::optional<Row>>(std::size_t(keys.size()))};
        m_error = {};
        QList<Row> rows = m_read(keys, &m_error);
        for (Row &row : rows) {
            const int at = int(keys.indexOf(m_keyOf(row)));
            if (at >= 0)
                page.rows[std::size_t(at)] = std::move(row);
        }
        return page;
    }

    KeyOf m_keyOf;
    ReadRows m_read;
    QList<qint64> m_keys;
    QList<Row> m_rows;             // a whole list
    mutable QList<Page> m_pages;   // a paged list: the most recently used first
    mutable DbError m_error;
};

} // namespace qorva

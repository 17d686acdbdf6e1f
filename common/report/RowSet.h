#pragma once
#include "core/DbError.h"

#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <limits>

namespace qorva::report {

// The rows of one query, read whole (a static, read-only recordset). Columns are found by
// name without regard to case, as the report runtime found its fields; when two columns share
// a name (a "select *" over a join), the first one answers.
//
// The rows of a whole plant are kept column by column: whole numbers as they are, other values
// once each in a column's dictionary with every row pointing at its entry, so a department,
// date or name shared by thousands of rows is held once.
class RowSet {
public:
    RowSet() = default;
    RowSet(const QStringList &columns, const QList<QVariantList> &rows = {});

    // Runs `text` with `binds` and reads every row, each value as its stored type (whole
    // numbers as qlonglong, reals as double, texts as QString, Null as a null QString). On
    // error the set is empty and `err` says why.
    static RowSet query(const QSqlDatabase &db, const QString &text, const QVariantList &binds = {},
                        DbError *err = nullptr);

    int size() const { return m_count; }
    bool isEmpty() const { return m_count == 0; }
    const QStringList &columns() const { return m_columns; }
    int column(const QString &name) const; // -1 when absent

    QVariantList row(int r) const;
    QVariant value(int r, int c) const;
    QVariant value(int r, const QString &name) const { return value(r, column(name)); }
    // Adds a row, cut or padded with Null to the columns.
    void append(const QVariantList &row);
    // Calls `fn` with every value column `c` holds, at least once each (far fewer calls than
    // rows where values repeat).
    void forEachValue(int c, const std::function<void(const QVariant &)> &fn) const;

private:
    static constexpr qint64 kNull = std::numeric_limits<qint64>::min();

    // One column: whole numbers (kNull for Null) while it has held nothing else, then codes
    // into its dictionary.
    struct Store {
        QList<qint64> numbers;
        QList<quint32> codes;
        QList<QVariant> dict;
        bool coded = false;

        void toCodes();
        void add(const QVariant &v);
        void addNumber(qint64 n);
        void addCode(quint32 code);
        void squeeze();
    };
    friend class RowSetReader;

    QStringList m_columns;
    QHash<QString, int> m_index; // lower-case name -> first column of that name
    QHash<QString, int> m_exact; // the same by the name as written
    QList<Store> m_stores;
    int m_count = 0;
};

// While a ReadWatch lives, the queries of RowSet tell it how many rows they have read, every few
// thousand rows (the innermost watch hears), so a window can show that a long read goes on.
class ReadWatch {
public:
    explicit ReadWatch(std::function<void(int rows)> heard);
    ~ReadWatch();
    ReadWatch(const ReadWatch &) = delete;
    ReadWatch &operator=(const ReadWatch &) = delete;

    static void tell(int rows);

private:
    std::function<void(int)> m_heard;
    ReadWatch *m_outer;
};

// A key text for comparing values of link and group columns: a whole number compares equal
// whether it came as an integer or a real (5 and 5.0), texts compare as they are ("0101" is
// not "101"), Null gives an empty key.
QString keyText(const QVariant &v);

} // namespace qorva::report

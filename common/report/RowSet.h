#pragma once
#include "core/DbError.h"

#include <QByteArrayView>
#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>

namespace qorva::report {

// What a read does besides keeping the rows.
struct ReadPlan {
    int expectedRows = 0; // the stores are sized for this many rows; 0: not known
    int keptColumns = -1; // the statement's leading columns kept as rows, the rest only totalled; -1: all
    // Columns of the statement summed while the rows are read, as the engine's TOTAL() sums
    // them: Null left out, texts taken as the numbers they begin with, a sum over nothing 0.
    QList<int> totalled;
};

// The rows of one query, read whole (a static, read-only recordset). Columns are found by
// name without regard to case, as the report runtime found its fields; when two columns share
// a name (a "select *" over a join), the first one answers.
//
// The rows of a whole plant are kept column by column, as lean as their values allow: whole
// numbers and reals each in one array; texts as their UTF-8 bytes in one block per column, a row
// pointing at its text's entry, so a text that repeats down a column (the row above, or one of a
// column's first few thousand distinct texts) is held once; values of mixed kinds once each in a
// column's dictionary.
class RowSet {
public:
    RowSet() = default;
    RowSet(const QStringList &columns, const QList<QVariantList> &rows = {});

    // Runs `text` with `binds` and reads every row, each value as its stored type (whole
    // numbers as qlonglong, reals as double, texts as QString, Null as a null QString). On
    // error the set is empty and `err` says why.
    static RowSet query(const QSqlDatabase &db, const QString &text, const QVariantList &binds = {},
                        DbError *err = nullptr);
    static RowSet query(const QSqlDatabase &db, const QString &text, const QVariantList &binds, const ReadPlan &plan,
                        DbError *err = nullptr);

    int size() const { return m_count; }
    bool isEmpty() const { return m_count == 0; }
    const QStringList &columns() const { return m_columns; }
    int column(const QString &name) const; // -1 when absent
    // The sums of the plan's totalled columns, in the plan's order.
    const QList<double> &totals() const { return m_totals; }

    QVariantList row(int r) const;
    QVariant value(int r, int c) const;
    QVariant value(int r, const QString &name) const { return value(r, column(name)); }
    // Adds a row, cut or padded with Null to the columns.
    void append(const QVariantList &row);
    // Calls `fn` with every value column `c` holds, at least once each (far fewer calls than
    // rows where values repeat).
    void forEachValue(int c, const std::function<void(const QVariant &)> &fn) const;

    // Whether keyText() of the two rows' values in column `c` is the same, without making them.
    bool sameKey(int r1, int r2, int c) const;

    // How a column holds its values, for readers that go over a whole column without making a
    // value per row.
    enum class Held { Wholes, Reals, Texts, Mixed };
    Held held(int c) const;
    // The smallest and the largest value of a column of whole numbers or reals; false when it
    // holds only Null.
    bool range(int c, double *low, double *high) const;
    bool range(int c, qint64 *low, qint64 *high) const;
    // The values of a column of reals, each at least once (Null left out).
    void forEachReal(int c, const std::function<void(double)> &fn) const;
    // The texts of a column of texts, each at least once, as UTF-8 (Null left out).
    void forEachText(int c, const std::function<void(QByteArrayView)> &fn) const;
    // A number naming the value of row `r` in a column of texts or of mixed values: rows with
    // the same number hold the same value; below entries(c). -1 for Null and other columns.
    qint64 entry(int r, int c) const;
    qsizetype entries(int c) const;

private:
    struct Data; // the columns' stores, shared by copies until one appends
    Data &data(); // own stores, copied first when shared

    QStringList m_columns;
    QHash<QString, int> m_index; // lower-case name -> first column of that name
    QHash<QString, int> m_exact; // the same by the name as written
    std::shared_ptr<Data> m_data;
    QList<double> m_totals;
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

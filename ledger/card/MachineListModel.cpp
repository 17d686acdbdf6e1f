/*
 * Serves the grid's machine list from basedata in pages rather than all at once. requery only
 * counts the machines. data asks row(), which looks through the held pages in most-recently-used
 * order. On a miss, readAround reads one page by key: next to a held page, or from a key found by
 * offset. Pages are read by (number, key) with short LIMIT queries, and keep drops the least
 * recently used page beyond sixteen. rowOfId counts a machine's position and keeps the page that
 * starts there, so the view's next reads find it.
 */
#include "card/MachineListModel.h"

#include "core/Database.h"
#include "card/CardStore.h"

#include <QLocale>

#include <algorithm>

namespace qorva::ledger {

namespace {

// With 16 pages kept, at most 16 × 128 = 2048 rows are held at once. The fallback read centres a
// page on the row asked for, 64 rows on each side.
constexpr int kPageRows = 128;
constexpr int kPagesKept = 16;

struct GridColumn {
    const char *expr;
    const char *caption; // empty for a column the grid does not show
    bool money;
};

// The select list and the grid columns both come from this one table in the same order, so a row's
// value at index i belongs to column i. kIdColumn and kNumberColumn must stay the positions of
// EQUIPMENTID and EQUIPMENTNO.
const GridColumn kColumns[] = {
    {"EQUIPMENTID", "", false},
    {"EQUIPMENTNO", "设备编号", false},
    {"EQUIPMENTNAME", "设备名称", false},
    {"MODEL", "型号", false},
    {"PATTERN", "规格", false},
    {"PRODUCEDDATE", "出厂日期", false},
    {"PRODUCEDNATIONALITY", "生产国别", false},
    {"PRODUCEDWORKS", "生产厂名", false},
    {"PRODUCEDSN", "出厂编号", false},
    {"INSTALLEDDATE", "安装年月", false},
    {"DATEFROM", "始用年月", false},
    {"MACHINEQUOTIETY", "机械复杂系数", false},
    {"ELECTRICQUOTIETY", "电气复杂系数", false},
    {"ELECTROMOTORNUMBER", "电动机台数", false},
    {"TOTALPOWER", "电动机总功率（KW）", false},
    {"VALUE", "原值（元）", true},
    {"(SELECT Depart FROM department WHERE bmnm = basedata.BMNM) AS depart", "使用部门", false},
    {"SORT", "类别", false},
    {"LABEL", "标识", false},
    {"\"CHARACTER\"", "特征", false},
    {"LIFESPAN", "耐用年限", false},
    {"DEPRECIATEDVALUE", "已折旧额（元）", true},
    {"MAINMOTORNUMBER", "主电动机台数", false},
    {"MAINMOTORPOWER", "主电动机功率（KW）", false},
    {"OUTLINESIZE", "外形尺寸", false},
    {"WEIGHT", "重量（Kg）", false},
    {"REMARK", "备注", false},
    {"SEALEDDATE", "", false},
    {"nextljzj", "", false},
    {"BMNM", "", false},
    {"c0v0", "", false},
};
constexpr int kColumnCount = int(sizeof(kColumns) / sizeof(kColumns[0]));
constexpr int kIdColumn = 0;
constexpr int kNumberColumn = 1;

const QString &selectList()
{
    // The list is built once on first use and shared by every page query.
    static const QString text = [] {
        QStringList exprs;
        for (const GridColumn &c : kColumns)
            exprs << QLatin1String(c.expr);
        return exprs.join(QStringLiteral(", "));
    }();
    return text;
}

} // namespace

MachineListModel::MachineListModel(QObject *parent) : QAbstractTableModel(parent) { setObjectName(QStringLiteral("Data1")); }

DbError MachineListModel::requery(const QSqlDatabase &db)
{
    DbError e;
    // The reset brackets the new count and the emptied pages, so attached views drop what they
    // showed. A failed count shows no rows but still returns the error.
    beginResetModel();
    m_db = db;
    m_pages.clear();
    m_count = sql::scalar(db, QStringLiteral("SELECT COUNT(*) FROM basedata"), {}, &e).toInt();
    if (e)
        m_count = 0;
    endResetModel();
    return e;
}

int MachineListModel::heldRows() const
{
    int n = 0;
    for (const Page &p : m_pages)
        n += int(p.rows.size());
    return n;
}

MachineListModel::Key MachineListModel::keyOf(const QVariantList &row)
{
    return Key{row.at(kNumberColumn), row.at(kIdColumn).toLongLong()};
}

QList<QVariantList> MachineListModel::select(const QString &where, const QVariantList &binds, bool descending, int n) const
{
    // The key columns order every page. Reading backwards sorts descending, and readBefore
    // reverses the result.
    const QString order = descending ? QStringLiteral("EQUIPMENTNO DESC, EQUIPMENTID DESC")
                                     : QStringLiteral("EQUIPMENTNO, EQUIPMENTID");
    // Only values are bound; the where clause and the order are pasted in as text. The LIMIT value
    // goes last, after the caller's binds.
    return sql::readRows(m_db,
                         QStringLiteral("SELECT %1 FROM basedata WHERE %2 ORDER BY %3 LIMIT ?").arg(selectList(), where, order),
                         QVariantList(binds) << n);
}

// `n` rows from `from` on (without it when not `inclusive`), or from the first machine.
// Machines without a number come first, in key order.
QList<QVariantList> MachineListModel::readFrom(const Key *from, bool inclusive, int n) const
{
    const QString op = inclusive ? QStringLiteral(">=") : QStringLiteral(">");
    if (!from)
        return select(QStringLiteral("1"), {}, false, n);
    if (!from->number.isNull())
        return select(QStringLiteral("EQUIPMENTNO %1 ?").arg(op), {from->number}, false, n);
    // From a numberless key, the remaining numberless machines after it come first. If the page is
    // not full, numbered ones follow from the start, since they come after all numberless ones.
    // Example: with 3 numberless machines past key 5 and n = 128, 125 numbered rows fill the page.
    QList<QVariantList> rows = select(QStringLiteral("EQUIPMENTNO IS NULL AND EQUIPMENTID %1 ?").arg(op), {from->id}, false, n);
    if (rows.size() < n)
        rows += select(QStringLiteral("EQUIPMENTNO IS NOT NULL"), {}, false, n - int(rows.size()));
    return rows;
}

// The `n` rows before `key`, in list order.
QList<QVariantList> MachineListModel::readBefore(const Key &key, int n) const
{
    QList<QVariantList> rows;
    if (key.number.isNull()) {
        rows = select(QStringLiteral("EQUIPMENTNO IS NULL AND EQUIPMENTID < ?"), {key.id}, true, n);
    } else {
        // From a numbered key, the earlier numbered rows come nearest first. When fewer than n
        // exist, the numberless ones continue after them, largest key first.
        rows = select(QStringLiteral("EQUIPMENTNO < ?"), {key.number}, true, n);
        if (rows.size() < n)
            rows += select(QStringLiteral("EQUIPMENTNO IS NULL"), {}, true, n - int(rows.size()));
    }
    // Reversing puts the rows back into list order, so the page's first row is the earliest.
    std::reverse(rows.begin(), rows.end());
    return rows;
}

void MachineListModel::keep(Page page) const
{
    // Empty reads are not kept, so row() falls through to nullptr when nothing lies at the
    // position.
    if (page.rows.isEmpty())
        return;
    // New pages go to the front; the tail is the least recently used and is dropped first.
    m_pages.prepend(std::move(page));
    while (m_pages.size() > kPagesKept)
        m_pages.removeLast();
}

// Reads the page that holds row `r`: on from a page that ends just before it, back from a page
// that begins just after it, or else from the machine at a position counted through the index.
void MachineListModel::readAround(int r) const
{
    for (const Page &p : std::as_const(m_pages)) {
        // Forward case: r falls in the 128 rows just after this page. The next rows are read after
        // its last key and placed at p.end().
        if (p.end() <= r && r < p.end() + kPageRows) {
            const Key last = keyOf(p.rows.last());
            keep(Page{p.end(), readFrom(&last, false, kPageRows)});
            return;
        }
        if (r < p.first && p.first - r <= kPageRows) {
            // Backward case: n stays within the rows before p.first, so the page cannot start
            // below 0. For example, p.first = 100 and r = 50 read 100 rows into a page at 0. The
            // page start is taken from the number of rows actually read.
            const int n = std::min(kPageRows, p.first);
            QList<QVariantList> rows = readBefore(keyOf(p.rows.first()), n);
            keep(Page{p.first - int(rows.size()), std::move(rows)});
            return;
        }
    }
    // With no neighbouring page, one OFFSET query finds the key at `first` and a page is centred
    // on r. Example: r = 1000 gives first = 936, covering rows 936 to 1063.
    const int first = std::max(0, r - kPageRows / 2);
    const QList<QVariantList> at = sql::readRows(
        m_db, QStringLiteral("SELECT EQUIPMENTNO, EQUIPMENTID FROM basedata ORDER BY EQUIPMENTNO, EQUIPMENTID LIMIT 1 OFFSET ?"),
        {first});
    // No machine at that position, as when rows were deleted since counting: nothing is kept.
    if (at.isEmpty())
        return;
    const Key key{at.first().at(0), at.first().at(1).toLongLong()};
    keep(Page{first, readFrom(&key, true, kPageRows)});
}

const QVariantList *MachineListModel::row(int r) const
{
    if (r < 0 || r >= m_count)
        return nullptr;
    // Pass 0 looks among the held pages and reads around r on a miss; pass 1 looks again.
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; i < m_pages.size(); ++i) {
            const Page &p = m_pages.at(i);
            if (r >= p.first && r < p.end()) {
                // Moving the hit to the front keeps m_pages in use order for keep().
                if (i > 0)
                    m_pages.move(i, 0);
                // The pointer points into m_pages. idAt and data read it at once, before any other
                // call can change the pages.
                return &m_pages.first().rows.at(r - m_pages.first().first);
            }
        }
        if (pass == 0)
            readAround(r);
    }
    return nullptr; // the ledger changed since it was counted
}

qint64 MachineListModel::idAt(int r) const
{
    const QVariantList *values = row(r);
    return values ? values->at(kIdColumn).toLongLong() : 0;
}

int MachineListModel::rowOfId(qint64 id, DbError *err)
{
    DbError e;
    const QList<QVariantList> found =
        sql::readRows(m_db, QStringLiteral("SELECT EQUIPMENTNO FROM basedata WHERE EQUIPMENTID = ?"), {id}, &e);
    int position = -1;
    if (!e && !found.isEmpty()) {
        const QVariant number = found.first().at(0);
        // The position is the count of machines ordered before this one. For a numberless machine
        // that is the numberless ones with smaller keys. Otherwise it is all numberless ones plus
        // those with smaller numbers: 3 numberless and 10 lower numbers give row 13.
        position = number.isNull()
            ? sql::scalar(m_db, QStringLiteral("SELECT COUNT(*) FROM basedata WHERE EQUIPMENTNO IS NULL AND EQUIPMENTID < ?"),
                          {id}, &e)
                  .toInt()
            : sql::scalar(m_db,
                          QStringLiteral("SELECT (SELECT COUNT(*) FROM basedata WHERE EQUIPMENTNO IS NULL) "
                                         "+ (SELECT COUNT(*) FROM basedata WHERE EQUIPMENTNO < ?)"),
                          {number}, &e)
                  .toInt();
        if (!e) {
            const Key key{number, id};
            // The page read from this machine is kept at its position, so the view's next data()
            // calls for that row need no query.
            keep(Page{position, readFrom(&key, true, kPageRows)});
        }
    }
    if (err)
        *err = e;
    // A position at or past m_count means the machine came after the last requery, and the view
    // has no such row.
    return e || position >= m_count ? -1 : position;
}

bool MachineListModel::isHiddenColumn(int column)
{
    // Columns out of range also count as hidden.
    return column < 0 || column >= kColumnCount || kColumns[column].caption[0] == '\0';
}

int MachineListModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : m_count; }

int MachineListModel::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : kColumnCount; }

QVariant MachineListModel::data(const QModelIndex &index, int role) const
{
    // EditRole gives the raw value; only DisplayRole values are formatted.
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    const QVariantList *values = row(index.row());
    if (!values || index.column() >= values->size())
        return {};
    const QVariant v = values->at(index.column());
    if (role != Qt::DisplayRole || v.isNull())
        return v;
    if (kColumns[index.column()].money) {
        // The C locale with its options cleared keeps group separators, so a money value shows as,
        // for example, 1,234,567.50.
        QLocale grouped = QLocale::c();
        grouped.setNumberOptions({});
        return grouped.toString(v.toDouble(), 'f', 2);
    }
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int)
        return plainNumberText(v);
    return v;
}

QVariant MachineListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Horizontal)
        return section >= 0 && section < kColumnCount ? QVariant(QString::fromUtf8(kColumns[section].caption)) : QVariant();
    // The vertical header numbers rows from 1.
    return section + 1;
}

} // namespace qorva::ledger

#include "summaries/ReturnRowsModel.h"

#include "core/Database.h"
#include "core/Numbers.h"
#include "core/RowEdit.h"
#include "core/Transaction.h"
#include "depreciation/SlotModel.h"
#include "gui/EditConflicts.h"
#include "gui/KeyFilter.h"
#include "summaries/AnnualReports.h"

#include <QLineEdit>

namespace qorva::ledger {


ReturnRowsModel::ReturnRowsModel(const QSqlDatabase &db, const AnnualReturn &r, QWidget *window)
    : QAbstractTableModel(window), m_db(db), m_return(r), m_window(window)
{
}

DbError ReturnRowsModel::load(const QString &year)
{
    DbError e;
    const QString cols = m_return.columns.join(QStringLiteral(", "));
    QList<QVariantList> rows =
        year.isNull()
            ? sql::readRows(m_db, QStringLiteral("SELECT rowid, %1 FROM %2 ORDER BY %3, rowid").arg(cols, m_return.moban, m_return.codeColumn),
                            {}, &e)
            : sql::readRows(m_db,
                            QStringLiteral("SELECT rowid, %1 FROM %2 WHERE niandu = ? ORDER BY %3, rowid")
                                .arg(cols, m_return.table, m_return.codeColumn),
                            {year}, &e);
    beginResetModel();
    m_year = year;
    m_rows = std::move(rows);
    endResetModel();
    return e;
}

QVariant ReturnRowsModel::value(int row, const QString &column) const
{
    const int c = int(m_return.columns.indexOf(column));
    return c < 0 ? QVariant() : m_rows.at(row).at(c + 1);
}

int ReturnRowsModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(m_rows.size()); }
int ReturnRowsModel::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(m_return.columns.size()); }

QVariant ReturnRowsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole && role != Qt::TextAlignmentRole))
        return {};
    const bool figure = m_return.numberColumns.contains(m_return.columns.at(index.column()));
    if (role == Qt::TextAlignmentRole)
        return figure ? QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter) : QVariant();
    const QVariant v = m_rows.at(index.row()).at(index.column() + 1);
    if (figure && !v.isNull())
        return QString::number(v.toDouble(), 'g', 15);
    return v;
}

Qt::ItemFlags ReturnRowsModel::flags(const QModelIndex &index) const
{
    return QAbstractTableModel::flags(index) | Qt::ItemIsEditable;
}

bool ReturnRowsModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || role != Qt::EditRole)
        return false;
    // A cell left as it showed keeps the value as stored (not as the grid rounds or trims it).
    if (value.toString() == data(index, Qt::EditRole).toString())
        return true;
    const QString column = m_return.columns.at(index.column());
    const QString text = value.toString().trimmed();
    QVariant stored = text;
    if (m_return.numberColumns.contains(column)) {
        if (text.isEmpty()) {
            stored = QVariant();
        } else {
            const std::optional<double> n = num::parseNumber(text, 0, 1e12);
            if (!n) {
                Q_EMIT refused(kNotANumber);
                return false;
            }
            stored = *n;
        }
    }
    const QString table = isTemplate() ? m_return.moban : m_return.table;
    // The row as the grid read it: the cell is written only when it differs, and not over a
    // value another window or program wrote meanwhile unless the user says so. (A copy: the
    // rows may be read again while the user is asked.)
    const QVariantList row = m_rows.at(index.row());
    RowSnapshot read;
    for (int c = 0; c < m_return.columns.size(); ++c)
        read.set(m_return.columns.at(c), row.at(c + 1));
    if (!isTemplate())
        read.set(QStringLiteral("niandu"), m_year);
    const QString rowName = this->value(index.row(), m_return.codeColumn).toString();
    const gui::SettledSave saved = gui::saveSettling(m_window, read, [&](QList<FieldConflict> *conflicts) {
        // The table and the column come from the return's fixed lists. The rowid names the row
        // read only while it holds the code (and the year) read: rowids are given again.
        RowEdit edit(table, QStringLiteral("rowid = ?"), {row.at(0)}, read);
        edit.asRead(m_return.codeColumn);
        if (!isTemplate())
            edit.asRead(QStringLiteral("niandu"));
        edit.field(column, m_return.captions.value(index.column()), stored);
        const DbError e = inTransaction(m_db, [&]() -> DbError {
            const RowEdit::Result r = edit.apply(m_db);
            *conflicts = r.conflicts;
            return r.error;
        });
        for (FieldConflict &c : *conflicts)
            c.caption = rowName + QLatin1Char(' ') + c.caption;
        return e;
    });
    if (saved.error)
        Q_EMIT refused(saved.error.isRowGone() ? saved.error.text : QString::number(saved.error.code));
    if (saved.error.isRowGone()) {
        // The grid shows what the file holds, once the edit has ended.
        QMetaObject::invokeMethod(this, [this] { load(m_year); }, Qt::QueuedConnection);
        return false;
    }
    if (!saved.saved() || index.row() >= m_rows.size() || m_rows.at(index.row()).at(0) != row.at(0))
        return false;
    m_rows[index.row()][index.column() + 1] = read.givesUp(column, stored) ? read.value(column) : stored;
    Q_EMIT dataChanged(index, index);
    return true;
}

QVariant ReturnRowsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return m_return.captions.value(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

QWidget *FigureDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QWidget *w = QStyledItemDelegate::createEditor(parent, option, index);
    if (auto *edit = qobject_cast<QLineEdit *>(w)) {
        DigitRule figures; // digits and the point, pasted text too; Enter ends the edit
        figures.point = true;
        figures.notDigit.clear();
        figures.tooLong.clear();
        figures.judgesEnter = false;
        DigitFilter::attach(edit, figures);
    }
    return w;
}

} // namespace qorva::ledger

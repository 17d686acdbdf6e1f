#pragma once
#include "core/DbError.h"

#include <QAbstractTableModel>
#include <QSqlDatabase>
#include <QStyledItemDelegate>

namespace qorva::ledger {

struct AnnualReturn;

// The rows of one year's return, or of its template, edited in place: a changed cell is written
// to its row at once. Figures go through the one number parser (0 or more; empty is Null). A cell
// that another window or program changed since the grid read it is not overwritten silently: the
// user is asked in `window` (also the model's parent) whether to keep the value typed.
class ReturnRowsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    ReturnRowsModel(const QSqlDatabase &db, const AnnualReturn &r, QWidget *window);

    // The rows of `year` in code order, or the template's when `year` is null.
    DbError load(const QString &year);
    bool isTemplate() const { return m_year.isNull(); }
    QVariant value(int row, const QString &column) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

Q_SIGNALS:
    void refused(const QString &message);

private:
    QSqlDatabase m_db;
    const AnnualReturn &m_return;
    QWidget *m_window;
    QString m_year;
    QList<QVariantList> m_rows; // rowid, then the return's columns
};

// The editor of the figure columns: digits, the point and backspace only, pasted text too.
class FigureDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};

} // namespace qorva::ledger

#pragma once
#include "plans/gui/PlanGrid.h" // makeRowsGrid

#include <QAbstractTableModel>
#include <QHash>
#include <QList>
#include <QStringList>
#include <QVariant>

class QTableView;
class QWidget;

namespace tarvel {

// The read-only grids of the lubrication windows: rows read whole, under fixed captions; a
// column with a report field format ("0.00", "\"￥\"#,##0.00") shows its values so, right-aligned.
class FormattedRowsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit FormattedRowsModel(const QStringList &captions, QObject *parent = nullptr);

    void setFormat(int column, const QString &format);
    void setRows(QList<QVariantList> rows);
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QStringList m_captions;
    QHash<int, QString> m_formats;
    QList<QVariantList> m_rows;
};

} // namespace tarvel

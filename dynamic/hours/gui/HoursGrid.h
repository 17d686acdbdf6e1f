#pragma once
#include "core/KeyedRows.h"
#include "hours/core/HoursRows.h"

#include <QAbstractTableModel>
#include <QStringView>

#include <span>

class QGroupBox;
class QLabel;
class QTableView;
class QWidget;

namespace tarvel {

// A column of the month window's grids: its caption, the value it shows and its width in pixels.
enum class HoursField { Sybm, Sbbh, Sbmc, Sbxh, Jhts, Zdts, Sdts, Gztj, Sgtj, Sgcs, Bz };
struct HoursColumn {
    QStringView caption;
    HoursField field;
    int width;
};

// The rows of a running-hours month as a grid shows them (Adodc_sb, Adodc_bm), figures as plain
// numbers: the department rows read completely, the machine rows (the whole plant) read by key a
// page at a time. For viewing; the edit windows write through the month's core.
class HoursRowsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    HoursRowsModel(std::span<const HoursColumn> columns, QObject *parent = nullptr);

    void setRows(HoursRows rows);
    void setKeys(QList<qint64> keys, qorva::KeyedRows<HoursRow>::ReadRows read);
    const qorva::KeyedRows<HoursRow> &rows() const { return m_rows; }
    // Row `row`; nullopt for none.
    std::optional<HoursRow> rowAt(int row) const;
    void replaceRow(int row, const HoursRow &value);
    // The row of a machine row's key, or of a department; -1 for none.
    int rowOfKey(qint32 mainId) const { return m_rows.rowOf(mainId); }
    int rowOfDepartment(const QString &sybm) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    std::span<const HoursColumn> m_columns;
    qorva::KeyedRows<HoursRow> m_rows;
};

// A grid over `model`, named `name`: whole rows chosen one at a time, nothing edited in place,
// the columns at their widths.
QTableView *makeHoursGrid(QWidget *parent, const char *name, HoursRowsModel *model, std::span<const HoursColumn> columns);

// A figure as the grids and labels show it: "200", "5.5".
QString figureText(double value);
// The text of a row's field; whether a field is a figure; a figure's value in `f`.
QString fieldText(const HoursRow &r, HoursField field);
constexpr bool isFigure(HoursField field) { return field >= HoursField::Jhts && field <= HoursField::Sgcs; }
double &figureOf(HoursFigures &f, HoursField field);

// The frame "计算指标" with the six indicators of the current row: the rates as percentages and
// the frequencies as numbers, two decimals each. Labels named Label_<column><suffix>.
class IndicatorFrame {
public:
    IndicatorFrame(QWidget *parent, const QString &suffix);
    QGroupBox *frame() const { return m_frame; }
    void show(const HoursIndicators &i);
    void clear();

private:
    QGroupBox *m_frame = nullptr;
    QLabel *m_values[6] = {};
};

} // namespace tarvel

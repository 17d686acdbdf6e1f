/*
 * Models a grid of running-hours rows over KeyedRows<HoursRow>, keyed by mainId. Rows come either
 * all at once through setRows or as keys with a read callback through setKeys. Each column maps to
 * a HoursField. fieldText and figureOf turn a field into text, serving both the grids here and the
 * edit dialogs. makeHoursGrid binds a QTableView to the model with the column widths.
 * IndicatorFrame lays out six indicator labels and formats their values.
 */
#include "hours/gui/HoursGrid.h"

#include "plans/gui/PlanGrid.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QTableView>

namespace tarvel {

HoursRowsModel::HoursRowsModel(std::span<const HoursColumn> columns, QObject *parent)
    : QAbstractTableModel(parent), m_columns(columns), m_rows([](const HoursRow &r) { return qint64(r.mainId); })
{
}

void HoursRowsModel::setRows(HoursRows rows)
{
    // The reset tells attached views to drop every old index before the row set is swapped.
    beginResetModel();
    m_rows.setRows(std::move(rows));
    endResetModel();
}

void HoursRowsModel::setKeys(QList<qint64> keys, qorva::KeyedRows<HoursRow>::ReadRows read)
{
    beginResetModel();
    m_rows.setKeys(std::move(keys), std::move(read));
    endResetModel();
}

std::optional<HoursRow> HoursRowsModel::rowAt(int row) const
{
    // A null row from KeyedRows becomes nullopt; a found row is returned as a copy.
    const HoursRow *r = m_rows.row(row);
    return r ? std::optional<HoursRow>(*r) : std::nullopt;
}

void HoursRowsModel::replaceRow(int row, const HoursRow &value)
{
    // An index outside the rows is ignored and emits nothing.
    if (row < 0 || row >= m_rows.size())
        return;
    m_rows.replace(row, value);
    // The change covers every column of the one row.
    Q_EMIT dataChanged(index(row, 0), index(row, columnCount() - 1));
}

int HoursRowsModel::rowOfDepartment(const QString &sybm) const
{
    // Linear scan; the first case-insensitive department match wins.
    for (int i = 0; i < m_rows.size(); ++i) {
        const HoursRow *r = m_rows.row(i);
        if (r && r->sybm.compare(sybm, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

int HoursRowsModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : m_rows.size(); }

int HoursRowsModel::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(m_columns.size()); }

// Uses 15 significant digits in 'g' form, so 200.0 gives "200", 5.5 gives "5.5" and 0.1+0.2 gives
// "0.3".
QString figureText(double value) { return QString::number(value, 'g', 15); }

double &figureOf(HoursFigures &f, HoursField field)
{
    // Sgcs and any unlisted field fall through to f.sgcs. fieldText reaches this only for figures,
    // because its switch already returns every text field.
    switch (field) {
    case HoursField::Jhts: return f.jhts;
    case HoursField::Zdts: return f.zdts;
    case HoursField::Sdts: return f.sdts;
    case HoursField::Gztj: return f.gztj;
    case HoursField::Sgtj: return f.sgtj;
    default: break;
    }
    return f.sgcs;
}

QString fieldText(const HoursRow &r, HoursField field)
{
    switch (field) {
    case HoursField::Sybm: return r.sybm;
    case HoursField::Sbbh: return r.sbbh;
    case HoursField::Sbmc: return r.sbmc;
    case HoursField::Sbxh: return r.sbxh;
    case HoursField::Bz: return r.bz;
    default: break;
    }
    // Copied because figureOf needs a non-const reference.
    HoursFigures f = r.figures;
    return figureText(figureOf(f, field));
}

QVariant HoursRowsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const HoursField field = m_columns[index.column()].field;
    if (role == Qt::TextAlignmentRole)
        return isFigure(field) ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant();
    if (role != Qt::DisplayRole)
        return {};
    const HoursRow *r = m_rows.row(index.row());
    return r ? fieldText(*r, field) : QString();
}

QVariant HoursRowsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return section + 1;
    return section < int(m_columns.size()) ? m_columns[section].caption.toString() : QString();
}

QTableView *makeHoursGrid(QWidget *parent, const char *name, HoursRowsModel *model, std::span<const HoursColumn> columns)
{
    auto *grid = new QTableView(parent);
    grid->setObjectName(QString::fromLatin1(name));
    grid->setModel(model);
    setUpRowGrid(grid);
    // Widths are applied by column index, so `columns` is expected to be the same span the model
    // was built with.
    for (int c = 0; c < int(columns.size()); ++c)
        grid->setColumnWidth(c, columns[c].width);
    return grid;
}

namespace {

struct IndicatorSpec {
    const char *column;
    const char *caption;
    bool rate; // shown as a percentage
};
constexpr IndicatorSpec kIndicators[] = {
    {"sbklyl", "设备可利用率：", true}, {"sblyl", "设备利用率：", true}, {"sbyxlyl", "设备有效利用率：", true},
    {"sgpl", "事故频率：", false},      {"gzpl", "故障频率：", false},   {"gztjl", "故障停机率：", true},
};

} // namespace

IndicatorFrame::IndicatorFrame(QWidget *parent, const QString &suffix)
{
    m_frame = new QGroupBox(QStringLiteral("计算指标"), parent);
    m_frame->setObjectName(QStringLiteral("Frame_zb") + suffix);
    auto *g = new QGridLayout(m_frame);
    // Six is the number of entries in kIndicators.
    for (int i = 0; i < 6; ++i) {
        auto *caption = new QLabel(QString::fromUtf8(kIndicators[i].caption), m_frame);
        m_values[i] = new QLabel(m_frame);
        m_values[i]->setObjectName(QStringLiteral("Label_") + QLatin1String(kIndicators[i].column) + suffix);
        m_values[i]->setMinimumWidth(70);
        m_values[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // i % 3 gives the grid row and i / 3 picks a column pair: i = 4 lands in row 1, caption in
        // column 2, value in column 3.
        g->addWidget(caption, i % 3, (i / 3) * 2, Qt::AlignRight);
        g->addWidget(m_values[i], i % 3, (i / 3) * 2 + 1);
    }
}

void IndicatorFrame::show(const HoursIndicators &i)
{
    // Kept in kIndicators order so each value meets its own rate flag.
    const double values[6] = {i.sbklyl, i.sblyl, i.sbyxlyl, i.sgpl, i.gzpl, i.gztjl};
    for (int n = 0; n < 6; ++n) {
        // A rate of 0.9234 shows as "92.34%"; a frequency of 1.5 shows as "1.50".
        m_values[n]->setText(kIndicators[n].rate ? QString::number(values[n] * 100, 'f', 2) + QLatin1Char('%')
                                                 : QString::number(values[n], 'f', 2));
    }
}

void IndicatorFrame::clear()
{
    for (QLabel *l : m_values)
        l->clear();
}

} // namespace tarvel

#pragma once
#include <QList>
#include <QStringList>
#include <QStyledItemDelegate>

class QTableView;

namespace quillet {

// One column of a read-only grid: its caption, the field it shows, the field's display format
// (see report::formatValue; empty shows the value as stored) and its designed width in twips.
struct GridColumn {
    const char *caption;
    const char *field;
    const char *format;
    int twips;
};

// A read-only grid: whole rows selected, no editing, rows of one height, so a list of the whole
// plant scrolls without measuring its rows.
void setupGrid(QTableView *grid, const QString &name);

// Shows the fields of `columns` in their order with their captions and formats, hides every
// other field of the model (`fields` are the model's field names, in its column order), and
// makes each column as wide as its design asks, and at least as wide as its caption and the
// values in view. Numbers stand right.
void showColumns(QTableView *grid, const QStringList &fields, const QList<GridColumn> &columns);

// Shows each field of a grid in the display format of its column.
class FormatDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void setFormats(QList<QString> byColumn) { m_formats = std::move(byColumn); }

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;

private:
    QList<QString> m_formats; // by model column
};

} // namespace quillet

/*
 * Lays out one disabled box per field that has a single-record caption, four caption and box pairs
 * to a row, then REMARK as a two-line text box with the button "设备修改" on the row after. m_boxes
 * records which field each box shows. showRow walks that list and fills the boxes from a model
 * row, and box finds a box by its object name.
 */
#include "search/RecordView.h"

#include "search/FindResultModel.h"
#include "shared/Controls.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace qorva::ledger {

namespace {
constexpr int kPairsPerRow = 4;
}

RecordView::RecordView(QWidget *parent) : QWidget(parent)
{
    auto *grid = new QGridLayout(this);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(2);
    const QList<ResultField> &fields = resultFields();
    const int remark = resultFieldIndex(QStringLiteral("REMARK"));
    int slot = 0;
    for (int i = 0; i < fields.size(); ++i) {
        const ResultField &f = fields.at(i);
        // REMARK is left out of the grid of pairs because it gets the multi-line box below.
        if (f.record[0] == '\0' || i == remark)
            continue;
        auto *line = new QLineEdit(this);
        line->setObjectName(QStringLiteral("txt") + QLatin1String(f.name));
        line->setEnabled(false);
        if (f.format != FieldFormat::Text)
            line->setAlignment(Qt::AlignRight);
        // Slot s goes to row s / 4, with its caption in column (s % 4) × 2 and its box in the
        // column after. For example, slot 5 lands in row 1, caption column 2, box column 3.
        grid->addWidget(new QLabel(QString::fromUtf8(f.record), this), slot / kPairsPerRow, (slot % kPairsPerRow) * 2);
        grid->addWidget(line, slot / kPairsPerRow, (slot % kPairsPerRow) * 2 + 1);
        m_boxes << Box{i, line, nullptr};
        ++slot;
    }
    // This rounds up so the memo starts on a fresh row. For example, 30 slots fill rows 0 to 7
    // (the last half full), and the memo goes to row 8.
    const int memoRow = (slot + kPairsPerRow - 1) / kPairsPerRow;
    auto *memo = new QPlainTextEdit(this);
    memo->setObjectName(QStringLiteral("txtREMARK"));
    memo->setEnabled(false);
    memo->setFixedHeight(memo->fontMetrics().height() * 2 + 10);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_boxes << Box{remark, nullptr, memo};
    grid->addWidget(new QLabel(QString::fromUtf8(fields.at(remark).record), this), memoRow, 0);
    // The memo spans columns 1 to 5, which leaves column 6 empty and column 7 for the button.
    grid->addWidget(memo, memoRow, 1, 1, kPairsPerRow * 2 - 3);
    cmdModify = makeButton(this, QStringLiteral("cmdModify"), QStringLiteral("设备修改"));
    grid->addWidget(cmdModify, memoRow, kPairsPerRow * 2 - 1);
    // Only the box columns 1, 3, 5 and 7 stretch, so the captions keep their width.
    for (int c = 1; c < kPairsPerRow * 2; c += 2)
        grid->setColumnStretch(c, 1);
}

void RecordView::showRow(const FindResultModel *model, int row)
{
    // Without a model, or with a row out of range, every box is emptied.
    const bool has = model && row >= 0 && row < model->rowCount();
    for (const Box &b : std::as_const(m_boxes)) {
        const ResultField &f = resultFields().at(b.field);
        const QString text = has ? formattedValue(model->value(row, b.field), f.format) : QString();
        if (b.line) {
            b.line->setText(text);
            // This moves the cursor back to the start, so a long value shows from its beginning.
            b.line->setCursorPosition(0);
        } else {
            b.memo->setPlainText(text);
        }
    }
}

QWidget *RecordView::box(const QString &name) const
{
    // The name is matched as "txt" plus the field's name, so it must have the field name's letter
    // case.
    return findChild<QWidget *>(QStringLiteral("txt") + name);
}

} // namespace qorva::ledger

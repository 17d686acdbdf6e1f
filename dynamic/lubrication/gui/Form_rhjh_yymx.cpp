/*
 * Shows the per-machine rows behind one lubricant line of an oil-use view. The constructor reads
 * the caller tag once, sets the caption from it, and builds a four-pair heading and a five-column
 * grid. It then finds the opening OilUseForm under that same tag and takes its current line. If
 * the tag is unknown, no opener is found, or the opener has no current line, the window stays
 * empty. Otherwise the labels get the lubricant's number, name, grade and unit, and the grid gets
 * one row per record read for the lubricant's key.
 */
#include "lubrication/gui/Form_rhjh_yymx.h"

#include "lubrication/gui/OilUseForm.h"
#include "lubrication/gui/RowsGrid.h"
#include "openers/OpenerLookup.h"
#include "plans/gui/WindowParts.h"
#include "shell/Submain.h"

#include "gui/MessageBox.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace qorva;

namespace tarvel {

namespace {

QString captionOf(const QString &tag)
{
    // An empty result marks an unknown tag, which the constructor uses to skip the opener lookup
    // and leave the window blank.
    if (tag == QLatin1String("form_rhjh_yy"))
        return QStringLiteral("计划用油明细");
    if (tag == QLatin1String("form_rhjh_yysj"))
        return QStringLiteral("实际用油明细");
    if (tag == QLatin1String("form_rhjh_yyyc"))
        return QStringLiteral("预测计划用油明细");
    return {};
}

} // namespace

Form_rhjh_yymx::Form_rhjh_yymx(QWidget *owner) : QDialog(owner, kWindowFlags)
{
    setObjectName(QStringLiteral("Form_rhjh_yymx"));
    const QString tag = caller_tag();
    setWindowTitle(captionOf(tag));

    auto *heading = new QGridLayout;
    // Each heading pair takes two columns of row 0: a caption, then a named value label. The
    // lambda returns the label so it can be filled once the opener's line is known.
    const auto captioned = [this, heading](int column, const QString &caption, const char *name) {
        heading->addWidget(new QLabel(caption, this), 0, column * 2);
        QLabel *label = namedLabel(this, name);
        label->setMinimumWidth(90);
        heading->addWidget(label, 0, column * 2 + 1);
        return label;
    };
    QLabel *no = captioned(0, QStringLiteral("编号："), "Label_bh");
    QLabel *name = captioned(1, QStringLiteral("名称："), "Label_mc");
    QLabel *grade = captioned(2, QStringLiteral("牌号："), "Label_ph");
    QLabel *unit = captioned(3, QStringLiteral("计量："), "Label_dw");
    m_model = new FormattedRowsModel({QStringLiteral("设备编号"), QStringLiteral("设备名称"), QStringLiteral("型号"),
                                      QStringLiteral("规格"), QStringLiteral("润滑油用量")},
                                     this);
    // Only the quantity column gets a format, which also makes the model right-align it.
    m_model->setFormat(4, QStringLiteral("0.00"));
    DataGrid1 = makeRowsGrid(this, m_model);
    DataGrid1->setColumnWidth(1, 180);
    QPushButton *close = namedButton(this, "Command1", "关  闭");
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(heading);
    layout->addWidget(DataGrid1, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(close);
    layout->addLayout(buttons);
    resize(640, 440);

    auto *view = captionOf(tag).isEmpty() ? nullptr : findOpenerAs<OilUseForm>(owner, tag);
    const OilUseLine *line = view ? view->currentLine() : nullptr;
    if (!line)
        return;
    no->setText(line->clbh);
    name->setText(line->clmc);
    grade->setText(line->clph);
    unit->setText(line->dw);
    // The warning is shown before setRows, so the grid is filled with whatever the read returned,
    // whether or not an error was reported.
    DbError err;
    QList<QVariantList> rows;
    for (const OilUseRow &r : readOilUseRows(shared_connection(), line->clnm, &err))
        rows << QVariantList{r.sbbh, r.sbmc, r.sbxh, r.sbgg, r.quantity};
    if (err)
        msg::warning(this, err.text);
    m_model->setRows(rows);
}

} // namespace tarvel

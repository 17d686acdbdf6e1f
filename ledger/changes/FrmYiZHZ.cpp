/*
 * Summarises machine moves: a grid of the moves read by the move-summary statement, the number of
 * machines moved, and a banded print of the same rows. load fills the two date pickers from the
 * default move period but leaves m_period empty, so the rows and the count are first read with no
 * period. 汇总 turns the pickers into m_period and reads both again. The grid, print and printReport
 * all take their rows from moveSummaryStatement(m_period), and printLabels fills the labels that
 * relocationReport names.
 */
#include "changes/FrmYiZHZ.h"

#include "core/Database.h"
#include "gui/BusyCursor.h"
#include "gui/MessageBox.h"
#include "shared/BandedPrint.h"
#include "shared/Controls.h"
#include "shared/RowsModel.h"
#include "shared/Session.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableView>

namespace qorva::ledger {

using namespace qorva::report;

namespace {

// Dates go to the statement, the period text and the print as zero-padded ten-character text, the
// same form the pickers display.
QString iso(const QDate &d) { return d.toString(QStringLiteral("yyyy-MM-dd")); }

QDateEdit *picker(QWidget *parent, const QString &name)
{
    auto *p = new QDateEdit(parent);
    p->setObjectName(name);
    p->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    p->setCalendarPopup(true);
    return p;
}

} // namespace

// The nine column widths add up to 19000, the report's width. Labels given a name (LabNiandu,
// Labeldate, Labcount) are the ones printLabels supplies text for; labels with no name carry a
// fixed caption.
Report relocationReport()
{
    Report r = bandedReport(QStringLiteral("设备移装变动表"), QStringLiteral("decyizhuang"), 19000,
                            Margins{567, 720, 567, 720});
    r.pageHeader.labels << bandLabel(QStringLiteral("LabNiandu"), {}, 6500, 520, 6000, Align::Center)
                        << bandLabel({}, QStringLiteral("制表日期："), 13500, 520, 1000)
                        << bandLabel(QStringLiteral("Labeldate"), {}, 14500, 520, 1500);
    r.columns << bandColumn(QStringLiteral("EQUIPMENTNO"), QStringLiteral("设 备\n编 号"), 1400)
              << bandColumn(QStringLiteral("EQUIPMENTNAME"), QStringLiteral("设    备\n名    称"), 2200)
              << bandColumn(QStringLiteral("MODEL"), QStringLiteral("型    号"), 1800)
              << bandColumn(QStringLiteral("PATTERN"), QStringLiteral("规    格"), 1800)
              << bandColumn(QStringLiteral("yz_date"), QStringLiteral("移装日期"), 1500)
              << bandColumn(QStringLiteral("yz_zrr"), QStringLiteral("责任人"), 1300)
              << bandColumn(QStringLiteral("yz_depart1"), QStringLiteral("移装前部门"), 2400)
              << bandColumn(QStringLiteral("yz_depart2"), QStringLiteral("移装后部门"), 2400)
              << bandColumn(QStringLiteral("yz_memo"), QStringLiteral("移  装  原  因"), 4200);
    r.reportFooter.labels << bandLabel({}, QStringLiteral("移装设备合计："), 300, 150, 1500)
                          << bandLabel(QStringLiteral("Labcount"), {}, 1800, 150, 900, Align::Right)
                          << bandLabel({}, QStringLiteral("台"), 2750, 150, 400);
    return r;
}

// The nine headers match, in order, the nine columns that showRows copies from each statement row.
FrmYiZHZ::FrmYiZHZ(Session &session, QWidget *owner)
    : LedgerDialog(owner), m_session(session),
      m_model(new RowsModel({QStringLiteral("设备编号"), QStringLiteral("设备名称"), QStringLiteral("型号"),
                             QStringLiteral("规格"), QStringLiteral("移装日期"), QStringLiteral("责任人"),
                             QStringLiteral("移装前部门"), QStringLiteral("移装后部门"), QStringLiteral("移装原因")},
                            this))
{
    setObjectName(QStringLiteral("FrmYiZHZ"));
    setWindowTitle(QStringLiteral("设备移装情况汇总"));
    setPlacement(Place::OnMainWindow, 900);

    m_start = picker(this, QStringLiteral("DTPicker1"));
    m_end = picker(this, QStringLiteral("DTPicker2"));
    DBGrid1 = makeGrid(this, QStringLiteral("DBGrid1"), m_model);
    DBGrid1->setMinimumSize(980, 360);
    m_countLabel = new QLabel(this);
    m_countLabel->setObjectName(QStringLiteral("Labcount"));
    QPushButton *sum = makeButton(this, QStringLiteral("cmdHuizong"), QStringLiteral("汇总"));
    QPushButton *print = makeButton(this, QStringLiteral("cmdPrint"), QStringLiteral("打印"));
    QPushButton *close = makeButton(this, QStringLiteral("cmdClose"), QStringLiteral("关闭"));

    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("时间段："), this));
    top->addWidget(m_start);
    top->addWidget(new QLabel(QStringLiteral("至"), this));
    top->addWidget(m_end);
    top->addStretch();
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(QStringLiteral("合计："), this));
    bottom->addWidget(m_countLabel);
    bottom->addWidget(new QLabel(QStringLiteral("台"), this));
    bottom->addStretch();
    for (QPushButton *b : {sum, print, close})
        bottom->addWidget(b);
    auto *lay = new QVBoxLayout(this);
    lay->addLayout(top);
    lay->addWidget(DBGrid1, 1);
    lay->addLayout(bottom);

    connect(sum, &QPushButton::clicked, this, &FrmYiZHZ::summarise);
    connect(print, &QPushButton::clicked, this, &FrmYiZHZ::print);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
}

bool FrmYiZHZ::load()
{
    BusyCursor busy;
    DbError e;
    // The pickers are set even when reading the default period fails and fills e.
    const auto [first, last] = defaultMovePeriod(m_session.equipment(), m_session.work_date, &e);
    m_start->setDate(first);
    m_end->setDate(last);
    m_periodText = iso(first) + QStringLiteral(" 至 ") + iso(last);
    // The count is read with no period, matching m_period, which load leaves empty.
    if (!e)
        m_count = movedMachineCount(m_session.equipment(), std::nullopt, &e);
    // showRows reports its own read error, and e (from the period or the count) is shown after it,
    // so two warnings can follow each other.
    showRows();
    if (e)
        msg::warning(this, e.text);
    return true;
}

void FrmYiZHZ::showRows()
{
    const SqlStatement s = moveSummaryStatement(m_period);
    DbError e;
    QList<QVariantList> rows;
    QSqlQuery q = sql::run(m_session.equipment(), s.sql, s.binds, &e);
    while (q.next()) {
        QVariantList row;
        // Only the first nine columns are copied, one per model header, in statement order.
        for (int c = 0; c < 9; ++c)
            row << q.value(c);
        rows << row;
    }
    m_model->setRows(rows);
    // The label shows the count from the last load or 汇总, not the number of grid rows.
    m_countLabel->setText(QString::number(m_count));
    if (e)
        msg::warning(this, e.text);
}

void FrmYiZHZ::summarise()
{
    BusyCursor busy;
    // From here on the grid, the count and the print all use this period.
    m_period = MovePeriod{iso(m_start->date()), iso(m_end->date())};
    m_periodText = m_period->start + QStringLiteral(" 至 ") + m_period->end;
    DbError e;
    m_count = movedMachineCount(m_session.equipment(), m_period, &e);
    showRows();
    if (e)
        msg::warning(this, e.text);
}

QHash<QString, QString> FrmYiZHZ::printLabels() const
{
    // The keys match the named labels of relocationReport; Labeldate gets the session's work date
    // text as it stands.
    return {{QStringLiteral("LabNiandu"), m_periodText},
            {QStringLiteral("Labeldate"), m_session.work_date},
            {QStringLiteral("Labcount"), QString::number(m_count)}};
}

Report FrmYiZHZ::printReport(DbError *err) const
{
    Report r = relocationReport();
    // Uses the same layout, statement and labels as print, so the returned report matches what
    // print shows. The error is copied out only when err is given.
    const DbError e = fillBandedReport(m_session.equipment(), r, moveSummaryStatement(m_period), printLabels());
    if (err)
        *err = e;
    return r;
}

void FrmYiZHZ::print()
{
    Report r = relocationReport();
    // A fresh layout is built for each print, so nothing from an earlier print carries over.
    showBandedReport(this, m_session.equipment(), r, moveSummaryStatement(m_period), printLabels());
}

} // namespace qorva::ledger

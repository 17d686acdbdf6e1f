/*
 * Shows the service-age summary window with a start-decade row: a read-only line edit that shows
 * the decade, and a spin box used only for its arrows, which steps by ten. The spin box writes its
 * value into the line edit. Each text change pushes the decade into the ServiceYearSummary and
 * refreshes the captions. load reads the stored decade before the base load, and beforeRun hands
 * the shown text over again before a run.
 */
#include "summaries/frmserviceyear.h"

#include "gui/MessageBox.h"
#include "shared/Session.h"
#include "summaries/ServiceYearSummary.h"
#include "summaries/SummaryReports.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

namespace qorva::ledger {

frmserviceyear::frmserviceyear(Session &session, QWidget *owner)
    : SummaryWindow(session, owner, QStringLiteral("frmserviceyear"), QStringLiteral("设备役龄汇总打印"),
                    std::make_unique<ServiceYearSummary>())
{
    auto *label = new QLabel(QStringLiteral("起始汇总年代："), this);
    label->setObjectName(QStringLiteral("Label3"));
    Text1 = new QLineEdit(QStringLiteral("1950"), this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setReadOnly(true);
    // Wide enough for five digits plus 12 pixels for the frame.
    Text1->setFixedWidth(Text1->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 12);
    UpDown1 = new QSpinBox(this);
    UpDown1->setObjectName(QStringLiteral("UpDown1"));
    // 1500 to 2500 bounds any decade the arrows can reach. Values passed to setValue are clamped
    // into this range.
    UpDown1->setRange(1500, 2500);
    UpDown1->setSingleStep(10);
    UpDown1->setValue(1950);
    UpDown1->setFixedWidth(18); // the arrows only: the decade shows in Text1
    auto *row = new QHBoxLayout;
    row->addWidget(label);
    row->addWidget(Text1);
    row->addWidget(UpDown1);
    row->addStretch();
    m_top->addLayout(row, 0, 1);
    // Each arrow step rewrites Text1, which fires Text1_Change in turn.
    connect(UpDown1, &QSpinBox::valueChanged, this, [this](int v) { Text1->setText(QString::number(v)); });
    connect(Text1, &QLineEdit::textChanged, this, &frmserviceyear::Text1_Change);
}

ServiceYearSummary &frmserviceyear::serviceYear() const { return static_cast<ServiceYearSummary &>(summary()); }

bool frmserviceyear::load()
{
    DbError e;
    const QString decade = readStartDecade(m_session.equipment(), &e);
    // A read error is only shown; the decade returned is still used below.
    if (e)
        msg::warning(this, e.text);
    Text1->setText(decade);
    // Blocked so that a clamped value is not written back over the text just read. A decade
    // outside 1500–2500, or one that is not a number (toInt gives 0), would otherwise replace it.
    UpDown1->blockSignals(true);
    UpDown1->setValue(decade.toInt());
    UpDown1->blockSignals(false);
    serviceYear().setStartDecade(decade);
    return SummaryWindow::load();
}

void frmserviceyear::Text1_Change()
{
    serviceYear().setStartDecade(Text1->text());
    // The captions hold the decade, so they are rebuilt on every change.
    refreshCaptions();
}

void frmserviceyear::beforeRun() { serviceYear().setStartDecade(Text1->text()); }

QStringList frmserviceyear::captions() const { return serviceYearCaptions(Text1->text()); }

QString frmserviceyear::numberFormat(int column) const
{
    return captions().value(column).endsWith(QStringLiteral("台数")) ? QString() : QStringLiteral("#,##0.00");
}

report::Report frmserviceyear::layout() const
{
    const ServiceYearSummary &s = serviceYear();
    // Each of the five band headings starts with bandYear(0..4). The labels read, in turn: before,
    // three plain decades, and after.
    return serviceYearReport({s.bandYear(0) + QStringLiteral("   年   代    以    前"),
                              s.bandYear(1) + QStringLiteral("    年    代"), s.bandYear(2) + QStringLiteral("    年    代"),
                              s.bandYear(3) + QStringLiteral("    年    代"),
                              s.bandYear(4) + QStringLiteral("    年    代    以    后")});
}

} // namespace qorva::ledger

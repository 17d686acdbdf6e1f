/*
 * Builds and fills the depreciation amount window: a grid backed by a RowsModel that holds machine
 * keys and fetches their rows on demand, and a frame of read-only total boxes. load reads the
 * depreciable condition, then the keys, then the totals. Each read goes through guarded, which
 * retries a busy database after the user has acknowledged a message and otherwise stops with one.
 * The grid always receives the keys that were read; the totals are filled only when every step
 * succeeded and at least one machine is listed.
 */
#include "depreciation/FrmQuery.h"

#include "gui/GridColumns.h"
#include "gui/BusyCursor.h"
#include "gui/MessageBox.h"
#include "depreciation/DepreciableCondition.h"
#include "depreciation/DepreciationRules.h"
#include "depreciation/DepreciationRun.h"
#include "shared/RowsModel.h"
#include "shared/Session.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>

namespace qorva::ledger {

namespace {
// the engine's codes for a file it cannot open, or that is no database
constexpr int kCantOpen = 14;
constexpr int kNotADatabase = 26;
} // namespace

FrmQuery::FrmQuery(Session &session, QWidget *owner)
    : LedgerDialog(owner), m_session(session),
      m_model(new RowsModel({QStringLiteral("设备编号"), QStringLiteral("设备名称"), QStringLiteral("型号"),
                             QStringLiteral("原值（元）"), QStringLiteral("净值（元）"), QStringLiteral("月折旧额（元）"),
                             QStringLiteral("累计折旧额（元）")},
                            this))
{
    setObjectName(QStringLiteral("FrmQuery"));
    setWindowTitle(QStringLiteral("设备折旧额查询"));
    setPlacement(Place::OnMainWindow, 700);
    // Columns 3 to 6 are the four money columns, shown with thousands separators and two decimals.
    for (int c = 3; c <= 6; ++c)
        m_model->setFormat(c, QStringLiteral("#,##0.00"));

    DataGrid1 = makeGrid(this, QStringLiteral("DataGrid1"), m_model);
    gui::fitColumnsToContents(DataGrid1);
    DataGrid1->setMinimumSize(820, 380);
    DataGrid1->horizontalHeader()->setStretchLastSection(true);

    auto *frame = new QGroupBox(QStringLiteral("汇总结果"), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    auto *grid = new QGridLayout(frame);
    const QList<QPair<const char *, QLineEdit **>> boxes{{"原值汇总值", &txtValue},
                                                          {"净值汇总值", &txtPure},
                                                          {"本月折旧额汇总值", &txtMonthly},
                                                          {"累计折旧汇总值", &txtDepreciated},
                                                          {"总台数", &txtCount}};
    const char *const names[] = {"txtValue", "txtPure", "txtMonthly", "txtDepreciated", "txtCount"};
    for (int i = 0; i < boxes.size(); ++i) {
        auto *box = new QLineEdit(frame);
        box->setObjectName(QString::fromLatin1(names[i]));
        box->setReadOnly(true);
        box->setAlignment(Qt::AlignRight);
        *boxes.at(i).second = box;
        // Five boxes are laid out three to a row: i / 3 is the row and (i % 3) * 2 the label's
        // column, with the box to its right. txtCount (i = 4) therefore lands in row 1, columns 2
        // and 3.
        grid->addWidget(new QLabel(QString::fromUtf8(boxes.at(i).first), frame), i / 3, (i % 3) * 2);
        grid->addWidget(box, i / 3, (i % 3) * 2 + 1);
    }

    auto *lay = new QVBoxLayout(this);
    lay->addWidget(DataGrid1, 1);
    lay->addWidget(frame);
}

bool FrmQuery::guarded(const std::function<DbError()> &step)
{
    for (;;) {
        const DbError e = step();
        if (!e)
            return true;
        // A busy database is retried with no limit: each retry waits for the user to close the
        // message.
        if (e.isBusy()) {
            msg::information(this, QStringLiteral("数据加载错误，请先关闭 Access 对") + m_session.database_path()
                                       + QStringLiteral("的引用，然后单击确定！"));
            continue;
        }
        // Only the low eight bits of the code are compared, so codes that differ only in their
        // higher bits count as these two.
        if ((e.code & 0xff) == kCantOpen || (e.code & 0xff) == kNotADatabase)
            msg::information(this, QStringLiteral("找不到数据库") + m_session.database_path()
                                       + QStringLiteral(",窗体无法加载！"));
        else
            msg::information(this, QStringLiteral("未预料的错误：") + QString::number(e.code) + QStringLiteral("  ") + e.text);
        return false;
    }
}

bool FrmQuery::load()
{
    BusyCursor busy;
    const QSqlDatabase db = m_session.equipment();
    const DepreciationRun run(db);
    DepreciableCondition condition;
    QList<qint64> rows;
    DepreciationTotals totals;
    // The && chain stops at the first step that ends with an error, so later reads are skipped and
    // `loaded` is false.
    const bool loaded = guarded([&] {
        DbError e;
        condition = DepreciableCondition::read(db, &e);
        return e;
    }) && guarded([&] {
        DbError e;
        rows = run.amountKeys(condition, &e);
        return e;
    }) && guarded([&] {
        DbError e;
        totals = run.totals(condition, &e);
        return e;
    });
    // The whole plant: the keys now, the amounts as they are shown.
    m_model->setKeys(rows, [db](const QList<qint64> &keys, DbError *err) { return DepreciationRun(db).amountRows(keys, err); });
    if (loaded && !rows.isEmpty()) {
        txtValue->setText(totalText(totals.value));
        txtPure->setText(totalText(totals.pure));
        txtMonthly->setText(totalText(totals.monthly));
        txtDepreciated->setText(totalText(totals.depreciated));
        // The count shown is the number of keys read, not totals.machines.
        txtCount->setText(QString::number(rows.size()));
    }
    // Load errors have already been shown by guarded; the window opens anyway with whatever was
    // filled.
    return true; // the window opens with what was filled
}

} // namespace qorva::ledger

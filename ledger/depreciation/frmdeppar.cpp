#include "depreciation/frmdeppar.h"

#include "gui/GridColumns.h"
#include "core/DateMath.h"
#include "core/Numbers.h"
#include "gui/BusyCursor.h"
#include "gui/EditConflicts.h"
#include "gui/MessageBox.h"
#include "card/EntryFilter.h"
#include "shared/Controls.h"
#include "shared/PickerBox.h"
#include "shared/RowsModel.h"
#include "shared/Session.h"
#include "picker/ConditionPanel.h"
#include "picker/PickerLists.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>

namespace qorva::ledger {

namespace {

QString shownMonth(const QDate &d) { return QStringLiteral("%1年%2月").arg(d.year()).arg(d.month()); }

// The month a stored start period names: its first four characters and those after the fifth.
QDate storedMonth(const QString &text) { return QDate(text.left(4).toInt(), text.mid(5).toInt(), 1); }

QLineEdit *numberBox(QWidget *parent, const char *name)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    EntryFilter::attach(box, FieldKind::Decimal, 2);
    return box;
}

const QString kNotANumber = QStringLiteral("类型不匹配");

// A number typed into a box: nothing when the box is blank, an error when it holds no number or
// one outside [0, max].
std::optional<double> typedNumber(const QString &text, double max, QString *refusal, const QString &caption)
{
    refusal->clear();
    if (text.trimmed().isEmpty())
        return std::nullopt;
    const std::optional<double> v = num::parseNumber(text);
    if (!v)
        *refusal = kNotANumber;
    else if (*v < 0 || *v > max)
        *refusal = num::outOfRange(caption);
    return refusal->isEmpty() ? v : std::nullopt;
}

} // namespace

frmdeppar::frmdeppar(Session &session, QWidget *owner)
    : LedgerDialog(owner), m_session(session), m_parameters(session.equipment()),
      m_model(new RowsModel({QStringLiteral("设备编号"), QStringLiteral("设备名称"), QStringLiteral("型号"),
                             QStringLiteral("规格"), QStringLiteral("使用部门"), QStringLiteral("残值率")},
                            this))
{
    setObjectName(QStringLiteral("frmdeppar"));
    setWindowTitle(QStringLiteral("折旧参数设置"));
    setPlacement(Place::OnMainWindow, 700);

    DataGrid1 = makeGrid(this, QStringLiteral("DataGrid1"), m_model);
    gui::fitColumnsToContents(DataGrid1);
    DataGrid1->setMinimumSize(760, 330);
    DataGrid1->horizontalHeader()->setStretchLastSection(true);

    picker::ConditionPanelNames names;
    names.field = QStringLiteral("cmbField");
    names.op = QStringLiteral("cmbOperator");
    names.value = QStringLiteral("cmbValue");
    names.pick = QStringLiteral("cmbDepart");
    names.shown = QStringLiteral("txtCondition");
    names.andButton = QStringLiteral("cmdAnd");
    names.orButton = QStringLiteral("cmdOr");
    names.clearButton = QStringLiteral("cmdClear");
    names.findButton = QStringLiteral("cmdFind");
    names.andCaption = QStringLiteral("并且(And)");
    names.orCaption = QStringLiteral("或(Or)");
    names.clearCaption = QStringLiteral("清空");
    names.findCaption = QStringLiteral("查找");
    m_conditionRow = new picker::ConditionPanel(rateCondition(), names, this);
    m_conditionRow->setObjectName(QStringLiteral("conditionRow"));
    // the condition text takes three lines; the grid keeps the room
    auto *shown = m_conditionRow->findChild<QPlainTextEdit *>(names.shown);
    shown->setFixedHeight(shown->fontMetrics().lineSpacing() * 3 + 2 * shown->frameWidth() + 8);
    m_conditionRow->setValueSource([this](const picker::TermField &f) {
        DbError e;
        const QStringList values = picker::distinctValues(m_session.equipment(), f.column, &e);
        if (e)
            showError(e.text);
        return values;
    });

    auto *settings = new QGroupBox(QStringLiteral("设置："), this);
    settings->setObjectName(QStringLiteral("Frame1"));
    m_start = new PickerBox(QStringLiteral("txtStart"), QStringLiteral("DTPicker1"), QStringLiteral("yyyy.MM"), shownMonth,
                            true, settings);
    txtK = numberBox(settings, "txtK");
    txtCanzhi = numberBox(settings, "txtCanzhi");
    chkBatch = new QCheckBox(QStringLiteral("批次修改"), settings);
    chkBatch->setObjectName(QStringLiteral("chkBatch"));
    cmdSave = makeButton(settings, QStringLiteral("cmdSave"), QStringLiteral("保存"));
    cmdClose = makeButton(settings, QStringLiteral("cmdClose"), QStringLiteral("关闭"));
    auto *set = new QGridLayout(settings);
    set->addWidget(new QLabel(QStringLiteral("开始折旧日期："), settings), 0, 0);
    set->addWidget(m_start, 0, 1);
    set->addWidget(new QLabel(QStringLiteral("前方设备加速折旧K值"), settings), 0, 2);
    set->addWidget(txtK, 0, 3);
    set->addWidget(new QLabel(QStringLiteral("残值率（%）"), settings), 1, 0);
    set->addWidget(txtCanzhi, 1, 1);
    set->addWidget(chkBatch, 1, 2);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdClose);
    set->addLayout(buttons, 1, 3);

    auto *lay = new QVBoxLayout(this);
    lay->addWidget(DataGrid1, 1);
    lay->addWidget(m_conditionRow);
    lay->addWidget(settings);

    connect(m_conditionRow, &picker::ConditionPanel::findRequested, this, &frmdeppar::find);
    connect(cmdSave, &QPushButton::clicked, this, &frmdeppar::save);
    connect(cmdClose, &QPushButton::clicked, this, &frmdeppar::reject);
}

void frmdeppar::showError(const QString &text) { msg::warning(this, text); }

bool frmdeppar::showMachines(const SqlCondition &condition)
{
    DbError e;
    QStringList numbers;
    QList<qint64> ids = m_parameters.machineKeys(m_depreciable, condition, &e, &numbers);
    if (e) {
        showError(e.text);
        return false;
    }
    // The whole plant: the keys now, the rows as they are shown.
    m_model->setKeys(ids, [this](const QList<qint64> &keys, DbError *err) {
        QList<QVariantList> rows;
        for (const RateMachine &r : m_parameters.machines(keys, err))
            rows << QVariantList{r.id, r.no, r.name, r.model, r.pattern, r.depart, r.canzhi};
        return rows;
    });
    m_ids = std::move(ids);
    m_numbers = std::move(numbers);
    m_shown = condition;
    if (!m_ids.isEmpty())
        DataGrid1->setCurrentIndex(m_model->index(0, 0));
    txtCanzhi->setEnabled(!m_ids.isEmpty());
    return true;
}

bool frmdeppar::load()
{
    BusyCursor busy;
    DbError e;
    m_depreciable = DepreciableCondition::read(m_session.equipment(), &e);
    if (e) {
        showError(e.text);
        return true;
    }
    showMachines({});
    m_conditionRow->setPickEntries(m_parameters.departments(&e));
    m_conditionRow->reset();
    if (e) {
        showError(e.text);
        return true;
    }

    showParameters();
    return true;
}

void frmdeppar::showParameters()
{
    DbError e;
    m_read = readParameters(m_session.equipment(), &e);
    if (e) {
        showError(e.text);
        return;
    }
    const ParameterRow &p = m_read;
    if (!p.exists) {
        const QString work = m_session.work_date;
        m_start->setDate(QDate(work.left(4).toInt(), work.mid(5, 2).toInt(), 1));
        m_start->setText({}); // empty until the picker has been opened
    } else {
        txtK->setText(p.k.isNull() ? QString() : p.k.toString());
        const QDate start = storedMonth(p.zjrq);
        if (!p.zjrq.isEmpty() && start.isValid()) {
            m_start->setDate(start);
            m_start->setText(shownMonth(start));
        } else {
            // a month it cannot read is shown as none, nor offered by the picker
            m_start->setDate({});
            m_start->setText({});
        }
        m_start->box()->setEnabled(p.startEditable());
    }
    m_shownK = txtK->text();
    m_shownStart = m_start->text();
}

const picker::TermCondition &frmdeppar::condition() const { return m_conditionRow->condition(); }

void frmdeppar::find()
{
    BusyCursor busy;
    showMachines(m_conditionRow->condition().sql());
}

void frmdeppar::save()
{
    // A closed box keeps the stored start, even one it cannot show; so does an open one left as
    // shown over a stored start it cannot read.
    const bool startLeft = m_start->text() == m_shownStart && !m_read.zjrq.trimmed().isEmpty();
    if (m_start->box()->isEnabled() && m_start->text().trimmed().isEmpty() && !startLeft) {
        msg::warning(this, QStringLiteral("“开始折旧日期”不能为空！"));
        m_start->box()->setFocus();
        return;
    }
    // K stretches a service life, a residual rate is a percentage: neither may be negative. A K
    // left as shown is not written, so it is not checked again.
    QString refusal;
    const bool kTyped = txtK->text() != m_shownK;
    const double k =
        kTyped ? typedNumber(txtK->text(), num::kMaxFigure, &refusal, QStringLiteral("前方设备加速折旧K值")).value_or(0.0) : 0.0;
    if (!refusal.isEmpty()) {
        showError(refusal);
        txtK->setFocus();
        return;
    }
    // a blank rate box leaves the machines' rates as they are
    QList<ListedMachine> machines;
    std::optional<double> rate;
    if (!m_ids.isEmpty()) {
        rate = typedNumber(txtCanzhi->text(), 100, &refusal, QStringLiteral("残值率（%）"));
        if (!refusal.isEmpty()) {
            showError(refusal);
            txtCanzhi->setFocus();
            return;
        }
        const int current = DataGrid1->currentIndex().isValid() ? DataGrid1->currentIndex().row() : 0;
        for (int i = chkBatch->isChecked() ? 0 : current; i < (chkBatch->isChecked() ? int(m_ids.size()) : current + 1); ++i)
            machines << ListedMachine{m_ids.at(i), m_numbers.at(i)};
    }
    const int row = DataGrid1->currentIndex().row();
    DepreciationParameters::Edit edit{m_read, {}, {}};
    if (kTyped)
        edit.k = k;
    // A month picked is the user's even when it is the one shown.
    if (m_start->picked() || m_start->text() != m_shownStart)
        edit.start = m_start->date();
    // An asset change or another window moved what the user changed here: the user decides.
    bool gone = false;
    const gui::SettledSave saved = gui::saveSettling(this, edit.read.read, [&](QList<FieldConflict> *conflicts) {
        BusyCursor busy;
        return m_parameters.save(edit, machines, rate, conflicts, &gone);
    });
    if (saved.error)
        showError(saved.error.text);
    if (!saved.saved())
        return;
    // Machines another program deleted or renumbered were passed over; the grid is read again
    // below.
    if (gone)
        showError(kRowGoneText);
    // The window shows the row as the file holds it now.
    showParameters();
    BusyCursor busy;
    if (rate && showMachines(m_shown) && row >= 0 && row < m_model->rowCount())
        DataGrid1->setCurrentIndex(m_model->index(row, 0));
}

} // namespace qorva::ledger

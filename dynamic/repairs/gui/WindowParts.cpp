#include "repairs/gui/WindowParts.h"

#include "core/Clock.h"
#include "core/DateMath.h"
#include "gui/DatePickerBox.h"
#include "shell/Submain.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QStringListModel>
#include <QTableView>
#include <QToolBar>

using namespace qorva;

namespace tarvel {

QDate startDay()
{
    const QDate day = parseDate(today_text());
    return day.isValid() ? day : Clock::today();
}

void showStoredDate(DatePickerBox *box, const QString &stored, bool withMonth, bool withDay)
{
    const int year = stored.left(4).toInt();
    const int month = withMonth ? stored.mid(5, 2).toInt() : 1;
    const int day = withDay ? stored.right(2).toInt() : 1;
    if (year > 0 && month >= 1 && month <= 12 && day >= 1) {
        const QSignalBlocker block(box->picker());
        box->picker()->setDate(QDate(year, month, std::min(day, lastDayOfMonth(year, month).day())));
    }
    box->setText(stored);
}

QToolBar *keyedToolbar(QWidget *owner, const QList<ToolButton> &buttons, QHash<QString, QAction *> &actions)
{
    auto *toolbar = new QToolBar(owner);
    toolbar->setObjectName(QStringLiteral("Toolbar1"));
    toolbar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    for (const ToolButton &b : buttons) {
        QAction *a = toolbar->addAction(QString::fromUtf8(b.caption));
        const QString key = QString::fromLatin1(b.key);
        a->setObjectName(key);
        a->setToolTip(QString::fromUtf8(b.tip));
        QObject::connect(a, &QAction::triggered, owner, b.run);
        actions.insert(key, a);
    }
    return toolbar;
}

QDialogButtonBox *okCancelButtons(QDialog *dialog, const std::function<void()> &confirm, const QString &cancelName,
                                  const QString &okCaption, const QString &cancelCaption)
{
    auto *buttons = new QDialogButtonBox(dialog);
    QPushButton *ok = buttons->addButton(okCaption, QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setDefault(true);
    QPushButton *cancel = buttons->addButton(cancelCaption, QDialogButtonBox::RejectRole);
    cancel->setObjectName(cancelName);
    QObject::connect(ok, &QPushButton::clicked, dialog, confirm);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    return buttons;
}

QTableView *listGrid(const QString &name, QAbstractItemModel *model, QWidget *parent)
{
    auto *grid = new QTableView(parent);
    grid->setObjectName(name);
    grid->setModel(model);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->verticalHeader()->setVisible(false);
    grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid->verticalHeader()->setDefaultSectionSize(22);
    grid->horizontalHeader()->setDefaultSectionSize(86);
    return grid;
}

MachineChoice::MachineChoice(QComboBox *combo, QLineEdit *name, QLineEdit *model, QLineEdit *depart)
    : QObject(combo), m_combo(combo), m_boxes{name, model, depart}, m_numbers(new QStringListModel(this))
{
    m_combo->setModel(m_numbers);
    if (auto *view = qobject_cast<QListView *>(m_combo->view()))
        view->setUniformItemSizes(true);
    m_combo->setMaxVisibleItems(20);
    connect(m_combo, &QComboBox::currentIndexChanged, this, &MachineChoice::chooseIndex);
}

DbError MachineChoice::load(const QSqlDatabase &db)
{
    DbError err;
    m_machines = readMachines(db, {}, &err);
    QStringList numbers;
    numbers.reserve(m_machines.size());
    m_index.clear();
    for (int i = 0; i < m_machines.size(); ++i) {
        numbers << m_machines.at(i).no;
        m_index.insert(m_machines.at(i).no, i);
    }
    const QSignalBlocker block(m_combo);
    m_numbers->setStringList(numbers);
    m_combo->setCurrentIndex(-1);
    return err;
}

void MachineChoice::choose(const QString &no)
{
    const int index = m_index.value(no, -1);
    if (index == m_combo->currentIndex())
        chooseIndex(index); // the boxes follow even when the entry stays
    else
        m_combo->setCurrentIndex(index);
}

QString MachineChoice::number() const { return m_combo->currentIndex() >= 0 ? m_combo->currentText() : QString(); }

const MachineFacts *MachineChoice::machine(const QString &no) const
{
    const int index = m_index.value(no, -1);
    return index >= 0 ? &m_machines.at(index) : nullptr;
}

void MachineChoice::chooseIndex(int index)
{
    if (index < 0 || index >= m_machines.size()) {
        for (QLineEdit *box : m_boxes)
            box->clear();
        return;
    }
    const MachineFacts &m = m_machines.at(index);
    m_boxes[0]->setText(m.name);
    m_boxes[1]->setText(m.model);
    m_boxes[2]->setText(m.depart);
    m_chosen = m.id;
}

} // namespace tarvel

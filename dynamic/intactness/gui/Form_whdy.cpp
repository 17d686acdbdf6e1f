/*
 * Builds the intactness item definition window: a tab of machines or categories on the left, and
 * on the right the shown owner's code, name, model and spec boxes, the criteria panel and the item
 * grid. Choosing an owner lands in ownerShown(), which fills the boxes and reads the owner's
 * criteria row, keeping that row as read in m_criteriaRead. The base window drives editing through
 * openOwnerData, ownerDataPending, saveOwnerData and revertOwnerData, so the criteria are opened,
 * saved and reverted along with the items. The tabs are disabled whenever the window is not in
 * browse state.
 */
#include "intactness/gui/Form_whdy.h"

#include "definitions/gui/ItemFields.h"
#include "gui/EditConflicts.h"
#include "gui/MessageBox.h"
#include "core/Numbers.h"
#include "gui/Modal.h"
#include "intactness/core/OwnerCriteria.h"
#include "intactness/gui/CriteriaPanel.h"
#include "intactness/gui/Form_whdy_define_choose.h"
#include "openers/MachineList.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace tarvel {

using namespace qorva;

Form_whdy::Form_whdy(const QSqlDatabase &db, QWidget *owner) : DefinitionWindowBase(db, templateKind(KindId::Wh), owner)
{
    resize(1000, 680);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(4, 4, 4, 4);
    outer->addWidget(toolbar());
    auto *body = new QHBoxLayout;
    outer->addLayout(body, 1);

    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    SSTab1->addTab(buildMachinePage(MachineListId::List1), QStringLiteral("单台设备"));
    SSTab1->addTab(buildCategoryPage(QStringLiteral("Command_add1"), QStringLiteral("Command_del1")),
                   QStringLiteral("设备类别"));
    SSTab1->setFixedWidth(330);
    body->addWidget(SSTab1);

    auto *right = new QVBoxLayout;
    body->addLayout(right, 1);
    auto *boxes = new QGridLayout;
    const char *const captions[] = {"设备编号", "设备名称", "型号", "规格"};
    // n runs 1..4 to match Label1..Label4 and Text1..Text4, so slot 0 of each array stays null.
    // Two label and box pairs go on each row: for n=3, the row is (3-1)/2=1, the label is in
    // column 0 and the box in column 1.
    for (int n = 1; n <= 4; ++n) {
        m_labels[n] = new QLabel(QString::fromUtf8(captions[n - 1]), this);
        m_labels[n]->setObjectName(QStringLiteral("Label%1").arg(n));
        m_text[n] = new QLineEdit(this);
        m_text[n]->setObjectName(QStringLiteral("Text%1").arg(n));
        m_text[n]->setReadOnly(true);
        boxes->addWidget(m_labels[n], (n - 1) / 2, (n - 1) % 2 * 2, Qt::AlignRight);
        boxes->addWidget(m_text[n], (n - 1) / 2, (n - 1) % 2 * 2 + 1);
    }
    right->addLayout(boxes);
    m_criteria = new CriteriaPanel(this);
    right->addWidget(m_criteria);
    right->addWidget(heading(QStringLiteral("Label_cap1")));
    QTableView *grid = fields()->grid();
    grid->setColumnWidth(0, 70);
    grid->setColumnWidth(1, 150);
    grid->setColumnWidth(2, 230);
    grid->setColumnWidth(3, 80);
    right->addWidget(grid, 1);
    right->addWidget(buildItemBlock());

    connect(SSTab1, &QTabWidget::currentChanged, this, &Form_whdy::tabChanged);
    // Any edit in the criteria panel re-evaluates the commands at once, instead of waiting for the
    // next state change.
    connect(m_criteria, &CriteriaPanel::edited, this, [this] { updateCommands(); });
    openSimple();
}

Form_whdy::~Form_whdy() = default;

bool Form_whdy::categoryMode() const { return SSTab1 && SSTab1->currentIndex() == 1; }

void Form_whdy::retrieve_sbdy(qint32 al_prm)
{
    // A negative number is passed on as an empty owner rather than as a machine.
    showCriteriaOf(al_prm < 0 ? ItemOwner{} : ItemOwner::machine(al_prm, is_sbbh));
}

void Form_whdy::retrieve_lbdy(const QString &as_prm)
{
    const QString code = as_prm.trimmed();
    // Surrounding spaces are dropped, and a blank code is read as an empty owner.
    showCriteriaOf(code.isEmpty() ? ItemOwner{} : ItemOwner::category(code));
}

void Form_whdy::showCriteriaOf(const ItemOwner &owner)
{
    DbError err;
    bool found = false;
    // m_criteriaRead takes the row as read. saveOwnerData() later passes it to the write and to
    // saveSettling along with the conflict list.
    const Criteria c = readOwnerCriteria(database(), owner, &found, &err, &m_criteriaRead);
    // A read error is reported, but it does not stop the boxes from being filled or cleared below.
    if (err)
        showError(err);
    if (found)
        m_criteria->showCriteria(c);
    else
        m_criteria->clearCriteria();
}

void Form_whdy::showOwnerBoxes()
{
    // Slots 1..4 match Text1..Text4. Any slot left empty clears its box, so an owner with nothing
    // chosen shows blanks.
    QString texts[5];
    if (!categoryMode()) {
        if (il_sbnm > 0) {
            DbError err;
            const MachineData d = store().machineData(il_sbnm, &err);
            if (err)
                showError(err);
            texts[1] = d.no;
            texts[2] = d.name;
            texts[3] = d.model;
            texts[4] = d.pattern;
        }
    } else if (ib_node) {
        texts[1] = is_lbbh;
        // The node text is taken as the code, one separator character and then the name. For code
        // "A1" and text "A1 Pumps", mid(3) gives "Pumps".
        if (const QTreeWidgetItem *node = findCategoryNode(categoryTree(), is_lbbh))
            texts[2] = node->text(0).mid(is_lbbh.size() + 1);
    }
    for (int n = 1; n <= 4; ++n)
        m_text[n]->setText(texts[n]);
}

void Form_whdy::ownerShown()
{
    showOwnerBoxes();
    // With no category node, an empty code is read, and with an empty machine list, -1 is read.
    // This means the last code or number held is not used.
    if (categoryMode())
        retrieve_lbdy(ib_node ? is_lbbh : QString());
    else
        retrieve_sbdy(machineList(MachineListId::List1)->count() > 0 ? il_sbnm : -1);
}

void Form_whdy::tabChanged(int index)
{
    // While loading, nothing is relabelled or reread.
    if (loading())
        return;
    // Tab 1 is the category tab. Only the first two captions switch wording; the model and spec
    // captions keep theirs.
    const bool category = index == 1;
    m_labels[1]->setText(category ? QStringLiteral("类别编号") : QStringLiteral("设备编号"));
    m_labels[2]->setText(category ? QStringLiteral("类别名称") : QStringLiteral("设备名称"));
    showItemsOwner();
    updateCommands();
}

void Form_whdy::openOwnerData(bool open) { m_criteria->setOpen(open); }

bool Form_whdy::ownerDataPending() const { return m_criteria->changed(); }

bool Form_whdy::saveOwnerData()
{
    // The owner comes from the tab shown and the number or code held, and it is fixed before any
    // check.
    const ItemOwner owner = categoryMode() ? ItemOwner::category(is_lbbh) : ItemOwner::machine(il_sbnm, is_sbbh);
    // A number too large for its column stops the save before anything is written, with that field
    // focused.
    if (m_criteria->focusUnfitField()) {
        msg::information(this, num::outOfRange(QStringLiteral("不完好标准")), msg::kTitleInfo);
        return false;
    }
    const Criteria c = m_criteria->criteria();
    const CriteriaTouched touched = m_criteria->touched();
    // The write gets the criteria row as read, the values now held and which fields and boxes the
    // user touched. saveSettling collects any field conflicts it reports.
    const gui::SettledSave saved = gui::saveSettling(this, m_criteriaRead, [&](QList<FieldConflict> *conflicts) {
        return writeOwnerCriteria(database(), owner, m_criteriaRead, c, touched, conflicts);
    });
    if (saved.error)
        showError(saved.error);
    if (saved.error.isRowGone()) {
        // The machine is no longer the one listed: the list reads it again. Else the criteria row
        // is no longer the one read: the boxes show what the file holds, and the next "保存" goes
        // on with the rest.
        DbError there;
        // Only a machine owner is checked for being gone. Any other gone row just rereads the
        // criteria below.
        if (owner.kind == ItemOwner::Machine
            && (there = machineStillThere(database(), owner.sbnm, owner.no)).isRowGone()) {
            machineGone();
            return false;
        }
        showCriteriaOf(owner);
        return false;
    }
    if (!saved.saved())
        return false;
    showCriteriaOf(owner); // as stored now, the criteria the user took among them
    return true;
}

void Form_whdy::revertOwnerData()
{
    // Rereading puts the stored row back into the panel, which drops the user's edits to the
    // criteria.
    if (categoryMode())
        retrieve_lbdy(is_lbbh);
    else
        retrieve_sbdy(il_sbnm);
}

void Form_whdy::openSeveral()
{
    // The chooser is modal, and it decides which several-machine editor opens next.
    qorva::gui::Modal chooser(new Form_whdy_define_choose(database(), this));
    chooser->exec();
}

void Form_whdy::updateCommands()
{
    DefinitionWindowBase::updateCommands();
    // The tabs are locked outside browse state, so the owner shown cannot switch during an edit.
    if (SSTab1)
        SSTab1->setEnabled(state() == State::Browse);
}

} // namespace tarvel

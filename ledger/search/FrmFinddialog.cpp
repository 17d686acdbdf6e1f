/*
 * Sets the order of the search window from fields the user moves between two lists. The state
 * lives in m_choice: each button asks it to choose, remove or set a direction, then the lists are
 * drawn again from it. "确 定" asks m_choice for a finished order; a refusal is warned and the
 * dialog stays open. Only a confirmed order is written to the owner's ordersql, with ifOK set;
 * cancelling leaves ordersql as it was.
 */
#include "search/FrmFinddialog.h"

#include "gui/AppInit.h"
#include "gui/FixedDialog.h"
#include "gui/MessageBox.h"
#include "search/FrmFind.h"
#include "shared/Controls.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace qorva::ledger {

FrmFinddialog::FrmFinddialog(FrmFind &owner) : LedgerDialog(&owner, Status::OwnerAndOwn), m_owner(owner)
{
    setObjectName(QStringLiteral("FrmFinddialog"));
    setWindowTitle(QStringLiteral("自定义排序"));
    gui::setFixedDialogFlags(this);
    setPlacement(Place::CentreOnScreen);

    auto *frame = new QGroupBox(QStringLiteral("排序字段选择"), this);
    lstCandidates = new QListWidget(frame);
    lstCandidates->setObjectName(QStringLiteral("lstCandidates"));
    lstChosen = new QListWidget(frame);
    lstChosen->setObjectName(QStringLiteral("lstChosen"));
    lstChosen->setFont(gui::fixedPitchCjkFont()); // the directions line up
    for (QListWidget *l : {lstCandidates, lstChosen})
        l->setMinimumSize(190, 260);
    cmdRight = makeButton(frame, QStringLiteral("cmdRight"), QStringLiteral(">"));
    cmdLeft = makeButton(frame, QStringLiteral("cmdLeft"), QStringLiteral("<"));
    cmdAsc = makeButton(frame, QStringLiteral("cmdAsc"), QStringLiteral("升 序"));
    cmdDesc = makeButton(frame, QStringLiteral("cmdDesc"), QStringLiteral("降 序"));
    cmdOK = makeButton(this, QStringLiteral("cmdOK"), QStringLiteral("确 定"));
    cmdCancel = makeButton(this, QStringLiteral("cmdCancel"), QStringLiteral("取 消"));
    cmdOK->setDefault(true);

    auto *middle = new QVBoxLayout;
    middle->addStretch();
    for (QPushButton *b : {cmdRight, cmdLeft, cmdAsc, cmdDesc})
        middle->addWidget(b);
    middle->addStretch();
    auto *grid = new QGridLayout(frame);
    grid->addWidget(new QLabel(QStringLiteral("侯选字段："), frame), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("选中字段："), frame), 0, 2);
    grid->addWidget(lstCandidates, 1, 0);
    grid->addLayout(middle, 1, 1);
    grid->addWidget(lstChosen, 1, 2);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto *lay = new QVBoxLayout(this);
    lay->addWidget(frame);
    lay->addLayout(buttons);
    gui::fixSizeToContents(this);

    connect(cmdRight, &QPushButton::clicked, this, &FrmFinddialog::choose);
    connect(cmdLeft, &QPushButton::clicked, this, &FrmFinddialog::remove);
    // Both direction buttons share direct(), which acts on the current chosen row.
    connect(cmdAsc, &QPushButton::clicked, this, [this] { direct(SortKey::Direction::Asc); });
    connect(cmdDesc, &QPushButton::clicked, this, [this] { direct(SortKey::Direction::Desc); });
    connect(cmdOK, &QPushButton::clicked, this, &FrmFinddialog::confirm);
    connect(cmdCancel, &QPushButton::clicked, this, [this] {
        m_owner.ifOK = false;
        reject();
    });

    // Candidate row 0 becomes current and no chosen row does, since -1 is passed for it.
    refill(0, -1);
    // Cleared at once, so closing the window any way but "确 定" leaves the owner's ifOK false.
    m_owner.ifOK = false;
    lstCandidates->setFocus();
}

// Shows the two lists as the choice holds them, with the given rows current.
void FrmFinddialog::refill(int candidate, int chosen)
{
    lstCandidates->clear();
    for (const SortCandidate &c : m_choice.candidates())
        lstCandidates->addItem(c.caption);
    lstChosen->clear();
    lstChosen->addItems(m_choice.chosenEntries());
    if (lstCandidates->count() > 0)
        lstCandidates->setCurrentRow(std::clamp(candidate, 0, lstCandidates->count() - 1));
    // -1 leaves no chosen row current; a row past the end becomes the last, e.g. 4 with three
    // entries gives 2.
    if (lstChosen->count() > 0 && chosen >= 0)
        lstChosen->setCurrentRow(std::min(chosen, lstChosen->count() - 1));
    // "<" and the two direction buttons act on a chosen row, so they are enabled only while one is
    // listed.
    const bool any = lstChosen->count() > 0;
    for (QPushButton *b : {cmdLeft, cmdAsc, cmdDesc})
        b->setEnabled(any);
}

void FrmFinddialog::choose()
{
    // This is -1 when no candidate is current; m_choice decides what to do with it.
    const int row = lstCandidates->currentRow();
    QString refusal;
    if (!m_choice.choose(row, &refusal)) {
        // A refusal with no text returns silently; only a worded one is warned.
        if (!refusal.isEmpty())
            msg::warning(this, refusal);
        return;
    }
    // The candidate at the same index stays current, and the last chosen entry becomes current.
    refill(row, m_choice.chosenCount() - 1);
}

void FrmFinddialog::remove()
{
    const int row = lstChosen->currentRow();
    // Nothing to remove without a current chosen row.
    if (row < 0)
        return;
    m_choice.remove(row);
    // The same index stays current, so the entry after the removed one takes its place; removing
    // the last of three (row 2) makes row 1 current.
    refill(lstCandidates->currentRow(), row);
}

void FrmFinddialog::direct(SortKey::Direction direction)
{
    const int row = lstChosen->currentRow();
    if (row < 0)
        return;
    m_choice.setDirection(row, direction);
    // Only that row's text is rewritten, so the current rows of both lists stay as they were.
    lstChosen->item(row)->setText(m_choice.chosenEntries().at(row));
}

void FrmFinddialog::confirm()
{
    QString refusal;
    const std::optional<SortOrder> order = m_choice.order(&refusal);
    // A refused order is warned, the dialog stays open and the owner's order is untouched.
    if (!order) {
        msg::warning(this, refusal);
        return;
    }
    // The order is written before accept() so the owner finds it once the dialog has closed.
    m_owner.ordersql = *order;
    m_owner.ifOK = true;
    accept();
}

} // namespace qorva::ledger

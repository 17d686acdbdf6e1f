/*
 * Dialog that edits one user's rights within the current subsystem. It reads the stored rights
 * once, keeps both lists' contents and selections in a RightsLists, and shows them in two list
 * widgets with four move buttons between them. Each move runs one RightsLists step, then redraws
 * both lists and the button states from it; the widgets reach the model only through their
 * selection signals. OK writes the right-hand list back together with the rights first read and
 * the user's rowid, and closes when that succeeds or the row is gone.
 */
#include "rights/FormUserPurview.h"

#include "gui/MessageBox.h"
#include "system/DialogLook.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace qorva::launcher {

namespace {
QStringList storedRights(SubMain &app, const QString &userId, QWidget *window)
{
    DbError e;
    // On failure it shows a warning over window but still returns what loadRights gave, so the
    // dialog opens anyway.
    const QStringList rights = loadRights(app.userDb(), userId, app.current_subsystem, &e);
    if (e)
        msg::warning(window, systemErrorText(e));
    return rights;
}
} // namespace

// m_lists is built from m_read, so m_read must be declared before m_lists to be filled in time.
// The warning goes over parent because this dialog is not set up yet.
FormUserPurview::FormUserPurview(SubMain &app, const QString &userId, QWidget *parent)
    : QDialog(parent), m_app(app), m_userId(userId), m_area(app.current_subsystem),
      m_read(storedRights(app, userId, parent)), m_lists(m_read, app.current_subsystem)
{
    setObjectName(QStringLiteral("FormUserPurview"));
    setWindowTitle(QStringLiteral("权限设置"));
    // The user as the dialog opens on it: the rights go to that user only.
    if (const std::optional<UserRow> user = users::find(app.userDb(), userId))
        m_rowid = user->rowid;

    auto listBox = [this](const QString &name) {
        auto *list = new QListWidget(this);
        list->setObjectName(name);
        list->setSelectionMode(QAbstractItemView::SingleSelection);
        list->setFixedSize(150, 190);
        return list;
    };
    List1 = listBox(QStringLiteral("List1"));
    List2 = listBox(QStringLiteral("List2"));
    auto button = [this](const QString &caption, const QString &name) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(name);
        // With autoDefault off, a focused arrow button does not take over Enter from the dialog's
        // default button.
        b->setAutoDefault(false);
        b->setFixedWidth(56);
        return b;
    };
    cmdadd = button(QStringLiteral(">"), QStringLiteral("cmdadd"));
    cmdAddall = button(QStringLiteral(">>"), QStringLiteral("cmdAddall"));
    cmdremove = button(QStringLiteral("<"), QStringLiteral("cmdremove"));
    cmdRemoveall = button(QStringLiteral("<<"), QStringLiteral("cmdRemoveall"));
    auto *buttons = new QHBoxLayout;
    std::tie(OKButton, CancelButton) =
        look::addOkCancel(buttons, this, QStringLiteral("OKButton"), QStringLiteral("CancelButton"));

    auto *grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("权限选项："), this), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("当前权限："), this), 0, 2);
    grid->addWidget(List1, 1, 0);
    auto *moves = new QVBoxLayout;
    moves->addStretch();
    for (QPushButton *b : {cmdadd, cmdAddall, cmdremove, cmdRemoveall})
        moves->addWidget(b);
    moves->addStretch();
    grid->addLayout(moves, 1, 1);
    grid->addWidget(List2, 1, 2);
    auto *box = new QVBoxLayout(this);
    box->addLayout(grid);
    box->addSpacing(6);
    box->addLayout(buttons);

    connect(cmdadd, &QPushButton::clicked, this, [this] { move(&RightsLists::cmdadd); });
    connect(cmdAddall, &QPushButton::clicked, this, [this] { move(&RightsLists::cmdAddall); });
    connect(cmdremove, &QPushButton::clicked, this, [this] { move(&RightsLists::cmdremove); });
    connect(cmdRemoveall, &QPushButton::clicked, this, [this] { move(&RightsLists::cmdRemoveall); });
    // show_lists refills the widgets, which fires currentRowChanged by itself. m_showing drops
    // those signals so the redraw cannot feed back into the selections it is showing.
    connect(List1, &QListWidget::currentRowChanged, this, [this](int row) {
        if (!m_showing)
            m_lists.select1(row);
    });
    connect(List2, &QListWidget::currentRowChanged, this, [this](int row) {
        if (!m_showing)
            m_lists.select2(row);
    });
    connect(OKButton, &QPushButton::clicked, this, &FormUserPurview::OKButton_Click);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);

    show_lists();
    look::fixedDialog(this);
}

// step is a member pointer such as &RightsLists::cmdadd; after it runs, the whole view is redrawn
// from the model.
void FormUserPurview::move(void (RightsLists::*step)())
{
    (m_lists.*step)();
    show_lists();
}

void FormUserPurview::show_lists()
{
    m_showing = true;
    for (auto [widget, texts, selected] : {std::tuple{List1, m_lists.List1(), m_lists.selected1()},
                                           std::tuple{List2, m_lists.List2(), m_lists.selected2()}}) {
        // Clear, refill, then restore the model's selected row; a selection of -1 leaves the
        // widget with no current row.
        widget->clear();
        widget->addItems(texts);
        widget->setCurrentRow(selected);
    }
    // Both add buttons share addEnabled, and both remove buttons share removeEnabled.
    cmdadd->setEnabled(m_lists.addEnabled());
    cmdAddall->setEnabled(m_lists.addEnabled());
    cmdremove->setEnabled(m_lists.removeEnabled());
    cmdRemoveall->setEnabled(m_lists.removeEnabled());
    m_showing = false;
}

void FormUserPurview::OKButton_Click()
{
    // m_area was taken at construction, so the write goes to the subsystem the dialog showed even
    // if app.current_subsystem has changed since.
    if (DbError e = storeRights(m_app.userDb(), m_userId, m_area, m_read, m_lists.List2(), m_rowid)) {
        msg::warning(this, systemErrorText(e));
        if (e.isRowGone())
            reject(); // the user list shows what the file holds
        // On any other error the dialog stays open with its edits, so OK can be tried again.
        return;
    }
    accept();
}

} // namespace qorva::launcher

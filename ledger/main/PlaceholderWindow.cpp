/*
 * Builds a dialog that stands in for a window not built yet. It takes its object name, caption and
 * placement from the Setup and shows a centred line saying the function is not provided, with a
 * close button. Its status text is the Setup's prefix plus the caption, or nothing when
 * writesStatus is off.
 */
#include "main/PlaceholderWindow.h"

#include "shared/Session.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace qorva::ledger {

// writesStatus chooses the base dialog's status mode (Own or None), and statusText below follows
// the same switch.
PlaceholderWindow::PlaceholderWindow(Session &session, QWidget *owner, const Setup &setup)
    : LedgerDialog(owner, setup.writesStatus ? Status::Own : Status::None), m_session(session), m_setup(setup)
{
    setObjectName(setup.form);
    setWindowTitle(setup.caption);
    setPlacement(Place::OnMainWindow, setup.topTwips);
    auto *text = new QLabel(QStringLiteral("“%1”功能尚未提供。").arg(setup.caption), this);
    text->setObjectName(QStringLiteral("Label1"));
    text->setAlignment(Qt::AlignCenter);
    text->setMinimumSize(360, 90);
    auto *close = new QPushButton(QStringLiteral("关  闭"), this);
    close->setObjectName(QStringLiteral("cmdClose"));
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    auto *lay = new QVBoxLayout(this);
    lay->addWidget(text);
    lay->addWidget(close, 0, Qt::AlignHCenter);
}

QString PlaceholderWindow::statusText() const
{
    if (!m_setup.writesStatus)
        return {};
    // With the default Setup, a window captioned "X" reports "****X".
    return m_setup.statusPrefix + windowTitle();
}

} // namespace qorva::ledger

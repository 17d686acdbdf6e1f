/*
 * Gives every ledger window its shared behaviour. It finds the main window above a widget and
 * writes the status panel on activation. It places the dialog once, on first show, by the chosen
 * Place.
 */
#include "shared/LedgerDialog.h"

#include "gui/FixedDialog.h"
#include "main/FormMain.h"

#include <QEvent>
#include <QScreen>

namespace qorva::ledger {

FormMain *mainWindowOf(const QWidget *w)
{
    // The walk starts at `w` itself, so a FormMain passed in is returned as is.
    for (const QWidget *p = w; p; p = p->parentWidget()) {
        if (auto *m = qobject_cast<FormMain *>(const_cast<QWidget *>(p)))
            return m;
    }
    return nullptr;
}

void writeStatus(const QWidget *from, const QString &text)
{
    if (FormMain *m = mainWindowOf(from))
        m->setPanel(QStringLiteral("status"), text);
}

LedgerDialog::LedgerDialog(QWidget *owner, Status status) : QDialog(owner), m_status(status)
{
    gui::setFixedDialogFlags(this);
}

void LedgerDialog::setPlacement(Place place, int topTwips)
{
    m_place = place;
    m_top = topTwips;
}

void LedgerDialog::removeCloseBox()
{
    m_closeBox = false;
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
}

void LedgerDialog::reject()
{
    // Esc and the title bar's close both come here, so without a close box only code that calls
    // accept or done closes the window.
    if (m_closeBox)
        QDialog::reject();
}

QString LedgerDialog::statusText() const
{
    switch (m_status) {
    case Status::Own:
        return QStringLiteral("****") + windowTitle();
    case Status::OwnerAndOwn:
        return QStringLiteral("****") + (parentWidget() ? parentWidget()->window()->windowTitle() : QString())
            + QStringLiteral(" - ") + windowTitle();
    case Status::None:
        break;
    }
    return {};
}

bool LedgerDialog::event(QEvent *e)
{
    if (e->type() == QEvent::WindowActivate && m_status != Status::None)
        writeStatus(this, statusText());
    return QDialog::event(e);
}

void LedgerDialog::showEvent(QShowEvent *e)
{
    // Placement happens once; later shows keep wherever the window was moved.
    if (!m_placed) {
        m_placed = true;
        // Sizing comes first because the positions below use width() and rect().
        gui::fixSizeToContents(this);
        const QScreen *screen = parentWidget() ? parentWidget()->screen() : this->screen();
        const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1280, 1024);
        QPoint at;
        switch (m_place) {
        case Place::OnMainWindow: {
            const QWidget *main = mainWindowOf(this);
            const QRect ref = main ? main->frameGeometry() : area;
            // Centred on the main window's frame horizontally; the top is taken from the screen's
            // work area, e.g. 700 twips gives 700/15 = 46 px below it.
            at = QPoint(ref.x() + (ref.width() - width()) / 2, area.y() + twipsToPx(m_top));
            break;
        }
        case Place::CentreOnScreen:
            gui::centreOnScreen(this);
            at = pos();
            break;
        case Place::CentreOnOwner: {
            const QRect ref = parentWidget() ? parentWidget()->window()->frameGeometry() : area;
            // Subtracting the dialog's own centre puts its centre on the owner window's centre.
            at = ref.center() - rect().center();
            break;
        }
        }
        move(at);
    }
    QDialog::showEvent(e);
}

} // namespace qorva::ledger

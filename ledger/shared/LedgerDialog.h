#pragma once
#include <QDialog>
#include <QString>

namespace qorva::ledger {

class FormMain;
class Session;

// The program's display title: the main window's caption and the name in its closing question.
inline const QString kProgramTitle = QStringLiteral("设备固定资产管理");

inline int twipsToPx(int twips) { return twips / 15; }

// The main window that owns `w`, directly or through other windows; null when there is none.
FormMain *mainWindowOf(const QWidget *w);
// Writes the main window's status panel "status" (nothing when `from` has no main window).
void writeStatus(const QWidget *from, const QString &text);

// Every window of the ledger: when it becomes active it writes "****" and its caption into the
// main window's status panel (a dialog: "****", its opener's caption, " - " and its own caption),
// and it places itself where its window is meant to stand.
class LedgerDialog : public QDialog {
    Q_OBJECT
public:
    enum class Status { Own, OwnerAndOwn, None };
    enum class Place { OnMainWindow, CentreOnScreen, CentreOnOwner };

    explicit LedgerDialog(QWidget *owner, Status status = Status::Own);

    // The window's loading, run before it is shown; false when it closed itself while loading.
    virtual bool load() { return true; }

    // Where the window stands when it is first shown: centred horizontally on the main window's
    // width, `topTwips` from the top of the screen; or centred on the screen or on its owner.
    void setPlacement(Place place, int topTwips = 0);

    // A window without a close box: only its own buttons close it, Esc does nothing.
    void removeCloseBox();

protected:
    // The text written on activation; by default as the Status given.
    virtual QString statusText() const;
    bool event(QEvent *e) override;
    void showEvent(QShowEvent *e) override;
    void reject() override;

private:
    Status m_status;
    Place m_place = Place::CentreOnOwner;
    int m_top = 0;
    bool m_placed = false;
    bool m_closeBox = true;
};

} // namespace qorva::ledger

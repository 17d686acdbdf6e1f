#pragma once
#include "card/CardFields.h"
#include "card/CardStore.h"
#include "card/CardToolbar.h"
#include "card/CodeBook.h"
#include "card/DepartmentList.h"
#include "card/MachineList.h"
#include "shared/LedgerDialog.h"

namespace qorva::ledger {

class Session;

// What the ledger card and the single-machine card share: the fields with their lists, showing a
// machine, editing, saving, deleting through the guard, the attachments, and the question when
// the window is closed with unsaved input.
class EquipmentCard : public LedgerDialog {
    Q_OBJECT
public:
    enum class Mode { Browse, Add, Edit };

    // The card's record list; its current row is the machine on the card. The find dialog moves it.
    MachineList tablerecord;

    Mode card_mode() const { return m_mode; }
    // Shows the current row of tablerecord.
    void show_record();
    void clear_card();
    ComposedCodes compose_codes() const { return m_fields->compose_codes(); }

    CardFields *fields() const { return m_fields; }
    // The number of the machine on the card as the card read it (empty when none is shown).
    QString machineNumber() const { return m_read.value(QStringLiteral("EQUIPMENTNO")).toString(); }
    CardToolbar *toolbar() const { return m_toolbar; }
    Session &session() const { return m_session; }

    void done(int result) override;

protected:
    EquipmentCard(Session &session, QWidget *owner, CardToolbar::Layout layout, const QString &form);

    // The code book, the department list and the country and works lists, then the record list:
    // every machine, or the one machine `only`. An error shows "未知的错误：..."; false when the
    // lists could not be read (the record list is then not read either).
    bool loadCard(std::optional<qint64> only);
    // The department list read again; the department box keeps its text.
    void readDepartments();
    void setMode(Mode mode);
    // Remembers what undo and the depreciation check go back to.
    void rememberOnBegin(bool withDepreciation);
    // Saves the card; true when stored.
    bool saveCard(bool trimTexts, bool focusNumberOnDuplicate);
    enum class Deleted { No, Yes };
    // The question, the guard, then the machine and its state rows.
    Deleted deleteCurrent();
    void showAttachments();
    void moveToRemembered();
    virtual void onButton(const QString &key) = 0;
    // After the machine on the card turned out gone (deleted or renumbered by another program):
    // the window reads its machines again and shows what the file holds, in browse mode.
    virtual void readAgain() = 0;

    CardStore m_store;
    CodeBook m_codes;
    DepartmentList m_departments;
    QString m_rememberedNumber;
    double m_rememberedDepreciation = 0.0;
    qint64 m_savedId = 0; // the machine the last successful save stored
    // The machine's row as show_record read it, and the card as it showed it: an edit saves
    // only what the user changed since.
    RowSnapshot m_read;
    CardValues m_shown;

private:
    Session &m_session;
    CardFields *m_fields;
    CardToolbar *m_toolbar;
    Mode m_mode = Mode::Browse;
};

} // namespace qorva::ledger

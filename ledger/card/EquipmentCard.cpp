#include "card/EquipmentCard.h"

#include "core/Database.h"
#include "gui/BusyCursor.h"
#include "gui/EditConflicts.h"
#include "gui/MessageBox.h"
#include "card/EntryRules.h"
#include "card/FrmEqufujian.h"
#include "gui/Modal.h"
#include "shared/Session.h"


namespace qorva::ledger {

namespace {

QStringList distinctValues(const QSqlDatabase &db, const char *column, DbError *err)
{
    // Each value is the least one above the one before it: one step through the column's index
    // per value, however many machines share it. The column comes from the two fixed names below.
    const QString text = QStringLiteral("WITH RECURSIVE v(x) AS (SELECT MIN(%1) FROM basedata UNION ALL "
                                        "SELECT (SELECT MIN(%1) FROM basedata WHERE %1 > v.x) FROM v WHERE v.x IS NOT NULL) "
                                        "SELECT x FROM v WHERE x IS NOT NULL")
                             .arg(QLatin1String(column));
    QStringList out;
    for (const QVariantList &row : sql::readRows(db, text, {}, err))
        out << row.at(0).toString();
    return out;
}

} // namespace

EquipmentCard::EquipmentCard(Session &session, QWidget *owner, CardToolbar::Layout layout, const QString &form)
    : LedgerDialog(owner), m_store(session.equipment()), m_session(session)
{
    setObjectName(form);
    setWindowTitle(QStringLiteral("设备库日常维护"));
    setPlacement(Place::OnMainWindow, 700);
    m_toolbar = new CardToolbar(layout, this);
    m_fields = new CardFields(this);
    connect(m_toolbar, &CardToolbar::clicked, this, [this](const QString &key) { onButton(key); });
    // A field the card rewrote in its own form while the user edits the machine still shows what
    // was read: it is no change of the user's.
    connect(m_fields, &CardFields::rewritten, this, [this](int field, const QString &text) {
        if (m_mode == Mode::Edit)
            m_shown.text[field] = text;
    });
}

bool EquipmentCard::loadCard(std::optional<qint64> only)
{
    auto unknown = [this](const DbError &e) {
        msg::warning(this, QStringLiteral("未知的错误：%1  %2").arg(e.code).arg(e.text));
    };
    DbError e;
    m_codes = CodeBook::load(m_session.equipment(), &e);
    if (!e)
        m_departments = DepartmentList::load(m_session.equipment(), &e);
    QStringList countries, works;
    if (!e)
        countries = distinctValues(m_session.equipment(), "PRODUCEDNATIONALITY", &e);
    if (!e)
        works = distinctValues(m_session.equipment(), "PRODUCEDWORKS", &e);
    if (e) {
        unknown(e);
        return false;
    }
    m_fields->setLists(m_codes, m_departments, countries, works);
    if ((e = tablerecord.load(m_session.equipment(), only)))
        unknown(e);
    return true;
}

void EquipmentCard::readDepartments()
{
    DbError e;
    DepartmentList departments = DepartmentList::load(m_session.equipment(), &e);
    if (e) {
        msg::warning(this, e.text);
        return;
    }
    m_departments = std::move(departments);
    m_fields->setDepartments(m_departments);
}

void EquipmentCard::show_record()
{
    if (!tablerecord.hasCurrent())
        return;
    DbError e;
    const std::optional<QSqlRecord> rec = m_store.machine(tablerecord.currentId(), &e);
    if (e) {
        msg::warning(this, e.text);
        return;
    }
    if (!rec) { // deleted by another program meanwhile
        m_read.clear();
        clear_card();
        return;
    }
    m_read = RowSnapshot(*rec);
    const std::array<QString, kCardFieldCount> texts = cardTexts(*rec);
    for (int i = 0; i < kCardFieldCount; ++i)
        m_fields->setFieldText(i, texts.at(i));
    const QVariant bmnm = rec->value(QStringLiteral("BMNM"));
    m_fields->setDepartment(bmnm.isNull() || bmnm.toLongLong() == 0 ? QString() : m_departments.departOf(bmnm.toLongLong()));
    const QString number = rec->value(F_EQUIPMENTNO).toString();
    for (const CodeStringInfo &ci : kCodeStrings) {
        const CodeBook::Decoded d = m_codes.decode(ci.which, rec->value(QString::fromLatin1(ci.column)), number);
        for (const QString &w : d.warnings)
            msg::warning(this, w);
        for (int p = 0; p < ci.length; ++p)
            m_fields->setPosition(ci.firstBox + p, d.boxes.at(p));
    }
    m_shown = m_fields->values();
    m_fields->clearTouched();
}

void EquipmentCard::clear_card() { m_fields->clear(); }

void EquipmentCard::setMode(Mode mode)
{
    m_mode = mode;
    m_fields->setLocked(mode == Mode::Browse);
}

void EquipmentCard::rememberOnBegin(bool withDepreciation)
{
    m_rememberedNumber = m_fields->fieldText(F_EQUIPMENTNO);
    if (withDepreciation)
        m_rememberedDepreciation = looseNumber(m_fields->fieldText(F_DEPRECIATEDVALUE));
}

bool EquipmentCard::saveCard(bool trimTexts, bool focusNumberOnDuplicate)
{
    // A month typed short (2003.5) is written out on the card, as leaving the field does; a
    // stored one left as shown stays as stored.
    for (int f : {F_PRODUCEDDATE, F_INSTALLEDDATE, F_DATEFROM}) {
        if (m_mode == Mode::Edit && m_fields->fieldText(f) == m_shown.text.at(f))
            continue;
        const std::optional<QString> month = checkMonth(m_fields->fieldText(f));
        if (month && *month != m_fields->fieldText(f))
            m_fields->setFieldText(f, *month);
    }
    SaveRequest req;
    req.mode = m_mode == Mode::Add ? SaveRequest::Mode::Add : SaveRequest::Mode::Edit;
    req.id = tablerecord.currentId();
    req.values = m_fields->values();
    req.trimTexts = trimTexts;
    req.depreciatedAtEdit = m_rememberedDepreciation;
    req.read = m_read;
    req.shown = m_shown;
    req.touched = m_fields->touched();
    SaveOutcome out;
    for (;;) {
        {
            BusyCursor busy;
            out = m_store.save(req, m_departments);
        }
        if (out.status != SaveOutcome::Status::Conflict)
            break;
        // Fields another program changed while the user edited them: the user decides.
        if (!gui::settleConflicts(this, req.read, out.conflicts))
            return false;
        out.notices.clear();
    }
    for (const QString &n : out.notices)
        msg::warning(this, n);
    switch (out.status) {
    case SaveOutcome::Status::Saved:
        m_fields->rememberCountryAndWorks();
        m_savedId = out.id;
        // The card shows the machine as the file holds it now, with what others changed.
        if (req.mode == SaveRequest::Mode::Edit)
            show_record();
        return true;
    case SaveOutcome::Status::Refused:
        msg::warning(this, out.message);
        m_fields->focusOn(out.focus, out.selectAll);
        return false;
    case SaveOutcome::Status::Duplicate:
        msg::warning(this, out.message);
        if (focusNumberOnDuplicate)
            m_fields->focusOn(F_EQUIPMENTNO, false);
        return false;
    case SaveOutcome::Status::Failed:
        msg::warning(this, out.message);
        if (out.departmentGone) {
            // The department picked is gone: the department box lists what the file holds, and
            // the card stays as the user typed it, to pick another one.
            readDepartments();
            m_fields->focusOn(kFocusDepartment, true);
        } else if (out.error.isRowGone()) {
            // A machine another program deleted or renumbered leaves the card's list; the card
            // shows what the file holds.
            readAgain();
        }
        return false;
    case SaveOutcome::Status::Conflict:
        break;
    }
    return false;
}

EquipmentCard::Deleted EquipmentCard::deleteCurrent()
{
    if (!tablerecord.hasCurrent())
        return Deleted::No;
    if (!msg::askWarning(this, QStringLiteral("确实要删除该台设备吗？")))
        return Deleted::No;
    // The machine as the card read it; a care definition that still uses it keeps it, and is
    // said once the delete's transaction has ended.
    QString inUse;
    const DbError e = m_store.deleteMachine(tablerecord.currentId(), machineNumber(), &inUse);
    if (!inUse.isEmpty()) {
        msg::information(this, inUse);
        return Deleted::No;
    }
    if (e) {
        msg::warning(this, e.text);
        if (e.isRowGone())
            readAgain();
        return Deleted::No;
    }
    return Deleted::Yes;
}

void EquipmentCard::showAttachments()
{
    m_session.caller_tag = objectName();
    gui::Modal dlg(new FrmEqufujian(m_session, *this));
    dlg->load();
    dlg->exec();
}

void EquipmentCard::moveToRemembered()
{
    const int row = tablerecord.indexOfNumber(m_rememberedNumber);
    if (row >= 0)
        tablerecord.setCurrent(row);
}

void EquipmentCard::done(int result)
{
    if (m_mode != Mode::Browse
        && msg::show(this, QStringLiteral("数据尚未保存，放弃保存吗？"), msg::kTitleOperation, msg::Icon::Question,
                     QMessageBox::Yes | QMessageBox::No)
               != QMessageBox::Yes)
        return;
    m_mode = Mode::Browse;
    LedgerDialog::done(result);
}

} // namespace qorva::ledger

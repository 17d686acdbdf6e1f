/*
 * Runs the add, change and delete dialogs of the company record over FormWorks. load reads the
 * table's first row through WorksRecord, fills the five boxes and keeps the RowSnapshot m_read
 * that change and delete pass back. cmdOK_Click checks the typed values, saves or deletes through
 * WorksRecord, and rereads the list.
 */
#include "basecodes/WorksDialogs.h"

#include "gui/MessageBox.h"
#include "basecodes/FieldLimits.h"
#include "basecodes/FormWorks.h"
#include "shared/Session.h"

#include <QLineEdit>

namespace qorva::ledger {

WorksDialog::WorksDialog(FormWorks &list, Mode mode, const QString &form)
    : BaseCodeDialog(list, mode, form, mode == Mode::Add ? QStringLiteral("单位信息设置") : captionOf(mode)), m_rules(list.session().equipment())
{
    const struct {
        const char *caption;
        const char *name;
        int limit;
    } fields[] = {{"单位编号", "txtWorksNo", limits::kWorksNo},
                  {"单位名称", "txtWorksName", limits::kWorksName},
                  {"单位地址", "txtWorksAddress", limits::kWorksAddress},
                  {"联系电话", "txtPhone", limits::kPhone},
                  {"联系人", "txtPerson", limits::kPerson}};
    // The boxes are indexed by WorksRecord::Field, so fields[] must stay in that enum's order.
    for (int i = 0; i < 5; ++i)
        m_fields[i] = addLine(QString::fromUtf8(fields[i].caption), QString::fromLatin1(fields[i].name), fields[i].limit);
    if (mode == Mode::Delete) {
        // The name can be typed in, but what is typed is not used.
        for (int i : {WorksRecord::WorksNO, WorksRecord::WorksAddress, WorksRecord::Phone, WorksRecord::Person})
            m_fields[i]->setEnabled(false);
    }
}

bool WorksDialog::load()
{
    if (m_mode == Mode::Add)
        return true;
    DbError e;
    const std::optional<WorksRecord::Values> row = m_rules.first(&e, &m_read);
    // A read error and an empty table both fail the load; an empty table is shown as rowGone.
    if (e || !row) {
        showError(e ? e : DbError::rowGone());
        return false;
    }
    for (int i = 0; i < 5; ++i)
        m_fields[i]->setText(row->at(i));
    if (m_mode == Mode::Edit)
        watchEdits();
    return true;
}

WorksRecord::Values WorksDialog::typed() const
{
    WorksRecord::Values v;
    for (int i = 0; i < 5; ++i)
        v[i] = m_fields[i]->text();
    return v;
}

QWidget *WorksDialog::fieldWidget(int field) const { return m_fields.at(field); }

void WorksDialog::cmdOK_Click()
{
    DbError e;
    if (m_mode == Mode::Delete) {
        // A declined confirmation deletes nothing, but still rereads the list and closes.
        if (msg::askWarning(this, QStringLiteral("确实要删除该记录吗？")) && (e = m_rules.remove(m_read))) {
            showError(e);
            return;
        }
    } else {
        const WorksRecord::Values v = typed();
        // A box the user left alone keeps what is stored: a name longer than its box shows empty.
        Given given;
        // An add fills given as well, but it ignores it: check() and add take all five values.
        for (int i = 0; i < int(m_fields.size()); ++i) {
            if (touched(m_fields[std::size_t(i)]))
                given.insert(i);
        }
        // add runs check() again itself, but updateFirst checks nothing, so for a change this is
        // the only empty-name check.
        if (const Check refusal = m_mode == Mode::Add ? WorksRecord::check(v) : WorksRecord::checkChange(v, given)) {
            refuse(*refusal);
            return;
        }
        if (m_mode == Mode::Add) {
            Check refusal;
            e = m_rules.add(v, &refusal);
            // This refusal is told apart from the others by its message; any other refusal goes on
            // to stopsSave.
            if (refusal && refusal->message == WorksRecord::kRecordExists) {
                // Another program added the record meanwhile: the list shows it, nothing is added.
                msg::warning(this, refusal->message);
                m_list.reread();
                accept();
                return;
            }
            if (stopsSave(e, refusal))
                return;
        } else if (!saveChange(m_read, [&](const RowSnapshot &read, QList<FieldConflict> *conflicts) {
                       return m_rules.updateFirst(read, v, given, conflicts);
                   })) {
            return;
        }
    }
    m_list.reread();
    accept();
}

} // namespace qorva::ledger

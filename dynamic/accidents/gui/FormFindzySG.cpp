/*
 * Builds the equipment search dialog around a condition panel over the equipment fields, with the
 * department names as its pick list. The panel's find request writes the built condition into the
 * owning EquipmentSearchOpener, sets its flag and accepts. The opener is found by casting the
 * owner, so an owner of any other type gets nothing written. Construction clears the opener's
 * flag, so only a confirmed search leaves it true.
 */
#include "accidents/gui/FormFindzySG.h"

#include "accidents/core/RecordFields.h"
#include "accidents/gui/EquipmentSearchOpener.h"
#include "gui/MessageBox.h"
#include "picker/ConditionPanel.h"
#include "picker/PickerLists.h"
#include "repairs/gui/Placement.h"
#include "shell/Submain.h"

#include <QVBoxLayout>

using namespace qorva;

namespace tarvel {

FormFindzySG::FormFindzySG(const RecordKind &kind, QWidget *owner)
    : QDialog(owner), m_opener(dynamic_cast<EquipmentSearchOpener *>(owner))
{
    setObjectName(kind.searchForm);
    setWindowTitle(QStringLiteral("设备查询"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    centreOnScreenWhenShown(this);
    picker::ConditionPanelNames names;
    names.field = QStringLiteral("Combo1");
    names.op = QStringLiteral("Combo2");
    names.value = QStringLiteral("Combo8");
    names.pick = QStringLiteral("Combo7");
    m_panel = new picker::ConditionPanel(equipmentSearchFields(), names, this);
    // A field's value list is read as the distinct stored values of its column each time the panel
    // asks; a read error warns and the values returned are still handed over.
    m_panel->setValueSource([this](const picker::TermField &f) {
        DbError err;
        const QStringList values = picker::distinctValues(shared_connection(), f.column, &err);
        if (err)
            msg::warning(this, err.text);
        return values;
    });
    connect(m_panel, &picker::ConditionPanel::findRequested, this, &FormFindzySG::find);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_panel);
    resize(640, 300);

    DbError err;
    m_panel->setPickEntries(picker::departmentNames(shared_connection(), &err));
    m_panel->reset();
    if (m_opener)
        m_opener->ifYesOrNo = false;
    // The department read error is shown only after the panel is reset and the flag cleared, so
    // the dialog is fully set up behind the warning.
    if (err)
        msg::warning(this, err.text);
}

void FormFindzySG::find()
{
    if (m_opener) {
        m_opener->Mywheresql = m_panel->condition();
        m_opener->ifYesOrNo = true;
    }
    accept();
}

} // namespace tarvel

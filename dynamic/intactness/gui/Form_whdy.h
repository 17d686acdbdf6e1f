#pragma once
#include "core/RowEdit.h"
#include "definitions/gui/DefinitionWindowBase.h"

class QLabel;
class QLineEdit;
class QTabWidget;

namespace tarvel {

class CriteriaPanel;

// "设备完好项目定义": the intactness items and the not-intact criteria of machines (tab
// "单台设备", List1) and of categories (tab "设备类别", TreeView1). The items are the definition
// window's; the criteria row of the owner shown is edited with them and stored first by "保存".
// "修改" with two or more machines ticked offers the several-machine chooser.
class Form_whdy : public DefinitionWindowBase {
    Q_OBJECT
public:
    Form_whdy(const QSqlDatabase &db, QWidget *owner);
    ~Form_whdy() override;

    // The loaders: the criteria row of a machine or category (-1 or an empty code: none), and
    // their items.
    void retrieve_sbdy(qint32 al_prm);
    void retrieve_lbdy(const QString &as_prm);
    void retrieve_whdy_sb(const MachineRow &al_prm) { retrieveMachine(al_prm); }
    void retrieve_whdy_lb(const QString &as_prm) { retrieveCategory(as_prm); }

    bool categoryMode() const override;
    CriteriaPanel *criteriaPanel() const { return m_criteria; }

protected:
    void ownerShown() override;
    void openOwnerData(bool open) override;
    bool ownerDataPending() const override;
    bool saveOwnerData() override;
    void revertOwnerData() override;
    void openSeveral() override;
    void updateCommands() override;

private:
    void tabChanged(int index);
    void showOwnerBoxes();
    // The criteria of `owner` in the criteria boxes; emptied when it has none.
    void showCriteriaOf(const ItemOwner &owner);

    QTabWidget *SSTab1 = nullptr;
    QLabel *m_labels[5] = {};  // Label1 .. Label4
    QLineEdit *m_text[5] = {}; // Text1 .. Text4
    CriteriaPanel *m_criteria = nullptr;
    qorva::RowSnapshot m_criteriaRead; // the criteria row shown, as read
};

} // namespace tarvel

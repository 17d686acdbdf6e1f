#pragma once
#include "accidents/core/TypeLists.h"

#include <QDialog>

class QPushButton;
class QStandardItemModel;
class QTableView;

namespace tarvel {

// A list window of accident types "事故类型设置" (FormSglx) and, configured with their members, of
// accident causes, fault types, fault causes and repair categories: the list in a grid and
// "添  加", "修  改", "删  除", each opening its dialog (FormSglxEdit).
class FormSglx : public QDialog {
    Q_OBJECT
public:
    FormSglx(const TypeListMember &member, QWidget *owner);

    const TypeListMember &member() const { return m_member; }
    QList<TypeEntry> entries() const { return m_entries; }
    // The entry of the grid's current row; nullptr while the list is empty.
    const TypeEntry *currentEntry() const;
    // Reads the list again and makes the entry named `name` current (names differ within a list,
    // letter case aside; positions may not: another program may leave several Null): the first
    // entry for a null name, the last when none has the name.
    void requery(const QString &name);

    void addEntry();    // 添  加
    void editEntry();   // 修  改
    void deleteEntry(); // 删  除

protected:
    bool event(QEvent *e) override;

private:
    void setButtons();

    const TypeListMember &m_member;
    QList<TypeEntry> m_entries;
    QStandardItemModel *m_model = nullptr;
    QTableView *m_grid = nullptr;
    QPushButton *m_edit = nullptr;
    QPushButton *m_delete = nullptr;
};

} // namespace tarvel

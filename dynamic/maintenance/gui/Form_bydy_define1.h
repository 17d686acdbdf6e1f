#pragma once
#include "maintenance/core/Schedule.h"

#include <QDialog>
#include <QSqlDatabase>

#include <optional>

class QAction;
class QComboBox;
class QDateEdit;
class QLineEdit;

namespace tarvel {

class DefinitionWindow;

// "设备保养明细": sets one schedule field, or all of them ("新增", after machines were added),
// for every machine ticked in the schedule list (List1) of Form_bydy. The field comes in the
// caller tag: "保养周期", "最后保养日期", "计划保养费用", "计划停机天数", "计划保养工时" or "新增".
class Form_bydy_define1 : public QDialog {
    Q_OBJECT
public:
    // `owner` is Form_bydy; the level is its is_string.
    Form_bydy_define1(const QSqlDatabase &db, QWidget *owner);

    QString is_string;
    std::optional<ScheduleField> field() const { return m_field; }

    // Toolbar1's buttons by key: save, exit.
    void toolbarClick(const QString &key);

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void reject() override;

private:
    void prepare();
    void changed();
    void save();

    QSqlDatabase m_db;
    DefinitionWindow *m_opener = nullptr;
    std::optional<ScheduleField> m_field;
    bool m_prepared = false;
    bool m_presetting = false;
    QLineEdit *m_text[5] = {}; // Text1 .. Text4
    QComboBox *m_unit = nullptr;
    QDateEdit *m_date = nullptr;
    QAction *m_save = nullptr;
};

} // namespace tarvel

#pragma once
#include "hours/core/HoursDefinitions.h"

#include <QDialog>
#include <QSqlDatabase>

#include <optional>

class QAction;
class QLineEdit;

namespace tarvel {

class DefinitionWindow;

// "多个设备台时定义": one figure for every machine ticked in Form_tsdy's list, chosen by the caller
// tag: "jh" opens the planned-hours box, "zd" the system-hours box (another tag: "选择出错").
// "保存" writes it to the ticked machines and shows Form_tsdy's current machine again; the window
// stays open for another figure until "关闭".
class Form_tsdy_define : public QDialog {
    Q_OBJECT
public:
    // `owner` is Form_tsdy.
    Form_tsdy_define(const QSqlDatabase &db, QWidget *owner);

    std::optional<HoursFigure> figure() const { return m_figure; }
    void toolbarClick(const QString &key);

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void reject() override;

private:
    void prepare();
    void save();
    QLineEdit *box() const;

    QSqlDatabase m_db;
    DefinitionWindow *m_opener = nullptr;
    std::optional<HoursFigure> m_figure;
    bool m_prepared = false;
    QAction *m_save = nullptr;
    QLineEdit *Text_jhts = nullptr;
    QLineEdit *Text_zdts = nullptr;
};

} // namespace tarvel

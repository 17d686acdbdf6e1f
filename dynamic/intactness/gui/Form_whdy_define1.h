#pragma once
#include "intactness/core/OwnerCriteria.h"

#include <QDialog>
#include <QSqlDatabase>

#include <optional>

class QAction;
class QLineEdit;

namespace tarvel {

class DefinitionWindow;

// "设备不完好标准定义": sets one not-intact criterion of every machine ticked in Form_whdy (its
// owner) and switches the criterion's method on. The criterion comes in the caller tag, read
// when the window is shown: "zxs" (Text_zxs), "fxs" (Text_fxs), "zxs1" (Text_zxs1) or
// "fs" (Text_fs); only its field is open.
class Form_whdy_define1 : public QDialog {
    Q_OBJECT
public:
    Form_whdy_define1(const QSqlDatabase &db, QWidget *owner);

    std::optional<Criterion> criterion() const { return m_kind; }
    // Toolbar1's buttons by key: save, exit.
    void toolbarClick(const QString &key);

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void reject() override;

private:
    void activated();
    void save();

    QSqlDatabase m_db;
    DefinitionWindow *m_opener = nullptr;
    std::optional<Criterion> m_kind;
    bool m_prepared = false;
    QLineEdit *m_fields[4] = {}; // Text_zxs, Text_fxs, Text_zxs1, Text_fs
    QAction *m_save = nullptr;
};

} // namespace tarvel

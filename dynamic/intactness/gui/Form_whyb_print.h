#pragma once
#include "report/Report.h"

#include <QDialog>
#include <QSqlDatabase>

#include <optional>

class QSpinBox;

namespace tarvel {

class WorkProgress;

// "设备完好状况月报表": the monthly intactness report of the month of Text_year and Text_month,
// counted per department into the report table with a progress line, then printed ("打  印") or
// saved as an Excel workbook ("另  存"). A month without a record is refused; a failed count
// shows its error and produces nothing.
class Form_whyb_print : public QDialog {
    Q_OBJECT
public:
    Form_whyb_print(const QSqlDatabase &db, QWidget *owner);

    void Command_print_Click(); // "打  印"
    void Command_save_Click();  // "另  存"
    // The report over the table as it was last filled, with its labels, for the chosen month.
    qorva::report::Report report() const;

    // The folder the save dialog starts in; the last folder saved to.
    static QString &saveFolder();

private:
    // The month (refused when it has no record), then the report table filled; false when
    // nothing may be produced.
    bool countMonth();

    QSqlDatabase m_db;
    QSpinBox *Text_year = nullptr;
    QSpinBox *Text_month = nullptr;
    WorkProgress *m_progress = nullptr;
};

} // namespace tarvel

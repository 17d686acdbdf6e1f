#pragma once
#include "picker/SqlCondition.h"
#include "report/Report.h"

#include <QHash>
#include <QSqlDatabase>
#include <QString>

#include <functional>

class QWidget;

namespace qorva::report { class DataEnvironment; }

namespace qorva::ledger {

// Labels whose texts come from the rows once read (sums read with them, their count).
using RowLabels = std::function<QHash<QString, QString>(const report::RowSet &rows)>;

// How a banded print judges its page: the message for paper too narrow, and what a Null margin
// kept in `yebianju` does.
struct PageChecks {
    QString tooWide = report::kPaperTooNarrow;
    report::NullMargin nullMargin = report::NullMargin::Refused;
};

// The banded prints of the ledger: the report's command of the data environment (the main
// window's, kept for the program's run) runs `rows` on the database, the page
// margins kept in `yebianju` replace the designed ones (millimetres × 56.7, rounded half up),
// the company name replaces the label "Labdanwei", `labels` set their labels, and the report is
// shown in the print preview, modal and owned by `owner`, on the printer the user set up. A
// report wider than that printer's paper less the margins is refused with `checks.tooWide`.
// An error shows "错误号", its number, "：" and its text. False when nothing was shown. `plan` says
// what the read of the rows does besides keeping them (the footer's sums), `rowLabels` the labels
// then made from the rows.
bool showBandedReport(QWidget *owner, const QSqlDatabase &db, report::Report &report, const SqlStatement &rows,
                      const QHash<QString, QString> &labels, const PageChecks &checks = {},
                      const report::ReadPlan &plan = {}, const RowLabels &rowLabels = {});

// The error box of the prints: "错误号", the error's number, "：" and its text.
void showPrintError(QWidget *owner, const DbError &e);

// The page margins kept in `yebianju` put on the report, and the paper-width check against the
// printer the user set up; false (the error or `checks.tooWide` shown) when the report cannot be
// printed.
bool paperFits(QWidget *owner, const QSqlDatabase &db, report::Report &report, const PageChecks &checks = {});

// Rows, margins and labels as above, without showing anything (what the preview would show): on a
// data environment of its own, or on `env`, whose command keeps the statement it was given.
DbError fillBandedReport(const QSqlDatabase &db, report::Report &report, const SqlStatement &rows,
                         const QHash<QString, QString> &labels, report::NullMargin nulls = report::NullMargin::Refused,
                         const report::ReadPlan &plan = {}, const RowLabels &rowLabels = {});
DbError fillBandedReport(report::DataEnvironment &env, report::Report &report, const SqlStatement &rows,
                         const QHash<QString, QString> &labels, report::NullMargin nulls = report::NullMargin::Refused,
                         const report::ReadPlan &plan = {}, const RowLabels &rowLabels = {});

// The margins the banded layouts of the ledger are designed with: 60 twips at either side, 1390
// at the top and the bottom. They print where no margins are kept in `yebianju`.
inline const report::Margins kDesignedMargins{60, 1390, 60, 1390};

// The frame of a banded layout `width` twips wide on the printer's paper: the title "Labelbt"
// across the top, the company "Labdanwei" under it on the left and the page number on the right;
// the detail rows come from the data command `command`. Texts are set in 9 points.
report::Report bandedReport(const QString &title, const QString &command, int width, const report::Margins &margins);

// A label of a banded layout in twips.
report::Label bandLabel(const QString &name, const QString &text, int x, int y, int width,
                        report::Align align = report::Align::Left, double points = 9, bool bold = false);
// A column of a banded layout.
report::Column bandColumn(const QString &field, const QString &caption, int width,
                          report::Align align = report::Align::Left, const QString &format = {});
// "第" page "页" ending at the right edge `right`.
report::Label pageNumberLabel(int right, int y);

} // namespace qorva::ledger

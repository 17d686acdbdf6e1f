#pragma once
#include "core/DbError.h"
#include "report/Report.h"
#include "reports/core/NoticeQueries.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariantList>

class QWidget;

namespace tarvel {

// Reads the plan number, department and option of a document from the viewer's owner: `il_id`
// of the window named `planWindow` (the owner or one of its owners: a plan or month window or a
// PrintOptionsWindow), the department from the owner's combo box
// `departmentBox`, the option from its buttons `Option1` to `Option3`. On failure the text says
// what is missing.
bool readNoticeInputs(const NoticeDocument &doc, QWidget *owner, NoticeInputs *inputs, QString *error);

// The layout of a document, its header texts set from the inputs, without rows.
qorva::report::Report noticeDesign(const NoticeDocument &doc, const NoticeInputs &inputs);

// The document filled: its queries run on `db` (the shared connection).
qorva::report::Report buildNotice(const NoticeDocument &doc, const NoticeInputs &inputs, const QSqlDatabase &db,
                                  qorva::DbError *err = nullptr);

} // namespace tarvel

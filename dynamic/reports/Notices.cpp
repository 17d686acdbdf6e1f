/*
 * Turns a notice document into a filled report in two calls: readNoticeInputs gathers the plan
 * number, department and option from the viewer's owner, then buildNotice lays the report out with
 * noticeDesign, runs noticeQuery's main query and, for notices with items, its item query, and
 * fills the report.
 */
#include "reports/Notices.h"

#include "openers/OpenerLookup.h"
#include "report/DataEnvironment.h"
#include "reports/PrintOptionsWindow.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QWidget>

namespace tarvel {

using Option = NoticeDocument::Option;

namespace {

QString optionText(const NoticeDocument &doc, const QWidget *owner)
{
    // Texts are taken by position, Option1 giving the first, so a status notice reads three
    // buttons and an intactness notice two; the first checked one wins, and none checked gives an
    // empty text.
    static const QStringList status{QStringLiteral("未实施"), QStringLiteral("已实施"), QStringLiteral("已实施但有问题")};
    static const QStringList intactness{QStringLiteral("是"), QStringLiteral("否")};
    const QStringList &texts = doc.option == Option::Status ? status : intactness;
    for (int i = 0; i < texts.size(); ++i) {
        const auto *b = owner->findChild<const QAbstractButton *>(QStringLiteral("Option%1").arg(i + 1));
        if (b && b->isChecked())
            return texts.at(i);
    }
    return {};
}

} // namespace

bool readNoticeInputs(const NoticeDocument &doc, QWidget *owner, NoticeInputs *inputs, QString *error)
{
    auto fail = [error](const QString &text) {
        if (error)
            *error = text;
        return false;
    };
    // On any failure *inputs is left untouched; inputs itself must not be null.
    if (!owner)
        return fail(QStringLiteral("打印预览没有打开它的窗口"));
    NoticeInputs in;
    if (doc.option != Option::None)
        in.condition = optionText(doc, owner);

    const auto *plan = findOpenerAs<PlanNumberHolder>(owner, doc.planWindow);
    if (!plan)
        return fail(QStringLiteral("找不到窗口 %1").arg(doc.planWindow));
    in.planNumber = plan->il_id;

    // Documents without a department box keep NoticeInputs' default department, and noticeQuery
    // adds no department filter for them.
    if (!doc.departmentBox.isEmpty()) {
        const auto *box = owner->findChild<const QComboBox *>(doc.departmentBox);
        if (!box)
            return fail(QStringLiteral("找不到部门列表 %1").arg(doc.departmentBox));
        in.department = box->currentText();
    }
    *inputs = in;
    return true;
}

qorva::report::Report buildNotice(const NoticeDocument &doc, const NoticeInputs &inputs, const QSqlDatabase &db,
                                  qorva::DbError *err)
{
    qorva::report::Report report = noticeDesign(doc, inputs);
    const NoticeQuery q = noticeQuery(doc, inputs);
    qorva::report::DataEnvironment env(db);
    env.addCommand(report.command, q.text);
    // The command is added and then given its text and binds; each item table gets the item query
    // the same way.
    env.setCommand(report.command, q.text, q.binds);
    for (qorva::report::SubTable &sub : report.subs) {
        env.addCommand(sub.command, q.subText);
        env.setCommand(sub.command, q.subText, q.subBinds);
    }
    // The report is returned even when filling fails; the error only reaches callers that pass
    // err.
    const qorva::DbError e = report.fill(env);
    if (err)
        *err = e;
    return report;
}

} // namespace tarvel

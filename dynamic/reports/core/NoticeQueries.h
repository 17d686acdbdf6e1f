#pragma once
#include <QList>
#include <QString>
#include <QVariantList>

namespace tarvel {

// The eleven printed documents of the care plans that the report viewer shows, one per caller
// tag: plan notices, execution reports, the monthly intactness and the running hours.

// What the viewer takes from the windows that open it.
struct NoticeInputs {
    qint32 planNumber = 0; // il_id: `jhbh` of the plan or month
    QString department;    // text of the department list; "全部" means every department
    QString condition;     // status text ("未实施", ...) or intactness ("是" / "否"); empty when unused
};

inline const QString kAllDepartments = QStringLiteral("全部");

struct NoticeDocument {
    enum class Option { None, Status, Intactness };

    QString tag;
    QString caption;       // the viewer's caption and the notice's title
    QString design;        // name of the report design (and of its data command)
    QString planWindow;    // the window whose `il_id` is the plan number
    QString departmentBox; // the opener's department list ("Combo1", "Combo2"), or none
    Option option = Option::None;
    QString subDesign;     // the subreport, for two documents
};

const QList<NoticeDocument> &noticeDocuments();
const NoticeDocument *noticeDocument(const QString &tag); // nullptr for a tag that names none

// The statement of a document and of its subreport, every value bound.
struct NoticeQuery {
    QString text;
    QVariantList binds;
    QString subText;
    QVariantList subBinds;
};
NoticeQuery noticeQuery(const NoticeDocument &doc, const NoticeInputs &inputs);

} // namespace tarvel

#pragma once
#include "repairs/core/Messages.h"

#include <QString>

namespace tarvel {

// Accident records and fault records: two tables of one shape kept in twin windows. A kind
// names its table, its first record number, its name lists and the forms that serve it; the
// captions and messages follow from its word ("事故" or "故障").
struct RecordKind {
    QString word;       // "事故" / "故障": also the source text of a plan made from a record
    QString formName;   // the record window
    QString table;      // from code only
    qint64 firstNumber; // the number of the first record of an empty table
    QString typeList;   // lxqf of the type list
    QString causeList;  // lxqf of the cause list
    QString searchForm; // equipment search
    QString planForm;   // repair plan from a record
    QString viewForm;   // plans of a record
    QString printForm;  // print options
    QString command;    // data command of the print
    QString report;     // the print's report

    QString caption() const { return QStringLiteral("设备") + word + QStringLiteral("记录"); }
    QString typeLabel() const { return word + QStringLiteral("类型"); }
    QString causeLabel() const { return word + QStringLiteral("原因"); }
    QString lossLabel() const { return word + QStringLiteral("损失"); }
    QString courseLabel() const { return word + QStringLiteral("经过："); }
    QString courseEmpty() const { return notEmptyMessage(word + QStringLiteral("经过")); }
    QString tabCaption(int tab) const; // 0 明细, 1 列表, 2 检索
    QString deleteQuestion() const;
    QString printCaption() const { return QStringLiteral("设备") + word + QStringLiteral("记录的打印"); }
    QString reportTitle() const { return QStringLiteral("设备") + word + QStringLiteral("记录单"); }
};

const RecordKind &accidentRecords();
const RecordKind &faultRecords();


} // namespace tarvel

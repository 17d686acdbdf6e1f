/*
 * Derives the tab captions and the delete warning of a record kind from its word. It also builds
 * the two kinds, accident and fault, as function-local statics created on the first call and kept
 * for the program's life. The two kinds differ in their word, forms, table, first number, name
 * lists, and print command and report.
 */
#include "accidents/core/RecordKind.h"

#include "repairs/core/NameLists.h"
#include "repairs/core/PlanNumbers.h"

namespace tarvel {

QString RecordKind::tabCaption(int tab) const
{
    // tab must be 0, 1 or 2; for the accident kind, tab 1 gives "事故记录列表".
    static const char *const kTabs[] = {"记录明细", "记录列表", "记录检索"};
    return word + QString::fromUtf8(kTabs[tab]);
}

QString RecordKind::deleteQuestion() const
{
    return QStringLiteral("警告：该") + word + QStringLiteral("记录一旦删除，与其相对应的维修计划及维修单将一并删除，继续吗？");
}

const RecordKind &accidentRecords()
{
    // The initialisers follow the order of RecordKind's members, from word to report; a member
    // added in between shifts every value after it.
    static const RecordKind kind{QStringLiteral("事故"),          QStringLiteral("FormShigu"),
                                 QStringLiteral("sg_sgqkb"),      kAccidentFirst,
                                 kAccidentTypes,                  kAccidentCauses,
                                 QStringLiteral("FormFindzySG"),  QStringLiteral("FormshiguWxAdd"),
                                 QStringLiteral("FormshiguWxView"), QStringLiteral("FormshiguPrint"),
                                 QStringLiteral("decshigu"),      QStringLiteral("drcshigu")};
    return kind;
}

const RecordKind &faultRecords()
{
    static const RecordKind kind{QStringLiteral("故障"),            QStringLiteral("Formguzhang"),
                                 QStringLiteral("gz_gzqkb"),        kFaultFirst,
                                 kFaultTypes,                       kFaultCauses,
                                 QStringLiteral("FormFindzyGZ"),    QStringLiteral("FormguzhangWxAdd"),
                                 QStringLiteral("FormguzhangWxView"), QStringLiteral("FormGuzhangPrint"),
                                 QStringLiteral("decguzhang"),      QStringLiteral("drcguzhang")};
    return kind;
}

} // namespace tarvel

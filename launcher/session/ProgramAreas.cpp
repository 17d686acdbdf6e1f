/*
 * Holds the fixed table of the three program areas and looks up an entry by its exact area name.
 * It builds the paths of a program file and of an area's help document from the base folder.
 */
#include "session/ProgramAreas.h"

#include <QDir>

namespace qorva::launcher {

const QList<ProgramArea> &programAreas()
{
    // The static is built on the first call. findArea hands out pointers into it, and these stay
    // valid until the program ends.
    static const QList<ProgramArea> areas{
        {kAreaLedger, QStringLiteral("morbane"), QStringLiteral("固定资产"), QStringLiteral("menuGDZC"),
         QStringLiteral("ledger.html"),
         {QStringLiteral("设备数据管理"), QStringLiteral("设备状态管理"), QStringLiteral("设备折旧与增值"),
          QStringLiteral("设备汇总打印"), QStringLiteral("基础数据设置")}},
        {kAreaDynamic, QStringLiteral("tarvel"), QStringLiteral("动态管理"), QStringLiteral("menuZTGL"),
         QStringLiteral("dynamic.html"),
         {QStringLiteral("一级保养"), QStringLiteral("二级保养"), QStringLiteral("设备点检"), QStringLiteral("设备完好"),
          QStringLiteral("设备状态检测"), QStringLiteral("设备润滑"), QStringLiteral("事故及维修")}},
        {kAreaSpares, QStringLiteral("spindrel"), QStringLiteral("备品备件"), QStringLiteral("menuBPBJ"),
         QStringLiteral("spareparts.html"),
         {QStringLiteral("库房管理"), QStringLiteral("进出库管理"), QStringLiteral("查询"), QStringLiteral("库存管理"),
          QStringLiteral("基础数据打印"), QStringLiteral("数据统计"), QStringLiteral("数据维护")}},
    };
    return areas;
}

const ProgramArea *findArea(const QString &area)
{
    for (const ProgramArea &a : programAreas()) {
        // The match is exact and case-sensitive, as QString equality is.
        if (a.area == area)
            return &a;
    }
    return nullptr;
}

QStringList vocabulary(const QString &area)
{
    const ProgramArea *a = findArea(area);
    return a ? a->rights : QStringList();
}

QString programPath(const QString &base, const QString &program) { return QDir(base).filePath(program); }

QString helpDocumentPath(const QString &base, const QString &area)
{
    const ProgramArea *a = findArea(area);
    // An unknown area gives an empty path, which callers then fail to find as a file.
    return a ? QDir(base).filePath(QStringLiteral("help/") + a->helpFile) : QString();
}

} // namespace qorva::launcher

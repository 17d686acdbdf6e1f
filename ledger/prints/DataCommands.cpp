/*
 * Builds the data environment of the banded reports over the given connection. It adds a fixed
 * table of fifteen command names, each with its designed SELECT on the equipment tables, to a
 * DataEnvironment in table order and returns it.
 */
#include "prints/DataCommands.h"

namespace qorva::ledger {

report::DataEnvironment deEquipment(const QSqlDatabase &db)
{
    // Static const, so the table is built once and read again on every call. Its names and
    // statements are plain ASCII, so fromLatin1 reads them unchanged.
    static const struct {
        const char *name;
        const char *design;
    } commands[] = {
        {"decincident", "SELECT * FROM incident"},
        {"debigsort", "SELECT * FROM bigsort"},
        {"dexishu", "SELECT * FROM xishu"},
        {"decgeneral", "SELECT * FROM generaltable"},
        {"decserviceyear", "SELECT * FROM serviceyear"},
        {"decReport", "SELECT * FROM basedata"},
        {"decmaintain", "SELECT * FROM maintain"},
        {"dechuizong", "SELECT * FROM tem_sumtable"},
        {"decCorrespond", "SELECT * FROM Correspond"},
        {"decEquipment", "SELECT * FROM basedata, department WHERE basedata.BMNM = department.bmnm"},
        {"decReportdetail", "SELECT * FROM Report"},
        {"find_report", "SELECT * FROM find_report"},
        {"decfbd", "SELECT * FROM basedata, equipmentstate"},
        {"deczengzhi", "SELECT * FROM basedata, deptable"},
        {"decyizhuang", "SELECT * FROM yizhuang, basedata WHERE yizhuang.yz_equipmentid = basedata.EQUIPMENTID"},
    };
    report::DataEnvironment env(db);
    // Each name is added once here; a print later sets the statement of its command by that name
    // before running it.
    for (const auto &c : commands)
        env.addCommand(QString::fromLatin1(c.name), QString::fromLatin1(c.design));
    return env;
}

} // namespace qorva::ledger

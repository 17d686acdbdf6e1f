#include "shared/MachineRows.h"

namespace tarvel {

MachineRows readMachineRows(QSqlQuery &query)
{
    MachineRows rows;
    while (query.next())
        rows.append({query.value(0).toInt(), query.value(1).toString(), query.value(2).toString()});
    query.finish();
    return rows;
}

} // namespace tarvel

/*
 * Registers every designed report command when the data environment is constructed, and provides
 * one static instance that is pointed at the shared connection again on each call.
 */
#include "reports/DataEnvironment1.h"

#include "reports/core/ReportCommands.h"
#include "shell/Submain.h"

namespace tarvel {

const QList<QPair<QString, QString>> &DataEnvironment1::designedCommands() { return reportCommands(); }

DataEnvironment1::DataEnvironment1(const QSqlDatabase &db) : DataEnvironment(db)
{
    for (const auto &[name, text] : designedCommands())
        addCommand(name, text);
}

DataEnvironment1 &data_environment1()
{
    static DataEnvironment1 env;
    env.setDatabase(shared_connection()); // follows the connection the start-up opened
    return env;
}

} // namespace tarvel

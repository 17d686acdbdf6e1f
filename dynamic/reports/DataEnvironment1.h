#pragma once
#include "report/DataEnvironment.h"

#include <QSqlDatabase>

namespace tarvel {

// The data environment of `tarvel`'s banded reports: eleven named commands with their designed
// texts. The "dec" commands are replaced and run (stored text extended by bound conditions and
// an order); the other six are opened with a text of their own. See DataEnvironment for both.
//
// It runs on the shared connection: the oil-use and intactness work lists it reads
// (`rhjh_yy_temp`, `wh_tz_temp2`, `wh_yb_temp`) are TEMP tables of the connection that fills
// them.
class DataEnvironment1 : public qorva::report::DataEnvironment {
public:
    explicit DataEnvironment1(const QSqlDatabase &db = {});

    // The commands in their designed order, with their designed texts.
    static const QList<QPair<QString, QString>> &designedCommands();
};

// The program's one data environment, on the shared connection. A command keeps a replaced
// statement until the next replacement.
DataEnvironment1 &data_environment1();

} // namespace tarvel

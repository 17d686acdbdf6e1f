#include "shared/GuardPrompt.h"

#include "gui/MessageBox.h"
#include "shared/DeleteGuard.h"
#include "shared/Rounding.h"

namespace qorva::ledger {

bool Module_tarvel::check_equipment_in_use(QWidget *parent, const QSqlDatabase &db, qint64 equipmentId, DbError *err)
{
    const std::optional<QString> reason = equipmentInUse(db, equipmentId, err);
    if (!reason)
        return false;
    msg::information(parent, *reason);
    return true;
}

double roundOrWarn(QWidget *parent, double value, int places)
{
    bool refused = false;
    const double r = round_to_digits(value, places, &refused);
    if (refused)
        msg::warning(parent, kInvalidCallMessage);
    return r;
}

} // namespace qorva::ledger

#include "intactness/core/LedgerDefinition.h"

namespace tarvel {

const qorva::LedgerKind &intactnessLedgers()
{
    // A stored code is shown by its character and position, whatever its kind.
    static const qorva::LedgerKind kind{QStringLiteral("sz_tz"), QStringLiteral("SORT1"), QStringLiteral("LABEL"),
                                        QStringLiteral("CHARACTER1"), {kShopLedger, kNotIntactLedger}, false};
    return kind;
}

} // namespace tarvel

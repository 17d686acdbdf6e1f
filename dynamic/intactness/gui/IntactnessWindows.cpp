/*
 * Registers one factory per form name; each factory builds a new window under the given owner, and
 * every form except Form_whqk is given shared_connection() as its database.
 */
#include "intactness/gui/IntactnessWindows.h"

#include "intactness/gui/Form_sz_tz.h"
#include "intactness/gui/Form_whdy.h"
#include "intactness/gui/Form_whqk.h"
#include "intactness/gui/Form_whtz_print.h"
#include "intactness/gui/Form_whyb_print.h"
#include "shell/Submain.h"
#include "shell/WindowCatalog.h"

namespace tarvel {

void registerIntactnessWindows()
{
    registerWindow(QStringLiteral("Form_whdy"), [](QWidget *owner) { return new Form_whdy(shared_connection(), owner); });
    // Form_whqk's constructor takes only its owner, so no connection is passed.
    registerWindow(QStringLiteral("Form_whqk"), [](QWidget *owner) { return new Form_whqk(owner); });
    registerWindow(QStringLiteral("Form_whtz_print"),
                   [](QWidget *owner) { return new Form_whtz_print(shared_connection(), owner); });
    registerWindow(QStringLiteral("Form_whyb_print"),
                   [](QWidget *owner) { return new Form_whyb_print(shared_connection(), owner); });
    registerWindow(QStringLiteral("Form_sz_tz"), [](QWidget *owner) { return new Form_sz_tz(shared_connection(), owner); });
}

} // namespace tarvel

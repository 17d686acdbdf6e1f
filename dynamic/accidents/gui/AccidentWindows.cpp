/*
 * Registers a factory for each record kind and for each type-list member under its window name, so
 * the catalogue builds each window only when asked for it.
 */
#include "accidents/gui/AccidentWindows.h"

#include "accidents/gui/FormSglx.h"
#include "accidents/gui/FormShigu.h"
#include "shell/WindowCatalog.h"

namespace tarvel {

void registerAccidentWindows()
{
    for (const RecordKind *kind : {&accidentRecords(), &faultRecords()})
        registerWindow(kind->formName, [kind](QWidget *owner) { return new FormShigu(*kind, owner); });
    for (const TypeListMember &m : typeListMembers())
        registerWindow(m.form, [&m](QWidget *owner) { return new FormSglx(m, owner); });
}

} // namespace tarvel

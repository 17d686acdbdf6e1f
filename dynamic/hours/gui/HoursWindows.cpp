/*
 * Registers one factory each for Form_tsdy and Form_tsqk under their form names; Form_tsdy is
 * built over the shared connection, and each window gets the given owner.
 */
#include "hours/gui/HoursWindows.h"

#include "hours/gui/Form_tsdy.h"
#include "hours/gui/Form_tsqk.h"
#include "shell/Submain.h"
#include "shell/WindowCatalog.h"

namespace tarvel {

void registerHoursWindows()
{
    registerWindow(QStringLiteral("Form_tsdy"), [](QWidget *owner) { return new Form_tsdy(shared_connection(), owner); });
    registerWindow(QStringLiteral("Form_tsqk"), [](QWidget *owner) { return new Form_tsqk(owner); });
}

} // namespace tarvel

#include "shared/SharedDialogs.h"

#include "shared/Form_bydy_lbadd.h"
#include "shared/Form_bydy_sbadd.h"
#include "shared/Form_save_cancel.h"

namespace tarvel {

void showSavePrompt(QWidget *owner)
{
    Form_save_cancel prompt(owner);
    prompt.exec();
}

void showAddEquipment(QWidget *owner)
{
    Form_bydy_sbadd picker(owner);
    picker.exec();
}

void showAddCategory(QWidget *owner)
{
    Form_bydy_lbadd picker(owner);
    picker.exec();
}

} // namespace tarvel

#include "freereport/FontChoice.h"

#include <QFontDialog>

namespace qorva::ledger {

std::optional<QFont> chooseFontDialog(QWidget *parent, const QFont &initial)
{
    if (FontScript *s = FontScript::active())
        return s->take();
    bool ok = false;
    const QFont f = QFontDialog::getFont(&ok, initial, parent, QStringLiteral("字体"));
    return ok ? std::optional<QFont>(f) : std::nullopt;
}

} // namespace qorva::ledger

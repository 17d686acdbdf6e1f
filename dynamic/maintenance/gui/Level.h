#pragma once
#include <QString>

class QWidget;

namespace tarvel {

// The maintenance level ("by1" or "by2") of the Form_bydy that owns `owner` (directly or through
// its owners); "by1" without one.
QString levelOfOpener(QWidget *owner);

} // namespace tarvel

#pragma once

#include <QFont>

#include "form/design.h"

namespace ui {

// A font of the form's design. Where the Windows fonts are missing,
// Liberation Serif (for the rounded, narrow Andalus) and Liberation Sans
// (metrics of Arial, close to MS Sans Serif) of the same height and weight
// stand in.
QFont MakeFont(const form::TFont& font);

}  // namespace ui

#pragma once

#include <QColor>

#include "form/design.h"

namespace ui {

// A colour of the form's design as Qt paints it: named colours as they
// are, system colours from the desktop's palette.
QColor ToQColor(const form::TColour& colour);

}  // namespace ui

#pragma once

#include <QFont>

namespace ui {

// The window's two typefaces by character height in pixels. Where the
// Windows fonts are missing, Liberation Serif (for the rounded, narrow
// Andalus) and Liberation Sans (metrics of Arial, close to MS Sans Serif)
// of the same height and weight stand in.
QFont AndalusFont(int pixelHeight);  // always bold
QFont SansSerifFont(int pixelHeight, bool bold = false);

}  // namespace ui

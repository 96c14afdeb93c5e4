#pragma once

#include <QString>

class QWidget;

namespace ui {

enum class TBoxIcon { None, Stop };

// A modal box with `text` and one "OK" button, captioned `title` and centred
// on the screen; returns once it is closed by OK, Enter, Esc or its close
// button. The text wraps at blanks to at most half the screen's width.
void ShowMessageBox(QWidget* parent, const QString& title, const QString& text,
                    TBoxIcon icon = TBoxIcon::None);

}  // namespace ui

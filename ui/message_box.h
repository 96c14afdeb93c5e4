#pragma once

#include <QString>

class QFontMetrics;
class QWidget;

namespace ui {

enum class TBoxIcon { None, Stop };

// A modal box with `text` and one "OK" button, captioned `title` and centred
// on the screen; returns once it is closed by OK, Enter, Esc or its close
// button. The text wraps at blanks to at most half the screen's width.
void ShowMessageBox(QWidget* parent, const QString& title, const QString& text,
                    TBoxIcon icon = TBoxIcon::None);

// `text` broken into lines no wider than `maxWidth`: at blanks only, and
// inside a word only where the word alone is wider.
QString WrapAtBlanks(const QString& text, const QFontMetrics& metrics, int maxWidth);

}  // namespace ui

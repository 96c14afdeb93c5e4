#pragma once

#include <QString>

namespace ui {

// The title that captions every message box: the executable's file name up
// to its first ".", every character after the first in lower case.
// "QUIZ.EXE" gives "Quiz", "kennis.quiz.exe" gives "kennis".
QString ApplicationTitle(const QString& executablePath);

}  // namespace ui

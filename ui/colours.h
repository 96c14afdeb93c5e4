#pragma once

#include <QColor>

namespace ui::colours {

inline const QColor kSkyBlue{166, 202, 240};
inline const QColor kFuchsia{255, 0, 255};
inline const QColor kYellow{255, 255, 0};
inline const QColor kAqua{0, 255, 255};
inline const QColor kLime{0, 255, 0};
inline const QColor kCream{255, 251, 240};
inline const QColor kRed{255, 0, 0};
// The border of an active window in the classic Windows scheme; no Linux
// desktop palette has a colour of that meaning.
inline const QColor kActiveBorder{180, 180, 180};

}  // namespace ui::colours

/*
 * Keeps the scroll position in the window's own bar, within the range and page last set there.
 */
#include "win/scrolling.h"

#include <algorithm>

namespace win {

int Scroll(HWND hwnd, int bar, int request, int lineStep) {
  SCROLLINFO info{sizeof info, SIF_ALL, 0, 0, 0, 0, 0};
  ::GetScrollInfo(hwnd, bar, &info);
  int position = info.nPos;
  const int page = static_cast<int>(std::max<UINT>(info.nPage, 1));
  switch (request) {
    case SB_LINEUP: position -= lineStep; break;
    case SB_LINEDOWN: position += lineStep; break;
    case SB_PAGEUP: position -= page; break;
    case SB_PAGEDOWN: position += page; break;
    case SB_THUMBTRACK:
    // The full 32-bit position; the scroll message itself carries only 16 bits.
    case SB_THUMBPOSITION: position = info.nTrackPos; break;
    case SB_TOP: position = info.nMin; break;
    case SB_BOTTOM: position = info.nMax; break;
    default: break;
  }
  // The position may be out of range here; Windows clamps it, hence the read back: with range 0 to
  // 299 and page 100, 290 becomes 200.
  info.fMask = SIF_POS;
  info.nPos = position;
  ::SetScrollInfo(hwnd, bar, &info, TRUE);
  ::GetScrollInfo(hwnd, bar, &info);
  return info.nPos;
}

void SetScrollRange(HWND hwnd, int bar, LONG extent, LONG page) {
  // The maximum is inclusive: an extent of 300 gives 0 to 299.
  SCROLLINFO info{sizeof info,
                  SIF_RANGE | SIF_PAGE,
                  0,
                  std::max<int>(extent - 1, 0),
                  static_cast<UINT>(page),
                  0,
                  0};
  ::SetScrollInfo(hwnd, bar, &info, TRUE);
}

}  // namespace win

#include "win/box_text.h"

#include <algorithm>

#include "form/box_wrap.h"
#include "form/mnemonics.h"

namespace win {

namespace {

constexpr UINT kLineFormat = DT_SINGLELINE | DT_EXPANDTABS | DT_LEFT | DT_TOP | DT_NOCLIP;

// GDI's own count of what fits, asked of a window of the rest that grows
// until not all of it fits, so that each line costs about its own length,
// not the whole rest's.
std::size_t GuessFit(HDC dc, std::wstring_view rest, int maxWidth) {
  int fit = 0;
  for (std::size_t window = 256;; window *= 2) {
    const std::size_t asked = std::min(window, rest.size());
    SIZE size{};
    ::GetTextExtentExPointW(dc, rest.data(), static_cast<int>(asked), maxWidth, &fit, nullptr,
                            &size);
    if (static_cast<std::size_t>(fit) < asked || asked == rest.size()) break;
  }
  return fit < 1 ? 1 : static_cast<std::size_t>(fit);
}

}  // namespace

// A line is drawn as the form parsed its "&" (form::ForToolkit).
int BoxLineWidth(HDC dc, std::wstring_view line) {
  if (line.empty()) return 0;
  const std::wstring drawn = form::ForToolkit(line);
  RECT rect{0, 0, 0, 0};
  ::DrawTextW(dc, drawn.data(), static_cast<int>(drawn.size()), &rect, kLineFormat | DT_CALCRECT);
  return rect.right - rect.left;
}

void DrawBoxLine(HDC dc, std::wstring_view line, int top, int width, int lineHeight) {
  const std::wstring drawn = form::ForToolkit(line);
  RECT rect{0, top, width, top + lineHeight};
  ::DrawTextW(dc, drawn.data(), static_cast<int>(drawn.size()), &rect, kLineFormat);
}

TBoxText LayOutBoxText(HDC dc, std::wstring_view text, int maxWidth) {
  TBoxText laid;
  TEXTMETRICW metrics{};
  ::GetTextMetricsW(dc, &metrics);
  laid.lineHeight = metrics.tmHeight;
  const form::TTextMeasure<wchar_t> measure{
      [dc](std::wstring_view line) { return BoxLineWidth(dc, line); },
      [dc](std::wstring_view rest, int width) { return GuessFit(dc, rest, width); }};
  laid.lines = form::WrapAtBlanks(text, measure, maxWidth);
  for (const std::wstring& line : laid.lines) {
    const int width = BoxLineWidth(dc, line);
    if (width > laid.width) laid.width = width;
  }
  return laid;
}

}  // namespace win

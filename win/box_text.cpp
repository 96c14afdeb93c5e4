#include "win/box_text.h"

#include <algorithm>

namespace win {

namespace {

constexpr UINT kLineFormat = DT_SINGLELINE | DT_EXPANDTABS | DT_LEFT | DT_TOP | DT_NOCLIP;

// How many characters of `word` from `start` make the widest piece that
// fits; at least one. GDI's own count of what fits makes the guess in one
// call; the line measure confirms it (a tab or a "&" draws otherwise).
std::size_t FittingPiece(HDC dc, std::wstring_view word, std::size_t start, int maxWidth) {
  const std::wstring_view rest = word.substr(start);
  // Asked of a window of the rest that grows until not all of it fits, so
  // that each line costs about its own length, not the whole rest's.
  int fit = 0;
  for (std::size_t window = 256;; window *= 2) {
    const std::size_t asked = std::min(window, rest.size());
    SIZE size{};
    ::GetTextExtentExPointW(dc, rest.data(), static_cast<int>(asked), maxWidth, &fit, nullptr,
                            &size);
    if (static_cast<std::size_t>(fit) < asked || asked == rest.size()) break;
  }
  std::size_t fits = fit < 1 ? 1 : static_cast<std::size_t>(fit);
  if (fits > 1 && BoxLineWidth(dc, rest.substr(0, fits)) > maxWidth) {
    std::size_t low = 1;  // fits; `fits` itself does not
    while (fits - low > 1) {
      const std::size_t middle = low + (fits - low) / 2;
      (BoxLineWidth(dc, rest.substr(0, middle)) <= maxWidth ? low : fits) = middle;
    }
    fits = low;
  }
  return fits;
}

void WrapParagraph(HDC dc, std::wstring_view paragraph, int maxWidth,
                   std::vector<std::wstring>& lines) {
  std::wstring line;
  bool begun = false;
  for (std::size_t begin = 0;;) {
    const std::size_t end = std::min(paragraph.find(L' ', begin), paragraph.size());
    const std::wstring_view word = paragraph.substr(begin, end - begin);
    std::wstring longer = begun ? line + L' ' + std::wstring(word) : std::wstring(word);
    bool fresh = false;
    if (!begun || BoxLineWidth(dc, longer) <= maxWidth) {
      fresh = !begun;
      line = std::move(longer);
      begun = true;
    } else {
      lines.push_back(line);
      line = word;
      fresh = true;
    }
    // A word wider than the box is broken where it must be.
    if (fresh && line.size() > 1 && BoxLineWidth(dc, line) > maxWidth) {
      std::size_t start = 0;
      for (;;) {
        const std::size_t piece = FittingPiece(dc, line, start, maxWidth);
        if (start + piece >= line.size()) break;
        lines.push_back(line.substr(start, piece));
        start += piece;
      }
      line.erase(0, start);
    }
    if (end == paragraph.size()) break;
    begin = end + 1;
  }
  lines.push_back(line);
}

}  // namespace

int BoxLineWidth(HDC dc, std::wstring_view line) {
  if (line.empty()) return 0;
  RECT rect{0, 0, 0, 0};
  ::DrawTextW(dc, line.data(), static_cast<int>(line.size()), &rect, kLineFormat | DT_CALCRECT);
  return rect.right - rect.left;
}

void DrawBoxLine(HDC dc, std::wstring_view line, int top, int width, int lineHeight) {
  RECT rect{0, top, width, top + lineHeight};
  ::DrawTextW(dc, line.data(), static_cast<int>(line.size()), &rect, kLineFormat);
}

TBoxText LayOutBoxText(HDC dc, std::wstring_view text, int maxWidth) {
  TBoxText laid;
  TEXTMETRICW metrics{};
  ::GetTextMetricsW(dc, &metrics);
  laid.lineHeight = metrics.tmHeight;
  for (std::size_t begin = 0;;) {
    const std::size_t end = std::min(text.find(L'\n', begin), text.size());
    std::wstring_view paragraph = text.substr(begin, end - begin);
    if (!paragraph.empty() && paragraph.back() == L'\r') paragraph.remove_suffix(1);
    WrapParagraph(dc, paragraph, maxWidth, laid.lines);
    if (end == text.size()) break;
    begin = end + 1;
  }
  for (const std::wstring& line : laid.lines) {
    const int width = BoxLineWidth(dc, line);
    if (width > laid.width) laid.width = width;
  }
  return laid;
}

}  // namespace win

/*
 * Splits a line into pieces at tabs and by length, recording where each starts in the text and in
 * pixels; drawing then needs the same text and font.
 */
#include "win/label_line.h"

namespace win {

namespace {

constexpr std::size_t kPieceLength = 256;
constexpr UINT kPieceFormat = DT_SINGLELINE | DT_LEFT | DT_TOP | DT_NOCLIP;

int PieceWidth(HDC dc, std::wstring_view piece) {
  RECT rect{0, 0, 0, 0};
  ::DrawTextW(dc, piece.data(), static_cast<int>(piece.size()), &rect, kPieceFormat | DT_CALCRECT);
  return rect.right - rect.left;
}

}  // namespace

TLabelLine LayOutLabelLine(HDC dc, std::wstring_view text) {
  TLabelLine line;
  TEXTMETRICW metrics{};
  ::GetTextMetricsW(dc, &metrics);
  line.extent.cy = metrics.tmHeight;
  const int tab = metrics.tmAveCharWidth * 8;
  int x = 0;
  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] == L'\t') {
      // On to the next stop, even from a stop itself: with stops every 48, both 48 and 50 go to
      // 96. A width of zero would divide by zero.
      x = tab > 0 ? (x / tab + 1) * tab : x;
      ++i;
      continue;
    }
    const std::size_t start = i;
    while (i < text.size() && text[i] != L'\t' && i - start < kPieceLength) {
      // "&x" stays whole (the text is the form's, form::ForToolkit: a "&"
      // is never before a tab).
      const bool pair = text[i] == L'&' && i + 1 < text.size();
      // A pair begun at the last place makes a piece of 257.
      i += pair ? 2u : 1u;
    }
    const int width = PieceWidth(dc, text.substr(start, i - start));
    line.pieces.push_back({start, i - start, x, width});
    x += width;
  }
  line.extent.cx = x;
  return line;
}

void DrawLabelLine(HDC dc, std::wstring_view text, const TLabelLine& line, int offset, int width) {
  for (const TLabelLine::TPiece& piece : line.pieces) {
    const int left = piece.x - offset;
    // Pieces run from left to right, so none after this one shows either.
    if (left >= width) break;
    if (left + piece.width <= 0) continue;
    RECT rect{left, 0, left + piece.width, line.extent.cy};
    ::DrawTextW(dc, text.data() + piece.start, static_cast<int>(piece.length), &rect, kPieceFormat);
  }
}

}  // namespace win

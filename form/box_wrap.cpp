/*
 * Breaks text into lines by measuring candidates through the caller's callbacks. WrapAtBlanks
 * splits at line breaks and hands each paragraph to WrapParagraph, which fills lines word by word
 * and calls FittingPiece for a word too wide for a line of its own. The lines gather in one shared
 * vector, in reading order.
 */
#include "form/box_wrap.h"

#include <algorithm>

namespace form {

namespace {

// How many characters of `word` from `start` make the widest piece that
// fits; at least one.
template <typename Char>
std::size_t FittingPiece(std::basic_string_view<Char> word, std::size_t start,
                         const TTextMeasure<Char>& measure, int maxWidth) {
  const std::basic_string_view<Char> rest = word.substr(start);
  // The clamp needs a non-empty rest, which the caller's loop ensures; the minimum of 1 makes that
  // loop advance even when no character fits.
  std::size_t fits = std::clamp<std::size_t>(measure.guessFit(rest, maxWidth), 1, rest.size());
  if (fits > 1 && measure.lineWidth(rest.substr(0, fits)) > maxWidth) {
    std::size_t low = 1;  // fits; `fits` itself does not
    // Halves the gap between a length that is accepted and one that is too wide. With a guess of 8
    // where 5 fit, it tries 4, 6 and 5, and ends with low at 5.
    while (fits - low > 1) {
      const std::size_t middle = low + (fits - low) / 2;
      (measure.lineWidth(rest.substr(0, middle)) <= maxWidth ? low : fits) = middle;
    }
    fits = low;
  }
  return fits;
}

template <typename Char>
void WrapParagraph(std::basic_string_view<Char> paragraph, const TTextMeasure<Char>& measure,
                   int maxWidth, std::vector<std::basic_string<Char>>& lines) {
  using String = std::basic_string<Char>;
  String line;
  // Tells "no word yet" from an empty first word, so a paragraph's leading blank is kept.
  bool begun = false;
  for (std::size_t begin = 0;;) {
    const std::size_t end = std::min(paragraph.find(Char(' '), begin), paragraph.size());
    const std::basic_string_view<Char> word = paragraph.substr(begin, end - begin);
    String longer = begun ? line + Char(' ') + String(word) : String(word);
    bool fresh = false;
    if (!begun || measure.lineWidth(longer) <= maxWidth) {
      // Only a line holding a single word can still be too wide; a joined one has just been
      // measured.
      fresh = !begun;
      line = std::move(longer);
      begun = true;
    } else {
      lines.push_back(line);
      line = word;
      fresh = true;
    }
    // A word wider than the box is broken where it must be.
    if (fresh && line.size() > 1 && measure.lineWidth(line) > maxWidth) {
      std::size_t start = 0;
      for (;;) {
        const std::size_t piece =
            FittingPiece(std::basic_string_view<Char>(line), start, measure, maxWidth);
        if (start + piece >= line.size()) break;
        lines.push_back(line.substr(start, piece));
        start += piece;
      }
      // The last piece stays in the line, so that the next words can join it.
      line.erase(0, start);
    }
    if (end == paragraph.size()) break;
    begin = end + 1;
  }
  // Runs for an empty paragraph too, so a blank line in the text stays a line.
  lines.push_back(line);
}

}  // namespace

template <typename Char>
std::vector<std::basic_string<Char>> WrapAtBlanks(std::basic_string_view<Char> text,
                                                  const TTextMeasure<Char>& measure, int maxWidth) {
  std::vector<std::basic_string<Char>> lines;
  for (std::size_t begin = 0;;) {
    const std::size_t end = std::min(text.find(Char('\n'), begin), text.size());
    std::basic_string_view<Char> paragraph = text.substr(begin, end - begin);
    if (!paragraph.empty() && paragraph.back() == Char('\r')) paragraph.remove_suffix(1);
    WrapParagraph(paragraph, measure, maxWidth, lines);
    // Tested after wrapping, so empty text gives one empty line and a final line break gives an
    // empty last line.
    if (end == text.size()) break;
    begin = end + 1;
  }
  return lines;
}

// Qt's text is UTF-16 as char16_t, the Windows API's as wchar_t.
template std::vector<std::u16string> WrapAtBlanks(std::u16string_view,
                                                  const TTextMeasure<char16_t>&, int);
template std::vector<std::wstring> WrapAtBlanks(std::wstring_view, const TTextMeasure<wchar_t>&,
                                                int);

}  // namespace form

#include "tools/checks/text_width.h"

#include <array>
#include <cmath>

namespace tools::checks {

namespace {

// Advance widths in 1/2048 em of Liberation Serif Bold, the face both
// editions show questions and options in where Andalus is missing (and
// metric for metric Times New Roman Bold), for the Windows-1252 bytes 0x20
// to 0xFF; the five bytes without a character measure as the font's box.
constexpr std::array<int, 224> kAdvances{
    512,  682,  1137, 1024, 1024, 2048, 1706, 569,  682,  682,  1024, 1167, 512,  682,  512,  569,
    1024, 1024, 1024, 1024, 1024, 1024, 1024, 1024, 1024, 1024, 682,  682,  1167, 1167, 1167, 1024,
    1905, 1479, 1366, 1479, 1479, 1366, 1251, 1593, 1593, 797,  1024, 1593, 1366, 1933, 1479, 1593,
    1251, 1593, 1479, 1139, 1366, 1479, 1479, 2048, 1479, 1479, 1366, 682,  569,  682,  1190, 1024,
    682,  1024, 1139, 909,  1139, 909,  682,  1024, 1139, 569,  682,  1139, 569,  1706, 1139, 1024,
    1139, 1139, 909,  797,  682,  1139, 1024, 1479, 1024, 1024, 909,  807,  451,  807,  1065, 748,
    1024, 748,  682,  1024, 1024, 2048, 1024, 1024, 682,  2048, 1139, 682,  2048, 748,  1366, 748,
    748,  682,  682,  1024, 1024, 717,  1024, 2048, 682,  2048, 797,  682,  1479, 748,  909,  1479,
    512,  682,  1024, 1024, 1024, 1024, 451,  1024, 682,  1530, 614,  1024, 1167, 682,  1530, 1024,
    819,  1124, 614,  614,  682,  1180, 1106, 512,  682,  614,  676,  1024, 1536, 1536, 1536, 1024,
    1479, 1479, 1479, 1479, 1479, 1479, 2048, 1479, 1366, 1366, 1366, 1366, 797,  797,  797,  797,
    1479, 1479, 1593, 1593, 1593, 1593, 1593, 1167, 1593, 1479, 1479, 1479, 1479, 1479, 1251, 1139,
    1024, 1024, 1024, 1024, 1024, 1024, 1479, 909,  909,  909,  909,  909,  569,  569,  569,  569,
    1024, 1139, 1024, 1024, 1024, 1024, 1024, 1124, 1024, 1139, 1139, 1139, 1139, 1024, 1139, 1024};
constexpr int kUnitsPerEm = 2048;
// Windows rounds each glyph to whole pixels and hints it, which made text
// up to 1% wider than here; the rest is room for Andalus itself.
constexpr double kMargin = 1.02;

}  // namespace

int EstimatedWidth(std::string_view text, int pixelHeight) {
  long units = 0;
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\t') {
      units += 8 * kAdvances[0];  // a tab stop is up to eight blanks away
    } else if (byte >= 0x20) {
      units += kAdvances[byte - 0x20];
    } else {
      units += kAdvances[0x7F - 0x20];  // a control character shows as the box
    }
  }
  return static_cast<int>(
      std::ceil(static_cast<double>(units) * pixelHeight / kUnitsPerEm * kMargin));
}

}  // namespace tools::checks

#include "tools/common/character_names.h"

#include <array>
#include <cstdio>
#include <string_view>

#include "tools/common/text.h"

namespace tools {

namespace {

struct TName {
  char32_t character;
  std::string_view name;
};

// The ones a teacher cannot tell apart on screen from a blank, a hyphen or
// nothing at all.
constexpr std::array<TName, 29> kNames{{
    {0x0009, "een tab"},
    {0x00A0, "een harde spatie"},
    {0x00AD, "een zacht afbreekstreepje (onzichtbaar)"},
    {0x034F, "een onzichtbaar verbindingsteken"},
    {0x061C, "een onzichtbaar richtingsteken"},
    {0x115F, "een onzichtbare opvulletter"},
    {0x180E, "een onzichtbare scheiding"},
    {0x2002, "een brede spatie"},
    {0x2003, "een brede spatie"},
    {0x2007, "een cijferspatie"},
    {0x2009, "een smalle spatie"},
    {0x200A, "een haarspatie"},
    {0x200B, "een onzichtbare spatie"},
    {0x200C, "een onzichtbaar scheidingsteken"},
    {0x200D, "een onzichtbaar verbindingsteken"},
    {0x200E, "een onzichtbaar richtingsteken"},
    {0x200F, "een onzichtbaar richtingsteken"},
    {0x2010, "een koppelteken dat op - lijkt"},
    {0x2011, "een vast koppelteken dat op - lijkt"},
    {0x2012, "een cijferstreepje dat op - lijkt"},
    {0x2028, "een regelscheiding"},
    {0x2029, "een alineascheiding"},
    {0x202F, "een smalle harde spatie"},
    {0x205F, "een wiskundige spatie"},
    {0x2060, "een onzichtbaar verbindingsteken"},
    {0x2212, "een minteken dat op - lijkt"},
    {0x2215, "een deelstreep die op / lijkt"},
    {0x3000, "een brede Aziatische spatie"},
    {0xFEFF, "een onzichtbaar kenmerk (byte-order mark)"},
}};

std::string CodePoint(char32_t c) {
  char text[16];
  std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(c));
  return text;
}

}  // namespace

std::string DescribeCharacter(char32_t c) {
  for (const TName& name : kNames) {
    if (name.character == c) return CodePoint(c) + ", " + std::string(name.name);
  }
  if (c < 0x20 || (c >= 0x7F && c <= 0x9F)) return CodePoint(c) + ", een onzichtbaar stuurteken";
  if ((c >= 0x2000 && c <= 0x200A) || (c >= 0x2060 && c <= 0x206F) ||
      (c >= 0xFE00 && c <= 0xFE0F) || (c >= 0xE0000 && c <= 0xE007F)) {
    return CodePoint(c) + ", een onzichtbaar teken";
  }
  std::string shown;
  AppendUtf8(shown, c);
  return "\"" + shown + "\" (" + CodePoint(c) + ")";
}

}  // namespace tools

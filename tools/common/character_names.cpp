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

struct TStandIn {
  char32_t character;
  std::string_view text;
};

// Characters teachers paste from a word processor or a web page, with what
// the game can show for each.
constexpr std::array<TStandIn, 62> kStandIns{{
    {0x00A0, " "},       {0x2002, " "},        {0x2003, " "},     {0x2007, " "},
    {0x2009, " "},       {0x200A, " "},        {0x202F, " "},     {0x205F, " "},
    {0x3000, " "},       {0x200B, ""},         {0x200C, ""},      {0x200D, ""},
    {0x200E, ""},        {0x200F, ""},         {0x2060, ""},      {0xFEFF, ""},
    {0x00AD, ""},        {0x034F, ""},         {0x2010, "-"},     {0x2011, "-"},
    {0x2012, "-"},       {0x2212, "-"},        {0x2215, "/"},     {0x2070, "0"},
    {0x2074, "4"},       {0x2075, "5"},        {0x2076, "6"},     {0x2077, "7"},
    {0x2078, "8"},       {0x2079, "9"},        {0x2192, "->"},    {0x2190, "<-"},
    {0x2194, "<->"},     {0x21D2, "=>"},       {0x21D0, "<="},    {0x21D4, "<=>"},
    {0x2265, ">="},      {0x2264, "<="},       {0x2260, "=/="},   {0x2248, "~"},
    {0x221A, "wortel "}, {0x221E, "oneindig"}, {0x03C0, "pi"},    {0x03B1, "alfa"},
    {0x03B2, "bèta"},    {0x03B3, "gamma"},    {0x03B4, "delta"}, {0x0394, "Delta"},
    {0x03BB, "lambda"},  {0x03BC, "µ"},        {0x03A9, "Omega"}, {0x03C3, "sigma"},
    {0x03A3, "Sigma"},   {0x03B8, "theta"},    {0x2153, "1/3"},   {0x2154, "2/3"},
    {0x215B, "1/8"},     {0x2713, "v"},        {0x2717, "x"},     {0xFB01, "fi"},
    {0xFB02, "fl"},      {0x2032, "'"},
}};

// At least four hex digits, more when needed: 0x9 gives U+0009, 0xE0001 gives U+E0001. The longest
// result, eight digits, fits the 16 bytes with its terminator.
std::string CodePoint(char32_t c) {
  char text[16];
  std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(c));
  return text;
}

}  // namespace

std::string DescribeCharacter(char32_t c) {
  // Exact names go before the ranges below, which overlap them: a tab would otherwise be called a
  // control character, and U+200A just an invisible one.
  for (const TName& name : kNames) {
    if (name.character == c) return CodePoint(c) + ", " + std::string(name.name);
  }
  // C0 controls, DEL and the C1 controls, which would show nothing useful between quotes.
  if (c < 0x20 || (c >= 0x7F && c <= 0x9F)) return CodePoint(c) + ", een onzichtbaar stuurteken";
  // Spaces, format characters, variation selectors and tags without a row of their own, such as
  // U+2000 or U+FE0F.
  if ((c >= 0x2000 && c <= 0x200A) || (c >= 0x2060 && c <= 0x206F) ||
      (c >= 0xFE00 && c <= 0xFE0F) || (c >= 0xE0000 && c <= 0xE007F)) {
    return CodePoint(c) + ", een onzichtbaar teken";
  }
  std::string shown;
  AppendUtf8(shown, c);
  return "\"" + shown + "\" (" + CodePoint(c) + ")";
}

// An empty string means drop the character, while nullopt means no replacement is known, so
// callers must test the optional and not the text.
std::optional<std::string> StandIn(char32_t c) {
  // Subscript digits: H₂O, CO₂.
  if (c >= 0x2080 && c <= 0x2089) return std::string(1, static_cast<char>('0' + (c - 0x2080)));
  for (const TStandIn& standIn : kStandIns) {
    // The text may itself be non-ASCII, as for U+03BC, so it still needs converting to
    // Windows-1252.
    if (standIn.character == c) return std::string(standIn.text);
  }
  return std::nullopt;
}

}  // namespace tools

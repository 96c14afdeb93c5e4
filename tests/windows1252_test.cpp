// The one Windows-1252 table every front end and the tools convert with.
#include "quiz/windows1252.h"

#include <gtest/gtest.h>

namespace quiz::test {
namespace {

// The round trip shows that no two bytes share a character. The counter is an int because an
// unsigned char would wrap from 255 to 0 and never end the loop.
TEST(Windows1252, EveryByteHasOneCharacterAndComesBack) {
  for (int byte = 0; byte < 256; ++byte) {
    const char32_t c = Windows1252Character(static_cast<unsigned char>(byte));
    EXPECT_EQ(Windows1252Byte(c), static_cast<unsigned char>(byte)) << byte;
  }
  // A round trip alone would pass for any one-to-one table, so these fixed pairs pin the values
  // themselves.
  const struct {
    unsigned char byte;
    char32_t character;
  } cases[] = {
      {0x41, U'A'},      {0x80, U'\u20AC'}, {0x81, U'\u0081'}, {0x8D, U'\u008D'}, {0x8F, U'\u008F'},
      {0x90, U'\u0090'}, {0x9D, U'\u009D'}, {0x9F, U'\u0178'}, {0xA0, U'\u00A0'}, {0xE9, U'\u00E9'},
  };
  for (const auto& test : cases) EXPECT_EQ(Windows1252Character(test.byte), test.character);
}

TEST(Windows1252, CharactersTheCodePageLacksHaveNoByte) {
  // Cutting a character down to its low byte would give U+0430 the byte 0x30. U+0080 has none
  // because 0x80 is the euro sign.
  for (const char32_t c : {U'\u0430', U'\u2212', U'\u01A0', U'\U0001F600', U'\u0080'}) {
    EXPECT_EQ(Windows1252Byte(c), std::nullopt) << static_cast<unsigned>(c);
  }
}

}  // namespace
}  // namespace quiz::test

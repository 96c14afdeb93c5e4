#include "quiz/page_carrier.h"

#include <gtest/gtest.h>

namespace quiz::test {
namespace {

TEST(PageCarrier, TakesTheKnownFilesAndPassesOverWhatIsNot) {
  const std::string text = "\n" + CarrierLine("vragen.txt", "W\xE9l?\r\n") + "onbekend.txt " +
                           EncodeBase64("x") + "\n" + "antwoorden.txt niet*base64\n" +  // damaged
                           "  antwoordsleutel.txt\r\n" +  // empty, its name alone
                           CarrierLine(kProvenanceName, "gemaakt 2026-12-16 09.00.00\n");
  const std::vector<TCarriedFile> files = CarriedFiles(text);
  ASSERT_EQ(files.size(), 2u);
  EXPECT_EQ(files[0].name, "vragen.txt");
  EXPECT_EQ(files[0].bytes, "W\xE9l?\r\n");
  EXPECT_EQ(files[1].name, "antwoordsleutel.txt");
  EXPECT_EQ(files[1].bytes, "");
  EXPECT_EQ(CarriedProvenance(text), "gemaakt 2026-12-16 09.00.00\n");
}

TEST(PageCarrier, TheProvenanceSaysWhenAndFromWhat) {
  const std::string provenance =
      "gemaakt 2026-12-16 09.00.00\nBiologie toets week 3.xlsx\nProgrammeren meegeleverd\n";
  EXPECT_EQ(MadeAt(provenance), "2026-12-16 09.00.00");
  EXPECT_EQ(SourceOf(provenance, "Biologie"), "toets week 3.xlsx");
  EXPECT_EQ(SourceOf(provenance, "Programmeren"), "meegeleverd");
  EXPECT_EQ(SourceOf(provenance, "Psychopathologie"), "");
  EXPECT_EQ(MadeAt("Biologie x\n"), "");
}

TEST(PageCarrier, Base64BothWays) {
  for (const std::string& bytes : {std::string(), std::string("a"), std::string("ab"),
                                   std::string("abc"), std::string("\xFF\x00\x80", 3)}) {
    EXPECT_EQ(DecodeBase64(EncodeBase64(bytes)), bytes);
  }
  EXPECT_EQ(EncodeBase64("Kennis"), "S2Vubmlz");
  EXPECT_EQ(DecodeBase64("S2Vu*mlz"), "");
}

}  // namespace
}  // namespace quiz::test

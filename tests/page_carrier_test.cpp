/*
 * Builds the text lines that carry files, provenance and settings, each a name followed by Base64,
 * and reads them back. Unknown, damaged and contradictory lines are mixed in to show what the
 * readers pass over and what they return instead.
 */
#include "quiz/page_carrier.h"

#include <gtest/gtest.h>

namespace quiz::test {
namespace {

TEST(PageCarrier, TakesTheKnownFilesAndPassesOverWhatIsNot) {
  const std::string text = "\n" + CarrierLine("vragen.txt", "W\xE9l?\r\n") + "onbekend.txt " +
                           EncodeBase64("x") + "\n" + "antwoorden.txt niet*base64\n" +  // damaged
                           "  antwoordsleutel.txt\r\n" +  // empty, its name alone
                           CarrierLine(kProvenanceName, "gemaakt 2026-12-16 09.00.00\n");
  // Files come back in the order of the text, without the provenance line, which has its own
  // reader. Blanks before a name and a CR after it do no harm, and a known name with nothing
  // behind it is an empty file.
  const std::vector<TCarriedFile> files = CarriedFiles(text);
  ASSERT_EQ(files.size(), 2u);
  EXPECT_EQ(files[0].name, "vragen.txt");
  EXPECT_EQ(files[0].bytes, "W\xE9l?\r\n");
  EXPECT_EQ(files[1].name, "antwoordsleutel.txt");
  EXPECT_EQ(files[1].bytes, "");
  EXPECT_EQ(CarriedProvenance(text), "gemaakt 2026-12-16 09.00.00\n");
}

TEST(PageCarrier, TheProvenanceSaysWhenAndFromWhat) {
  const std::string line = ProvenanceLine(
      "2026-12-16 09.00.00", "Juf Anna",
      {{"Biologie", "toets week 3.xlsx", "Week 3"}, {"Programmeren", "meegeleverd", ""}});
  const std::string provenance = CarriedProvenance(line);
  // A sheet gets a "blad" line of its own after the sources; Programmeren has an empty sheet and
  // so gets none.
  EXPECT_EQ(provenance,
            "gemaakt 2026-12-16 09.00.00\ndoor Juf Anna\nBiologie toets week 3.xlsx\n"
            "Programmeren meegeleverd\nblad Biologie Week 3\n");
  EXPECT_EQ(MadeBy(provenance), "Juf Anna");
  EXPECT_EQ(SheetOf(provenance, "Biologie"), "Week 3");
  EXPECT_EQ(SheetOf(provenance, "Programmeren"), "");
  EXPECT_EQ(MadeAt(provenance), "2026-12-16 09.00.00");
  EXPECT_EQ(SourceOf(provenance, "Biologie"), "toets week 3.xlsx");
  EXPECT_EQ(SourceOf(provenance, "Programmeren"), "meegeleverd");
  EXPECT_EQ(SourceOf(provenance, "Psychopathologie"), "");
  EXPECT_EQ(MadeAt("Biologie x\n"), "");
}

TEST(PageCarrier, SettingsTravelAsALineAndOnlyWhatIsSureComesBack) {
  EXPECT_EQ(SettingsLine({}), "");  // the game as it is: no line
  TPageSettings settings;
  // The arrays count from 0 and the lines from 1: names[2] travels as "naam 3" and leftOut[1] as
  // "weg 2".
  settings.names[2] = "Code & zo";
  settings.leftOut[1] = true;
  settings.shuffled = true;
  const std::string line = SettingsLine(settings);
  EXPECT_EQ(line, CarrierLine(kSettingsName, "schud\nweg 2\nnaam 3 Code & zo\n"));
  EXPECT_EQ(CarriedSettings("\n" + line), settings);
  // Lines it does not know, a category it does not have, all left out.
  const std::string odd = CarrierLine(kSettingsName,
                                      "naam 9 x\nweg 1 2\nkleur rood\nweg 1\n"
                                      "weg 2\nweg 3\n");
  // The last three lines look like the good "weg 2" above, but together they would leave out
  // categories 1, 2 and 3, and the result is the default settings.
  EXPECT_EQ(CarriedSettings(odd), TPageSettings{});
}

TEST(PageCarrier, Base64BothWays) {
  // Lengths 0 to 3 cover the kinds of padding: "a" needs two signs, "ab" one and "abc" none. The
  // last value adds a NUL and high bytes.
  for (const std::string& bytes : {std::string(), std::string("a"), std::string("ab"),
                                   std::string("abc"), std::string("\xFF\x00\x80", 3)}) {
    EXPECT_EQ(DecodeBase64(EncodeBase64(bytes)), bytes);
  }
  EXPECT_EQ(EncodeBase64("Kennis"), "S2Vubmlz");
  // One bad character empties the whole result, which then looks the same as decoded empty text.
  EXPECT_EQ(DecodeBase64("S2Vu*mlz"), "");
}

}  // namespace
}  // namespace quiz::test

#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "quiz/categories.h"

// How the categories travel inside the game page: one element holds a line
// "NAME BASE64" for each category file, byte for byte. The page's game
// reads them from there; quiz-export and the maker page write them there.
// This is the one place that knows the element and its lines.
namespace quiz {

// The element's id, its opening tag and its end, exactly as the game page
// writes them.
inline constexpr std::string_view kPageCategoriesId = "kennisquiz-bestanden";
inline constexpr std::string_view kPageCategoriesTag =
    "<script type=\"text/plain\" id=\"kennisquiz-bestanden\">";
inline constexpr std::string_view kPageCategoriesEnd = "</script>";
static_assert(kPageCategoriesTag.find(kPageCategoriesId) != std::string_view::npos);

// Where the element's text lies in a page: from just after its tag to its
// end. Nothing when the page has no such element.
struct TCarrierPlace {
  std::size_t start = 0;
  std::size_t end = 0;
};
std::optional<TCarrierPlace> CarrierPlace(std::string_view page);

// What the element of `page` holds, between its tag and its end; nothing
// when the page has no such element.
std::string_view CarrierText(std::string_view page);

// `page` with `text` in place of what its element holds; `page` must have
// the element.
std::string WithCarrierText(std::string_view page, std::string_view text);

// "NAME BASE64" with its line end.
std::string CarrierLine(std::string_view name, std::string_view bytes);
// How long that line is, without making it.
std::size_t CarrierLineSize(std::string_view name, std::size_t bytes);

struct TCarriedFile {
  std::string name;
  std::string bytes;
};

// Every category file in the element's text, in its order: names the game
// does not know and damaged lines are passed over.
std::vector<TCarriedFile> CarriedFiles(std::string_view text);

// Beside the files, a page may carry where they came from: UTF-8 lines,
// "gemaakt MOMENT" first, then "CATEGORY SOURCE" for each category. It is
// a moment and a few file names: one larger than this is no provenance the
// tools wrote, and is passed over unread.
inline constexpr std::string_view kProvenanceName = "herkomst";
inline constexpr std::size_t kMaxProvenanceBytes = 8192;

// The provenance's text, empty when the page carries none; `tooLong` (when
// given) says whether one was passed over for its size.
std::string CarriedProvenance(std::string_view text, bool* tooLong = nullptr);
// Where a category's questions came from: a file, and the sheet of a
// workbook (empty for a CSV file or the bundled ones).
struct TProvenanceSource {
  std::string category;  // its caption in the program ("Biologie")
  std::string file;
  std::string sheet;
};
// The provenance of a page made at `moment` by `madeBy` (empty: nobody
// named) from `sources`, as a line of the element: "gemaakt MOMENT", "door
// NAME", then "CATEGORY FILE" and "blad CATEGORY SHEET" lines. A name is
// kept whole, whatever it holds; what would break its line becomes "?", and
// one too long for the bound is cut.
std::string ProvenanceLine(std::string_view moment, std::string_view madeBy,
                           const std::vector<TProvenanceSource>& sources);
// Who made the page ("door NAME"), or empty.
std::string MadeBy(std::string_view provenance);
// The sheet a category came from ("blad CATEGORY SHEET"), or empty.
std::string SheetOf(std::string_view provenance, std::string_view category);
// The moment of "gemaakt MOMENT" in a provenance, or empty.
std::string MadeAt(std::string_view provenance);
// The source of "CATEGORY SOURCE" in a provenance, or empty.
std::string SourceOf(std::string_view provenance, std::string_view category);

// What a quiz page's maker chose beside the categories' files: a name of
// the teacher's own for a category's panel, a category left out, and runs
// in a new random order each time. All false and empty is the game as it
// is on the desktop, and such a page carries no line for it.
inline constexpr std::string_view kSettingsName = "instellingen";
struct TPageSettings {
  std::array<std::string, kCategories.size()> names;  // UTF-8; empty: its own caption
  std::array<bool, kCategories.size()> leftOut{};
  bool shuffled = false;

  bool operator==(const TPageSettings&) const = default;
};
// A name for a panel holds at most this many bytes of UTF-8.
inline constexpr std::size_t kMaxCategoryNameBytes = 64;
// The settings as a line of the element; empty when they are the defaults.
std::string SettingsLine(const TPageSettings& settings);
// What a page's element says of them; the defaults where it says nothing,
// or nothing it can be sure of.
TPageSettings CarriedSettings(std::string_view text);

// Standard base64.
std::string EncodeBase64(std::string_view bytes);
// The bytes of standard base64 text; nothing for a character outside it.
std::string DecodeBase64(std::string_view text);

}  // namespace quiz

#pragma once

#include <string>
#include <string_view>
#include <vector>

// How the categories travel inside the game page: one element holds a line
// "NAME BASE64" for each category file, byte for byte. The page's game
// reads them from there; quiz-export and the maker page write them there.
namespace quiz {

// The element's opening tag and its end, exactly as the game page writes
// them.
inline constexpr std::string_view kPageCategoriesTag =
    "<script type=\"text/plain\" id=\"kennisquiz-bestanden\">";
inline constexpr std::string_view kPageCategoriesEnd = "</script>";

struct TCarriedFile {
  std::string name;
  std::string bytes;
};

// What the element of `page` holds, between its tag and its end; nothing
// when the page has no such element.
std::string_view CarrierText(std::string_view page);

// "NAME BASE64" with its line end.
std::string CarrierLine(std::string_view name, std::string_view bytes);

// Every category file in the element's text, in its order: names the game
// does not know and damaged lines are passed over.
std::vector<TCarriedFile> CarriedFiles(std::string_view text);

// Beside the files, a page may carry where they came from: UTF-8 lines,
// "gemaakt MOMENT" first, then "CATEGORY SOURCE" for each category.
inline constexpr std::string_view kProvenanceName = "herkomst";
// The provenance's text, empty when the page carries none.
std::string CarriedProvenance(std::string_view text);
// The moment of "gemaakt MOMENT" in a provenance, or empty.
std::string MadeAt(std::string_view provenance);
// The source of "CATEGORY SOURCE" in a provenance, or empty.
std::string SourceOf(std::string_view provenance, std::string_view category);

// Standard base64.
std::string EncodeBase64(std::string_view bytes);
// The bytes of standard base64 text; nothing for a character outside it.
std::string DecodeBase64(std::string_view text);

}  // namespace quiz

#pragma once

#include <array>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "quiz/categories.h"
#include "quiz/page_carrier.h"

// The game as one web page: the page carries the category files, byte for
// byte, in one element (quiz/page_carrier.h); the game in the page writes
// them into its own "bestanden" and loads them as on the desktop. Making a
// page from a folder takes the build's game page (with categories or
// without) and puts the folder's files into that element.
namespace tools {

// No page is made larger than this: a browser takes seconds to start a
// page much larger, and no quiz needs a tenth of it.
inline constexpr std::size_t kMaxPageBytes = std::size_t{16} << 20;

struct TPage {
  std::string text;         // empty when the page would be too large
  std::size_t size = 0;     // how large the page is, or would be
  std::string largestFile;  // the category file that takes most room in it
  std::size_t largestBytes = 0;
};

// Which categories a page carries, in the order of quiz::kCategories.
using TIncluded = std::array<bool, quiz::kCategories.size()>;
constexpr TIncluded AllIncluded() {
  TIncluded all{};
  all.fill(true);
  return all;
}

// `gamePage` with the category files of `folder` in place of the ones it
// carried, each as the game reads it (through a link, and only its first
// 100 lines, past which the game never reads), those of `included`
// categories alone, and then `provenance` (lines of the element, or
// empty). A file that is not there or cannot be
// read is left out, and the page's game then says so for its category.
// The page is measured before it is made, one file at a time: one over
// kMaxPageBytes is never made. Nothing when `gamePage` has no element for
// the categories.
std::optional<TPage> PageWithCategories(std::string_view gamePage,
                                        const std::filesystem::path& folder,
                                        std::string_view provenance = {},
                                        const TIncluded& included = AllIncluded());

// The category files a page made from `folder` carries, each as the game
// reads it: what its game sees, without making the page.
std::vector<quiz::TCarriedFile> CarriedCategoryFiles(const std::filesystem::path& folder,
                                                     const TIncluded& included = AllIncluded());

// Why `page` is too large (over kMaxPageBytes) to be written, naming
// `largestFile` as the teacher knows it; nothing when it is not.
std::optional<std::string> TooLarge(const TPage& page, std::string_view largestFile);

// The bytes of a category file that the game can read: up to and with the
// line end of its 100th line.
std::string_view LinesTheGameReads(std::string_view bytes);

}  // namespace tools

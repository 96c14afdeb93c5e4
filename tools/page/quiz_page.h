#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "tools/page/web_page.h"

// The one policy for making a quiz page from a folder, for quiz-export and
// the maker page alike: what quiz-check finds is said, a folder the game
// cannot load a category from is refused (unless the page is asked for
// all the same), and so is a page larger than a browser opens quickly.
namespace tools {

struct TQuizPageRequest {
  std::string_view ownPage;            // the build's game page (OwnGamePage)
  std::filesystem::path folder;        // the three categories' files
  std::string_view provenance;         // lines of the element, or empty
  bool incomplete = false;             // a category that cannot be loaded says so
  std::filesystem::path shownFolder;   // how the teacher knows the folder, in messages
  TIncluded included = AllIncluded();  // the categories the page carries
};

struct TQuizPage {
  std::optional<std::string> page;  // nothing when refused
  std::string findings;             // quiz-check's report, when it found anything
  std::string refusal;              // why there is no page: a sentence without its stop
  std::string contents;             // "Biologie (22 vragen), Psychopathologie (21 vragen) en ..."
};

TQuizPage MakeQuizPage(const TQuizPageRequest& request);

}  // namespace tools

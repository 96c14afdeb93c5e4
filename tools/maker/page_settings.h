#pragma once

#include <cstddef>
#include <string>

#include "quiz/page_carrier.h"
#include "tools/maker/maker.h"
#include "tools/page/web_page.h"

// What a teacher chooses for the page beside its questions: a name of their
// own for a category's panel, a category left out, the questions shuffled
// in each run, and who made the page. Each choice is checked as it is made
// and said in Dutch.
namespace tools::maker {

class TPageChoices {
 public:
  // The name category `category`'s panel shows on the page: one the game
  // can show (Windows-1252, one line, at most quiz::kMaxCategoryNameBytes);
  // an empty one gives the category its own caption back.
  TStep Name(std::size_t category, const std::string& name);
  // Whether the page carries category `category`; one always stays in.
  TStep Include(std::size_t category, bool included);
  void Shuffle(bool shuffled) { settings_.shuffled = shuffled; }
  // Who made the page, named in it for whoever goes on with it.
  TStep MadeBy(const std::string& name);

  const quiz::TPageSettings& Settings() const { return settings_; }
  const std::string& Maker() const { return madeBy_; }
  TIncluded Included() const;
  // What a quiz page chose, taken as it stands.
  void Take(const quiz::TPageSettings& settings, std::string madeBy);

 private:
  quiz::TPageSettings settings_;
  std::string madeBy_;
};

}  // namespace tools::maker

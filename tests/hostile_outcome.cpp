/*
 * Loads the first category from a test folder and boils the result down to one string, so a test
 * can compare a good load and an EInOutError in the same way.
 */
#include "hostile_outcome.h"

#include <gtest/gtest.h>

#include "quiz/categories.h"
#include "quiz/io_error.h"
#include "quiz/load_category.h"

namespace quiz::test {

std::string Outcome(const TCategoryDir& dir, std::vector<TAllevragen>* records) {
  try {
    auto loaded = LoadCategory(kCategories[0], dir.Folder());
    for (const TAllevragen& record : loaded) {
      EXPECT_LE(record.AntwoordA.size(), kOptionWidth);
      EXPECT_LE(record.AntwoordB.size(), kOptionWidth);
      for (const std::string* field : {&record.Vraag, &record.AntwoordA, &record.AntwoordB,
                                       &record.AntwoordC, &record.Sleutel}) {
        EXPECT_EQ(field->find_first_of("\r\n\x1a"), std::string::npos);
      }
    }
    const std::string outcome = std::to_string(loaded.size()) + " records";
    // The count is taken before the move, because the size of a moved-from vector cannot be relied
    // on. A failed load leaves *records as it was.
    if (records != nullptr) *records = std::move(loaded);
    return outcome;
  } catch (const EInOutError& error) {
    return error.what();
  }
}

}  // namespace quiz::test

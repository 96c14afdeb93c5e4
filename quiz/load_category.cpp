#include "quiz/load_category.h"

#include "quiz/text_reader.h"

namespace quiz {

std::vector<TAllevragen> LoadCategory(const std::string& vragen, const std::string& antwoorden,
                                      const std::string& antwoordsleutel) {
  TTextReader questions(vragen);
  TTextReader answers(antwoorden);
  TTextReader keys(antwoordsleutel);
  keys.Open();
  questions.Open();
  answers.Open();

  std::vector<TAllevragen> records;
  // The end tests run in this order and stop at the first file that has
  // ended, so the shortest file sets the number of records.
  while (records.size() < TVragenlijst::kSlots && !questions.Eof() && !answers.Eof() &&
         !keys.Eof()) {
    TAllevragen& record = records.emplace_back();
    record.Vraag = questions.ReadRest();
    questions.SkipLine();
    record.AntwoordA = answers.ReadUpTo(kOptionWidth);
    record.AntwoordB = answers.ReadUpTo(kOptionWidth);
    record.AntwoordC = answers.ReadRest();
    answers.SkipLine();
    record.Sleutel = keys.ReadRest();
    keys.SkipLine();
  }
  return records;
}

std::vector<TAllevragen> LoadCategory(const TCategory& category, std::string_view folder) {
  return LoadCategory(CategoryPath(folder, category.vragen),
                      CategoryPath(folder, category.antwoorden),
                      CategoryPath(folder, category.antwoordsleutel));
}

}  // namespace quiz

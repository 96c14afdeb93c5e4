/*
 * Lays out options a and b in fixed columns, and strips that padding from an option again.
 */
#include "tools/common/answers_line.h"

#include "quiz/question_bank.h"

namespace tools {

std::string AnswersLine(std::string_view a, std::string_view b, std::string_view c) {
  std::string line(a);
  // resize pads or cuts, so b starts exactly at kOptionWidth.
  line.resize(quiz::kOptionWidth, ' ');
  line += b;
  line.resize(2 * quiz::kOptionWidth, ' ');
  line += c;
  return line;
}

std::string_view UnfilledOption(std::string_view option) {
  while (!option.empty() && option.back() == ' ') option.remove_suffix(1);
  return option;
}

}  // namespace tools

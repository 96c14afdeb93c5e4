/*
 * Runs small console dialogues over the streams it is given. ChooseCategory first tries the file's
 * name and falls back to a numbered menu through AskNumber, which repeats until it gets a valid
 * answer or a stream fails.
 */
#include "tools/common/on_its_own.h"

#include <string>

#include "platform/paths.h"
#include "tools/common/text.h"

namespace tools {

std::optional<int> AskNumber(std::istream& in, std::ostream& out, std::string_view question,
                             int count) {
  for (std::string line; out << question << std::flush && std::getline(in, line);) {
    const auto first = line.find_first_not_of(" \t\r");
    if (first != std::string::npos && line.size() - first >= 1) {
      const char digit = line[first];
      const auto rest = line.find_first_not_of(" \t\r", first + 1);
      // One digit with only blanks around it: with count 3, " 2" passes, while "4" and "12" are
      // refused. This works for counts up to 9.
      if (digit >= '1' && digit < '1' + count && rest == std::string::npos) return digit - '0';
    }
    out << "Typ een nummer van 1 tot en met " << count << ".\n";
  }
  out << "\n";
  return std::nullopt;
}

void WaitForEnter(std::istream& in, std::ostream& out) {
  out << "\nDruk op Enter om dit venster te sluiten." << std::flush;
  std::string line;
  // End of input also returns, so a closed stream does not hang.
  std::getline(in, line);
}

const quiz::TCategory* ChooseCategory(const std::filesystem::path& file, std::string_view question,
                                      std::istream& in, std::ostream& out) {
  const std::string stem = AsciiLower(platform::TextOf(file.stem()));
  for (const quiz::TCategory& category : quiz::kCategories) {
    if (stem == AsciiLower(category.caption)) return &category;
  }
  std::string menu = std::string(question) + "\n";
  for (std::size_t i = 0; i < quiz::kCategories.size(); ++i) {
    menu += "  " + std::to_string(i + 1) + " " + std::string(quiz::kCategories[i].caption) + "\n";
  }
  menu += "Nummer: ";
  const auto number = AskNumber(in, out, menu, static_cast<int>(quiz::kCategories.size()));
  // Menu numbers start at 1, the array at 0.
  return number ? &quiz::kCategories[static_cast<std::size_t>(*number - 1)] : nullptr;
}

}  // namespace tools

#include "tools/common/on_its_own.h"

#include <string>

namespace tools {

std::optional<int> AskNumber(std::istream& in, std::ostream& out, std::string_view question,
                             int count) {
  for (std::string line; out << question << std::flush && std::getline(in, line);) {
    const auto first = line.find_first_not_of(" \t\r");
    if (first != std::string::npos && line.size() - first >= 1) {
      const char digit = line[first];
      const auto rest = line.find_first_not_of(" \t\r", first + 1);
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
  std::getline(in, line);
}

}  // namespace tools

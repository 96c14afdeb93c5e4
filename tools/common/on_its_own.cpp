#include "tools/common/on_its_own.h"

#include <string>

#ifdef _WIN32
#include <windows.h>
#endif

namespace tools {

bool StartedOnItsOwn() {
#ifdef _WIN32
  DWORD processes[2];
  return ::GetConsoleProcessList(processes, 2) == 1;
#else
  return false;
#endif
}

std::filesystem::path ProgramFolder() {
#ifdef _WIN32
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length =
        ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return std::filesystem::current_path();
    if (length < path.size()) {
      path.resize(length);
      return std::filesystem::path(path).parent_path();
    }
    path.resize(path.size() * 2);
  }
#else
  std::error_code error;
  const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::filesystem::current_path() : self.parent_path();
#endif
}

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

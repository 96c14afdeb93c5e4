#include "win/school_folder.h"

#include <array>
#include <vector>

namespace win {

namespace {

bool IsLetter(wchar_t c) { return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z'); }

wchar_t Upper(wchar_t c) { return c >= L'a' && c <= L'z' ? static_cast<wchar_t>(c - 32) : c; }

// Windows' device names, which no folder may have whatever follows a dot.
bool IsDeviceName(std::wstring_view part) {
  std::wstring stem;
  for (wchar_t c : part.substr(0, part.find(L'.'))) stem += Upper(c);
  static constexpr std::array<std::wstring_view, 4> kPlain = {L"CON", L"PRN", L"AUX", L"NUL"};
  for (std::wstring_view device : kPlain) {
    if (stem == device) return true;
  }
  return stem.size() == 4 && (stem.starts_with(L"COM") || stem.starts_with(L"LPT")) &&
         stem[3] >= L'0' && stem[3] <= L'9';
}

// Characters no folder name holds, and those that show a name otherwise
// than it is (direction and zero-width characters).
bool Refused(wchar_t c) {
  return c < 0x20 || c == L'<' || c == L'>' || c == L'"' || c == L'|' || c == L'?' || c == L'*' ||
         c == L':' || c == L'/' || (c >= 0x200B && c <= 0x200F) || (c >= 0x202A && c <= 0x202E) ||
         (c >= 0x2066 && c <= 0x2069) || c == 0xFEFF;
}

std::vector<std::wstring_view> Parts(std::wstring_view path) {
  std::vector<std::wstring_view> parts;
  while (!path.empty()) {
    const std::size_t end = std::min(path.find(L'\\'), path.size());
    parts.push_back(path.substr(0, end));
    path.remove_prefix(std::min(end + 1, path.size()));
  }
  return parts;
}

std::optional<std::string> PartProblem(std::wstring_view part) {
  if (part == L"." || part == L"..") return "het pad bevat . of ..";
  for (wchar_t c : part) {
    if (Refused(c)) return "het pad bevat een teken dat in geen mapnaam mag";
  }
  if (part.back() == L' ' || part.back() == L'.') {
    return "een mapnaam eindigt op een spatie of een punt, die Windows weglaat";
  }
  if (IsDeviceName(part)) return "een mapnaam is een apparaat van Windows (zoals CON of NUL)";
  return std::nullopt;
}

}  // namespace

std::optional<std::string> SchoolFolderProblem(std::wstring_view folder) {
  if (folder.size() > kMostSchoolFolderCharacters) {
    return "het pad is langer dan " + std::to_string(kMostSchoolFolderCharacters) + " tekens";
  }
  std::wstring_view rest;
  if (folder.size() >= 3 && IsLetter(folder[0]) && folder[1] == L':' && folder[2] == L'\\') {
    rest = folder.substr(3);
  } else if (folder.starts_with(L"\\\\")) {
    // \\server\share: a server and a share, not the device space of
    // \\.\ or \\?\.
    const std::vector<std::wstring_view> parts = Parts(folder.substr(2));
    if (parts.size() < 2 || parts[0].empty() || parts[1].empty()) {
      return "een netwerkpad noemt een server en een gedeelde map (\\\\server\\quiz)";
    }
    if (parts[0] == L"." || parts[0] == L"?") return "dit is geen map, maar een apparaat";
    rest = folder.substr(2);
  } else {
    return "het pad begint niet met een schijf (D:\\) of een server (\\\\server\\quiz)";
  }
  // One "\" at the end is a folder's own; two are an empty name.
  if (rest.ends_with(L'\\')) rest.remove_suffix(1);
  for (std::wstring_view part : Parts(rest)) {
    if (part.empty()) return "het pad bevat twee \\ na elkaar";
    if (auto problem = PartProblem(part)) return problem;
  }
  return std::nullopt;
}

}  // namespace win

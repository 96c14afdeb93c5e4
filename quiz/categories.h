#pragma once

#include <array>
#include <string>
#include <string_view>

namespace quiz {

// The folder below the current directory that holds the category files.
inline constexpr std::string_view kCategoryFolder = "bestanden";

struct TCategory {
  std::string_view caption;
  std::string_view vragen;           // question file
  std::string_view antwoorden;       // answers file
  std::string_view antwoordsleutel;  // key file
};

inline constexpr std::array<TCategory, 3> kCategories{{
    {"Biologie", "vragen.txt", "antwoorden.txt", "antwoordsleutel.txt"},
    {"Psychopathologie", "vragenpsy.txt", "antwoordenpsy.txt", "antwoordsleutelpsy.txt"},
    {"Programmeren", "vragenpro.txt", "antwoordenpro.txt", "antwoordsleutelpro.txt"},
}};

// Windows writes the category paths as "bestanden\vragen.txt".
#ifdef _WIN32
inline constexpr char kPathSeparator = '\\';
#else
inline constexpr char kPathSeparator = '/';
#endif

inline std::string CategoryPath(std::string_view folder, std::string_view file) {
  std::string path(folder);
  path += kPathSeparator;
  path += file;
  return path;
}

}  // namespace quiz

#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "tools/common/answers_line.h"

namespace quiz::test {

// A scratch folder for category files, removed with the object.
class TCategoryDir {
 public:
  TCategoryDir();
  ~TCategoryDir();
  TCategoryDir(const TCategoryDir&) = delete;
  TCategoryDir& operator=(const TCategoryDir&) = delete;

  // The folder that plays the part of "bestanden".
  std::string Folder() const { return folder_.string(); }
  std::string Path(std::string_view file) const { return (folder_ / file).string(); }
  // Writes `bytes` to `file` in the folder, byte for byte.
  void Write(std::string_view file, std::string_view bytes) const;
  void Remove(std::string_view file) const;
  // Writes the three files of the first category (Biologie).
  void WriteBiologie(std::string_view vragen, std::string_view antwoorden,
                     std::string_view sleutel) const;

 private:
  std::filesystem::path root_;
  std::filesystem::path folder_;
};

// An answers line with options a and b filled out to their 30 columns.
using tools::AnswersLine;

}  // namespace quiz::test

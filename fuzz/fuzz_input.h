#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace quiz::fuzz {

// The three files of a category cut from one fuzz input: the first two
// bytes say where to cut the rest.
struct TCategoryBytes {
  std::string vragen;
  std::string antwoorden;
  std::string sleutel;
};

TCategoryBytes SplitCategory(std::string_view input);

// A scratch folder that lives as long as the fuzzing process.
class TScratchFolder {
 public:
  TScratchFolder();
  ~TScratchFolder();
  TScratchFolder(const TScratchFolder&) = delete;
  TScratchFolder& operator=(const TScratchFolder&) = delete;

  const std::string& Path() const { return path_; }
  void Write(std::string_view file, std::string_view bytes) const;
  void Remove(std::string_view file) const;

 private:
  std::string path_;
};

}  // namespace quiz::fuzz

#include "fuzz_input.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace quiz::fuzz {

TCategoryBytes SplitCategory(std::string_view input) {
  if (input.size() < 2) return {std::string(input), {}, {}};
  const auto first = static_cast<unsigned char>(input[0]);
  const auto second = static_cast<unsigned char>(input[1]);
  std::string_view rest = input.substr(2);
  const std::size_t one = rest.size() * first / 255;
  const std::size_t two = (rest.size() - one) * second / 255;
  return {std::string(rest.substr(0, one)), std::string(rest.substr(one, two)),
          std::string(rest.substr(one + two))};
}

TScratchFolder::TScratchFolder() {
  const char* base = std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : "/tmp";
  std::string pattern = std::string(base) + "/quizfuzzXXXXXX";
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TScratchFolder::~TScratchFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

void TScratchFolder::Write(std::string_view file, std::string_view bytes) const {
  std::ofstream out(path_ + "/" + std::string(file), std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void TScratchFolder::Remove(std::string_view file) const {
  std::remove((path_ + "/" + std::string(file)).c_str());
}

}  // namespace quiz::fuzz

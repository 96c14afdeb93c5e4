/*
 * Provides tests with a folder of category files under the system's temporary directory. The
 * constructor makes a uniquely named root with the data folder inside it, the write methods fill
 * that folder, and the destructor removes the whole tree.
 */
#include "category_dir.h"

#include <fstream>
#include <random>
#include <stdexcept>

#include "quiz/categories.h"

namespace quiz::test {

TCategoryDir::TCategoryDir() {
  // A fresh name of our own: create_directory says whether it was new.
  std::random_device seed;
  std::mt19937_64 random(seed());
  const std::filesystem::path temp = std::filesystem::temp_directory_path();
  for (int attempt = 0; root_.empty(); ++attempt) {
    // Attempts 0 to 99 each try a new random name; after 100 taken names it gives up instead of
    // looping for ever.
    if (attempt == 100) throw std::runtime_error("cannot make a scratch folder");
    std::filesystem::path candidate = temp / ("quiz" + std::to_string(random()));
    if (std::filesystem::create_directory(candidate)) root_ = candidate;
  }
  folder_ = root_ / "bestanden";
  std::filesystem::create_directory(folder_);
}

TCategoryDir::~TCategoryDir() {
  std::error_code ignored;
  // The error_code overload reports a failure without throwing, which a destructor must not do.
  std::filesystem::remove_all(root_, ignored);
}

void TCategoryDir::Write(std::string_view file, std::string_view bytes) const {
  // Binary mode keeps CR LF and other bytes unchanged on every platform.
  std::ofstream out(folder_ / file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // A failed open also leaves the stream in a failed state, so this catches it too.
  if (!out) throw std::runtime_error("cannot write fixture");
}

void TCategoryDir::Remove(std::string_view file) const {
  std::error_code ignored;
  std::filesystem::remove(folder_ / file, ignored);
}

void TCategoryDir::WriteBiologie(std::string_view vragen, std::string_view antwoorden,
                                 std::string_view sleutel) const {
  const TCategory& biologie = kCategories[0];
  Write(biologie.vragen, vragen);
  Write(biologie.antwoorden, antwoorden);
  Write(biologie.antwoordsleutel, sleutel);
}

}  // namespace quiz::test

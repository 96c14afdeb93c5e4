// A load that hits the byte cap: a question file that is an endless
// device. Prints how long the failure took and the peak memory it needed.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "category_dir.h"
#include "quiz/categories.h"
#include "quiz/io_error.h"
#include "quiz/load_category.h"

namespace {

long long PeakRssKb() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with("VmHWM:")) return std::stoll(line.substr(6));
  }
  return -1;
}

}  // namespace

int main() {
  quiz::test::TCategoryDir dir;
  dir.WriteBiologie("", "o\r\n", "a\r\n");
  std::filesystem::remove(dir.Path(quiz::kCategories[0].vragen));
  std::filesystem::create_symlink("/dev/zero", dir.Path(quiz::kCategories[0].vragen));
  const long long before = PeakRssKb();
  const auto start = std::chrono::steady_clock::now();
  std::string outcome = "loaded";
  try {
    quiz::LoadCategory(quiz::kCategories[0], dir.Folder());
  } catch (const quiz::EInOutError& failure) {
    outcome = failure.what();
  }
  const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
  std::printf("cap_ms %.1f\ncap_peak_mb %.1f\ncap_before_mb %.1f\ncap_outcome %s\n", took.count(),
              static_cast<double>(PeakRssKb()) / 1024, static_cast<double>(before) / 1024,
              outcome.c_str());
}

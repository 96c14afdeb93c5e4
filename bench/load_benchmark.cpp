// LoadCategory against plain reads of the same three files, for categories
// of several shapes and sizes.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <string>

#include "category_dir.h"
#include "quiz/load_category.h"

namespace {

using quiz::test::AnswersLine;
using quiz::test::TCategoryDir;

const quiz::TCategory& kBio = quiz::kCategories[0];

struct TShape {
  int lines;
  std::size_t fileBytes;  // each of the three files, about
};

// Writes three files of `lines` lines of equal length, each about
// `fileBytes` long; returns their total size.
std::size_t WriteShape(const TCategoryDir& dir, const TShape& shape) {
  const std::size_t lineBytes = shape.fileBytes / static_cast<std::size_t>(shape.lines);
  const std::string text(lineBytes > 2 ? lineBytes - 2 : 0, 'x');
  std::string file;
  file.reserve(shape.fileBytes + 64);
  for (int i = 0; i < shape.lines; ++i) file += text + "\r\n";
  dir.WriteBiologie(file, file, file);
  return 3 * file.size();
}

// 100 records as a quiz author writes them.
std::size_t WriteOrdinary(const TCategoryDir& dir) {
  std::string vragen, antwoorden, sleutel;
  for (int i = 0; i < 100; ++i) {
    vragen += "Welk orgaan filtert afvalstoffen uit het bloed en maakt urine?\r\n";
    antwoorden += AnswersLine("De lever", "De milt", "De nieren") + "\r\n";
    sleutel += "c\r\n";
  }
  dir.WriteBiologie(vragen, antwoorden, sleutel);
  return vragen.size() + antwoorden.size() + sleutel.size();
}

std::size_t Write(const TCategoryDir& dir, int shape) {
  switch (shape) {
    case 0: return WriteOrdinary(dir);
    case 1: return WriteShape(dir, {100, 350'000});     // 1 MB, long lines
    case 2: return WriteShape(dir, {20'000, 350'000});  // 1 MB, short lines
    case 3: return WriteShape(dir, {100, 17'500'000});  // 50 MB, long lines
    default: return WriteShape(dir, {1, 17'500'000});   // 50 MB, one line a file
  }
}

const char* kShapeNames[] = {"100 records", "1 MB long lines", "1 MB short lines",
                             "50 MB long lines", "50 MB one line"};

void PlainRead(const std::string& path) {
  static std::array<char, 64 * 1024> buffer;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  while (::read(fd, buffer.data(), buffer.size()) > 0) {
  }
  ::close(fd);
  benchmark::DoNotOptimize(buffer.data());
}

void BM_LoadCategory(benchmark::State& state) {
  TCategoryDir dir;
  const std::size_t bytes = Write(dir, static_cast<int>(state.range(0)));
  for (auto _ : state) {
    auto records = quiz::LoadCategory(kBio, dir.Folder());
    benchmark::DoNotOptimize(records.data());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes));
  state.SetLabel(kShapeNames[state.range(0)]);
}

void BM_PlainRead(benchmark::State& state) {
  TCategoryDir dir;
  const std::size_t bytes = Write(dir, static_cast<int>(state.range(0)));
  for (auto _ : state) {
    PlainRead(dir.Path(kBio.vragen));
    PlainRead(dir.Path(kBio.antwoorden));
    PlainRead(dir.Path(kBio.antwoordsleutel));
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes));
  state.SetLabel(kShapeNames[state.range(0)]);
}

BENCHMARK(BM_LoadCategory)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainRead)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);

}  // namespace

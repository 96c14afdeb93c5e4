// Feeds LoadCategory three files cut from one input and compares what it
// loads with a plain, unbuffered reading of the same line rules.
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "category_dir.h"
#include "fuzz_input.h"
#include "quiz/load_category.h"

namespace {

using quiz::TAllevragen;

// One file read byte by byte, the slow and obvious way.
class TPlainReader {
 public:
  explicit TPlainReader(std::string data) : data_(std::move(data)) {}

  // The end is the end of the data or a 0x1A byte, the old end mark of text files. It is never
  // stepped over, so what follows the mark is not read.
  bool Eof() {
    if (!ended_ && (pos_ >= data_.size() || data_[pos_] == '\x1a')) ended_ = true;
    return ended_;
  }
  // Stops before a line feed and leaves it for SkipLine. A carriage return is dropped and doesn't
  // count towards `limit`, which is held against the text kept.
  std::string Read(std::size_t limit = std::numeric_limits<std::size_t>::max()) {
    std::string text;
    while (text.size() < limit && !Eof() && data_[pos_] != '\n') {
      const char c = data_[pos_++];
      if (c != '\r') text += c;
    }
    return text;
  }
  // Steps past the next line feed, or to the end if there is none. Without it the next Read would
  // stop at once on the same line feed and give an empty text.
  void SkipLine() {
    while (!Eof()) {
      if (data_[pos_++] == '\n') return;
    }
  }

 private:
  std::string data_;
  std::size_t pos_ = 0;
  bool ended_ = false;
};

std::vector<TAllevragen> PlainLoad(const tools::TCategoryFiles& files) {
  TPlainReader questions(files.vragen), answers(files.antwoorden), keys(files.sleutel);
  std::vector<TAllevragen> records;
  // The files go in step, one line of each per record, and the first to end stops them all: 5
  // questions, 5 answer lines and 4 keys give 4 records.
  while (records.size() < 100 && !questions.Eof() && !answers.Eof() && !keys.Eof()) {
    TAllevragen& record = records.emplace_back();
    record.Vraag = questions.Read();
    questions.SkipLine();
    // A and B take 30 characters each and C the rest, so a line of 70 gives 30, 30 and 10. On a
    // line of 20, B and C are empty, as Read doesn't pass the line feed.
    record.AntwoordA = answers.Read(30);
    record.AntwoordB = answers.Read(30);
    record.AntwoordC = answers.Read();
    answers.SkipLine();
    record.Sleutel = keys.Read();
    keys.SkipLine();
  }
  return records;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const quiz::test::TCategoryDir folder;  // TMPDIR=/dev/shm speeds it up
  const auto files = quiz::fuzz::SplitCategory({reinterpret_cast<const char*>(data), size});
  const quiz::TCategory& category = quiz::kCategories[0];
  folder.Write(category.vragen, files.vragen);
  folder.Write(category.antwoorden, files.antwoorden);
  folder.Write(category.antwoordsleutel, files.sleutel);

  const std::vector<TAllevragen> loaded = quiz::LoadCategory(category, folder.Folder());
  if (loaded != PlainLoad(files)) std::abort();
  for (const TAllevragen& record : loaded) {
    if (record.AntwoordA.size() > 30 || record.AntwoordB.size() > 30) std::abort();
  }
  return 0;
}

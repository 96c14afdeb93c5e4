// Files no quiz author meant to write: each must load or fail cleanly,
// never crash, hang or reach past the question table.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "category_dir.h"
#include "hostile_outcome.h"
#include "quiz/categories.h"
#include "quiz/io_error.h"
#include "quiz/load_category.h"
#include "quiz/text_reader.h"

namespace quiz::test {
namespace {

const TCategory& kBio = kCategories[0];

// A file of `size` zero bytes, written as one byte at its end so that the
// system may leave the rest a hole. (mingw-w64's resize_file refuses such
// sizes under Wine with "File too large" before it asks the system.)
void WriteZeros(const std::string& path, std::uintmax_t size) {
  std::filesystem::remove(path);
  std::ofstream out(path, std::ios::binary);
  out.seekp(static_cast<std::streamoff>(size - 1));
  out.put('\0');
  ASSERT_TRUE(out.flush());
  out.close();
  ASSERT_EQ(std::filesystem::file_size(path), size);
}

// Random bytes but Ctrl-Z, which would end the data at a random place;
// about one in 256 is a line feed, so they hold well over 100 lines.
std::string RandomBytes(std::size_t size, unsigned seed) {
  std::mt19937 random(seed);
  std::string bytes(size, '\0');
  for (char& byte : bytes) {
    byte = static_cast<char>(random() & 0xFF);
    if (byte == '\x1a') byte = 'z';
  }
  return bytes;
}

struct HostileCase {
  const char* name;
  std::function<void(const TCategoryDir&)> write;
  std::string outcome;
};

TEST(HostileFiles, LoadOrFailCleanly){
    const std::vector<HostileCase> cases = {
        {"folder in place of the question file",
         [](const TCategoryDir& dir) {
           std::filesystem::create_directory(dir.Path(kBio.vragen));
           dir.Write(kBio.antwoorden, "o\r\n");
           dir.Write(kBio.antwoordsleutel, "a\r\n");
         },
#ifdef _WIN32
         "File access denied"},
#else
         "I/O error 21"},
#endif
        {"bestanden is a file",
         [](const TCategoryDir& dir) {
           std::filesystem::remove(dir.Folder());
           std::ofstream(dir.Folder()) << "geen map";
         },
         "Invalid filename"},
        {"50 MB line",
         [](const TCategoryDir& dir) {
           dir.WriteBiologie(std::string(50 << 20, 'x') + "\r\n", "o\r\n", "a\r\n");
         },
         "1 records"},
        {"NUL bytes",
         [](const TCategoryDir& dir) {
           dir.WriteBiologie(std::string(5, '\0'), std::string(100, '\0'), std::string(1, '\0'));
         },
         "1 records"},
        {"10,000 lines",
         [](const TCategoryDir& dir) {
           std::string lines;
           for (int i = 0; i < 10000; ++i) lines += "regel\r\n";
           dir.WriteBiologie(lines, lines, lines);
         },
         "100 records"},
        {"random binary bytes",
         [](const TCategoryDir& dir) {
           dir.WriteBiologie(RandomBytes(100000, 1), RandomBytes(100000, 2),
                             RandomBytes(100000, 3));
         },
         "100 records"},
        {"byte-order marks",
         [](const TCategoryDir& dir) {
           dir.WriteBiologie("\xEF\xBB\xBFv\r\n", "\xEF\xBB\xBFo\r\n",
                             "\xEF\xBB\xBF"
                             "a\r\n");
         },
         "1 records"},
        {"CR-only line ends",
         [](const TCategoryDir& dir) {
           dir.WriteBiologie("een\rtwee\rdrie\r", "o\rp\r", "a\rb\r");
         },
         "1 records"},
    };
for (const HostileCase& test : cases) {
  SCOPED_TRACE(test.name);
  TCategoryDir dir;
  test.write(dir);
  EXPECT_EQ(Outcome(dir), test.outcome);
}
}  // namespace

TEST(HostileFiles, LongLineAndMarksLoadAsText) {
  TCategoryDir dir;
  dir.WriteBiologie("een\rtwee\rdrie\r", "\xEF\xBB\xBF" + std::string(40, 'o') + "\r\n", "a\r\n");
  std::vector<TAllevragen> records;
  ASSERT_EQ(Outcome(dir, &records), "1 records");
  EXPECT_EQ(records[0].Vraag, "eentweedrie");
  EXPECT_EQ(records[0].AntwoordA, "\xEF\xBB\xBF" + std::string(27, 'o'));
  EXPECT_EQ(records[0].AntwoordB, std::string(13, 'o'));
}

TEST(HostileFiles, CtrlZInEveryPositionEndsTheDataThere) {
  const std::string vragen = "een\r\ntwee\r\ndrie\r\n";
  for (std::size_t at = 0; at <= vragen.size(); ++at) {
    SCOPED_TRACE(at);
    TCategoryDir dir;
    std::string cut = vragen;
    cut.insert(at, 1, '\x1a');
    dir.WriteBiologie(cut, "o\r\np\r\nq\r\n", "a\r\nb\r\nc\r\n");
    std::vector<TAllevragen> records;
    Outcome(dir, &records);
    // What comes before the Ctrl-Z, split into lines, is what loads.
    std::vector<std::string> expected;
    std::string line;
    for (char c : vragen.substr(0, at)) {
      if (c == '\n') {
        expected.push_back(line);
        line.clear();
      } else if (c != '\r') {
        line += c;
      }
    }
    if (!line.empty()) expected.push_back(line);
    std::vector<std::string> loaded;
    for (const TAllevragen& record : records) loaded.push_back(record.Vraag);
    EXPECT_EQ(loaded, expected);
  }
}

TEST(HostileFiles, FileOverTheCapFailsAsTooLarge) {
  TCategoryDir dir;
  dir.WriteBiologie("", "o\r\n", "a\r\n");
  // One line of zero bytes, past what any category may hold.
  WriteZeros(dir.Path(kBio.vragen), kMaxFileBytes + 1);
#ifdef _WIN32
  EXPECT_EQ(Outcome(dir), "I/O error 223");  // ERROR_FILE_TOO_LARGE
#else
  EXPECT_EQ(Outcome(dir), "I/O error 27");  // EFBIG
#endif
  // Up to the cap it loads.
  WriteZeros(dir.Path(kBio.vragen), kMaxFileBytes);
  EXPECT_EQ(Outcome(dir), "1 records");
}

}  // namespace quiz::test
}  // namespace quiz::test

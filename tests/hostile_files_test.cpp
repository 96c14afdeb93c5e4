// Files no quiz author meant to write: each must load or fail cleanly,
// never crash, hang or reach past the question table.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "category_dir.h"
#include "quiz/categories.h"
#include "quiz/io_error.h"
#include "quiz/load_category.h"

namespace quiz::test {
namespace {

const TCategory& kBio = kCategories[0];

// "N records" for a load, or the failure's message.
std::string Outcome(const TCategoryDir& dir, std::vector<TAllevragen>* records = nullptr) {
  try {
    auto loaded = LoadCategory(kBio, dir.Folder());
    for (const TAllevragen& record : loaded) {
      EXPECT_LE(record.AntwoordA.size(), kOptionWidth);
      EXPECT_LE(record.AntwoordB.size(), kOptionWidth);
      for (const std::string* field : {&record.Vraag, &record.AntwoordA, &record.AntwoordB,
                                       &record.AntwoordC, &record.Sleutel}) {
        EXPECT_EQ(field->find_first_of("\r\n\x1a"), std::string::npos);
      }
    }
    const std::string outcome = std::to_string(loaded.size()) + " records";
    if (records != nullptr) *records = std::move(loaded);
    return outcome;
  } catch (const EInOutError& error) {
    return error.what();
  }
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

TEST(HostileFiles, LoadOrFailCleanly) {
  const std::string ok = "v\r\n";
  const std::vector<HostileCase> cases = {
      {"folder in place of the question file",
       [](const TCategoryDir& dir) {
         std::filesystem::create_directory(dir.Path(kBio.vragen));
         dir.Write(kBio.antwoorden, "o\r\n");
         dir.Write(kBio.antwoordsleutel, "a\r\n");
       },
       "I/O error 21"},
      {"bestanden is a file",
       [](const TCategoryDir& dir) {
         std::filesystem::remove(dir.Folder());
         std::ofstream(dir.Folder()) << "geen map";
       },
       "Invalid filename"},
      {"pipe in place of the key file",
       [&ok](const TCategoryDir& dir) {
         dir.WriteBiologie(ok, ok, ok);
         std::filesystem::remove(dir.Path(kBio.antwoordsleutel));
         ASSERT_EQ(::mkfifo(dir.Path(kBio.antwoordsleutel).c_str(), 0600), 0);
       },
       "0 records"},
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
         dir.WriteBiologie(RandomBytes(100000, 1), RandomBytes(100000, 2), RandomBytes(100000, 3));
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
       [](const TCategoryDir& dir) { dir.WriteBiologie("een\rtwee\rdrie\r", "o\rp\r", "a\rb\r"); },
       "1 records"},
  };
  for (const HostileCase& test : cases) {
    SCOPED_TRACE(test.name);
    TCategoryDir dir;
    test.write(dir);
    EXPECT_EQ(Outcome(dir), test.outcome);
  }
}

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

TEST(HostileFiles, UnreadableFileIsAccessDenied) {
  TCategoryDir dir;
  dir.WriteBiologie("v\r\n", "o\r\n", "a\r\n");
  ASSERT_EQ(::chmod(dir.Path(kBio.antwoorden).c_str(), 0), 0);
  if (::geteuid() != 0) {
    EXPECT_EQ(Outcome(dir), "File access denied");
    return;
  }
  // Root reads everything: try as the unprivileged user "nobody" instead.
  std::filesystem::permissions(
      std::filesystem::path(dir.Folder()).parent_path(),
      std::filesystem::perms::owner_all | std::filesystem::perms::others_exec);
  std::filesystem::permissions(dir.Folder(), std::filesystem::perms::owner_all |
                                                 std::filesystem::perms::others_read |
                                                 std::filesystem::perms::others_exec);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    constexpr uid_t kNobody = 65534;
    if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) ::_exit(99);
    try {
      LoadCategory(kBio, dir.Folder());
      ::_exit(0);
    } catch (const EInOutError& error) {
      ::_exit(error.Code());
    }
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_NE(WEXITSTATUS(status), 99) << "cannot become nobody";
  EXPECT_EQ(WEXITSTATUS(status), kFileAccessDenied);
}

}  // namespace
}  // namespace quiz::test

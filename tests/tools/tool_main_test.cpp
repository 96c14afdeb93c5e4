// A tool's main says in Dutch what nothing else caught, and ends with 2:
// never a crash or a core dump.
#include "tools/common/tool_main.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace quiz::test {
namespace {

// On Windows the same main may find a console of its own and wait for
// Enter, which no test can press.
#ifndef _WIN32

int Throws(const std::vector<std::string>&, std::ostream&, std::ostream&, std::istream*) {
  throw std::runtime_error("status: Too many levels of symbolic links [\x1b]");
}

int ThrowsAnything(const std::vector<std::string>&, std::ostream&, std::ostream&, std::istream*) {
  throw 42;
}

int Runs(const std::vector<std::string>& arguments, std::ostream&, std::ostream&, std::istream*) {
  return static_cast<int>(arguments.size());
}

int OnItsOwn(const std::vector<std::string>&, const std::string&, std::istream&, std::ostream&,
             std::ostream&) {
  return 0;
}

TEST(ToolMain, WhatNothingElseCaughtIsSaidAndEndsWithTwo) {
  testing::internal::CaptureStderr();
  EXPECT_EQ(tools::RunTool("quiz-export", Throws, OnItsOwn, {}), 2);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "quiz-export: onverwachte fout: status: Too many levels of symbolic links [<0x1B>]; "
            "wat er niet gemeld is, is niet gedaan\n");
  testing::internal::CaptureStderr();
  EXPECT_EQ(tools::RunTool("quiz-import", ThrowsAnything, OnItsOwn, {}), 2);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "quiz-import: onverwachte fout: onbekend; wat er niet gemeld is, is niet gedaan\n");
  EXPECT_EQ(tools::RunTool("quiz-check", Runs, OnItsOwn, {"a", "b"}), 2);
  EXPECT_EQ(tools::RunTool("quiz-check", Runs, OnItsOwn, {"a"}), 1);
}
#endif

}  // namespace
}  // namespace quiz::test

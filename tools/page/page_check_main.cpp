// Whether a page has the shape of the game page as the tools check it: run
// by the test command on the page the build made, so that the build's
// assembler and the tools' check never disagree.
//   quiz-page-check PAGE
#include <cstdio>
#include <exception>

#include "platform/paths.h"
#include "platform/read_file.h"
#include "tools/page/page_shape.h"
#include "tools/page/web_page.h"

int main(int argc, char* argv[]) {
  if (argc != 2) {
    std::fputs("usage: quiz-page-check PAGE\n", stderr);
    return 2;
  }
  try {
    if (tools::IsGamePage(platform::ReadAll(platform::PathOf(argv[1]), tools::kMaxPageBytes))) {
      return 0;
    }
    std::fprintf(stderr, "%s: not of the game page's shape as the tools check it\n", argv[1]);
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "%s: %s\n", argv[1], failure.what());
  }
  return 1;
}

/*
 * Keeps one program-wide view, empty until set; the bytes it points at must stay alive.
 */
#include "tools/page/own_page.h"

namespace tools {

namespace {

std::string_view& Own() {
  static std::string_view page;
  return page;
}

}  // namespace

void SetOwnGamePage(std::string_view page) { Own() = page; }

std::string_view OwnGamePage() { return Own(); }

}  // namespace tools

#pragma once

#include <string_view>

// The game page this build made, without categories: the only page the
// tools put categories into, so that no script but the build's own ever
// runs from a page they write. A program's main sets it from what the
// build compiled in (tests set a small page of the same shape); empty for
// a build made without the web page, which then makes no pages.
namespace tools {

void SetOwnGamePage(std::string_view page);
std::string_view OwnGamePage();

}  // namespace tools

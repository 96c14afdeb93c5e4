#pragma once

#include <string>
#include <string_view>

// The categories travel inside the page (quiz/page_carrier.h); at start
// they are written byte for byte into "bestanden" of the in-memory file
// system, where the one loader reads them as on the desktop. A file the
// page lacks is not there, and its category says so when it is chosen.
namespace web {

// Writes every known category file of the element's `text` into `folder`.
void UnpackCategories(std::string_view text, const std::string& folder);

}  // namespace web

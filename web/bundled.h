#pragma once

#include <string>
#include <string_view>

// The categories travel inside the page, as lines "NAME BASE64" in an
// element the page holds for them (id "kennisquiz-bestanden"); at start
// they are written byte for byte into "bestanden" of the in-memory file
// system, where the one loader reads them as on the desktop. A file the
// page lacks is not there, and its category says so when it is chosen.
namespace web {

// Writes every known category file of `lines` into `folder`; other names
// and damaged lines are passed over.
void UnpackCategories(std::string_view lines, const std::string& folder);

// The bytes of standard base64 text; nothing for a character outside it.
std::string DecodeBase64(std::string_view text);

}  // namespace web

#pragma once

#include <string>

namespace tools {

// UTF-16 from Windows to UTF-8, for the tools' arguments.
std::string Utf8(const wchar_t* text);

}  // namespace tools

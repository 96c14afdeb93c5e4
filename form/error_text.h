#pragma once

#include <string>
#include <string_view>

namespace form {

// A failure's message as the error box shows it: with a full stop added
// when its last character comes after "." in the character table, so "File
// not found" ends in "." and "Klaar." or "Fout!" stay as they are.
std::string ErrorText(std::string message);

// The caption of the box that reports a failure before the window stands
// or after it has gone, which no window's title names.
inline constexpr std::string_view kStartFailureCaption = "Application Error";

}  // namespace form

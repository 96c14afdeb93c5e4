#pragma once

#include <string>

namespace form {

// A failure's message as the error box shows it: with a full stop added
// when its last character comes after "." in the character table, so "File
// not found" ends in "." and "Klaar." or "Fout!" stay as they are.
std::string ErrorText(std::string message);

}  // namespace form

/*
 * Closes a failure's message by looking at its last byte.
 */
#include "form/error_text.h"

namespace form {

std::string ErrorText(std::string message) {
  // Unsigned, so that a byte such as 0xE9 comes after "." even where char is signed.
  if (!message.empty() && static_cast<unsigned char>(message.back()) > '.') message += '.';
  return message;
}

}  // namespace form

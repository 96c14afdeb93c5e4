/*
 * Collects a label's characters and underlines in one pass of ForEachShownCharacter.
 */
#include "form/mnemonics.h"

namespace form {

TLabelText ShownLabelText(std::string_view text) {
  TLabelText label;
  label.shown.reserve(text.size());
  ForEachShownCharacter(text, [&label](char c, bool underlined) {
    // Taken before the append, the size is c's own place: "A&b" gives "Ab" and 1.
    if (underlined) label.underlined.push_back(label.shown.size());
    label.shown += c;
  });
  return label;
}

}  // namespace form

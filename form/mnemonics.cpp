#include "form/mnemonics.h"

namespace form {

TLabelText ShownLabelText(std::string_view text) {
  TLabelText label;
  label.shown.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '&' && i + 1 < text.size()) {
      ++i;
      if (text[i] != '&') label.underlined.push_back(label.shown.size());
    }
    label.shown += text[i];
  }
  return label;
}

}  // namespace form

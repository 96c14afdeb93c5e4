/*
 * Gathers the shared strings of a workbook into one long string, all_, with the place where each
 * begins in starts_, so that At can give a view by number without a copy. TRichText decides which
 * text counts, and Unescape undoes the _xHHHH_ escapes when an entry ends.
 */
#include "tools/workbook/xlsx_strings.h"

#include <algorithm>
#include <cctype>

#include "tools/common/text.h"
#include "tools/workbook/workbook_error.h"

namespace tools::workbook::detail {

// Works in place: `out` never passes `at`, as "_x000D_" shrinks from 7 bytes to 1. What it writes
// is not read again, so "_x005F_x000D_" becomes the literal "_x000D_".
void Unescape(std::string& text, std::size_t from) {
  std::size_t out = from;
  for (std::size_t at = from; at < text.size();) {
    if (text[at] == '_' && at + 7 <= text.size() && text[at + 1] == 'x' && text[at + 6] == '_' &&
        std::all_of(text.begin() + static_cast<std::ptrdiff_t>(at + 2),
                    text.begin() + static_cast<std::ptrdiff_t>(at + 6),
                    [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; })) {
      const auto c = static_cast<char32_t>(std::stoul(text.substr(at + 2, 4), nullptr, 16));
      // Half of a surrogate pair has no UTF-8 form and stays as written.
      if (c < 0xD800 || c > 0xDFFF) {
        std::string one;
        AppendUtf8(one, c);  // at most 3 bytes for 7: it fits where it stood
        text.replace(out, one.size(), one);
        out += one.size();
        at += 7;
        continue;
      }
    }
    text[out++] = text[at++];
  }
  text.resize(out);
}

std::string Unescaped(std::string text) {
  Unescape(text);
  return text;
}

void TRichText::Start(std::string_view local) {
  // Phonetic guides repeat the text in another script, so their t elements are left out.
  if (local == "rPh") ++phonetic_;
  if (local == "t" && phonetic_ == 0) inText_ = true;
}

void TRichText::End(std::string_view local) {
  if (local == "rPh") --phonetic_;
  if (local == "t") inText_ = false;
}

void TSharedStrings::Start(std::string_view, std::string_view local,
                           const std::vector<TXmlAttribute>&) {
  rich_.Start(local);
  if (local == "si") start_ = all_.size();
}

void TSharedStrings::End(std::string_view, std::string_view local) {
  rich_.End(local);
  if (local != "si") return;
  if (starts_.size() == kMaxSharedStrings) {
    throw EWorkbookError("de werkmap bevat meer dan een miljoen teksten");
  }
  // Only this entry is unescaped, so the earlier starts stay right.
  Unescape(all_, start_);
  starts_.push_back(start_);
}

std::optional<std::string_view> TSharedStrings::At(std::size_t index) const {
  if (index >= starts_.size()) return std::nullopt;
  // An entry ends where the next begins, the last at the end of all_.
  const std::size_t end = index + 1 < starts_.size() ? starts_[index + 1] : all_.size();
  return std::string_view(all_).substr(starts_[index], end - starts_[index]);
}

}  // namespace tools::workbook::detail

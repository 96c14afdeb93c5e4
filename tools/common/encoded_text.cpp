/*
 * Wraps the plain string converters so that each result carries its encoding's type.
 */
#include "tools/common/encoded_text.h"

#include "tools/common/text.h"

namespace tools {

TUtf8 ToUtf8(const TWindows1252& text) { return TUtf8(Windows1252ToUtf8(text.Bytes())); }

std::optional<TWindows1252> ToWindows1252(const TUtf8& text) {
  std::string bytes;
  // npos means every character fitted; otherwise `bytes` is dropped.
  if (Utf8ToWindows1252(text.Text(), bytes) != std::string::npos) return std::nullopt;
  return TWindows1252(std::move(bytes));
}

}  // namespace tools

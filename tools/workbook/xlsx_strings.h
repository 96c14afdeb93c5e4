#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/workbook/xml.h"

// Text in an .xlsx: escapes for what XML cannot hold, rich text, and the
// table of shared strings.
namespace tools::workbook::detail {

// More strings than a sheet has cells worth reading.
inline constexpr std::size_t kMaxSharedStrings = 1'000'000;

// "_x000D_" and the like stand for characters XML cannot hold: spelled out
// in place, from `from` on (the text only ever gets shorter).
void Unescape(std::string& text, std::size_t from = 0);
std::string Unescaped(std::string text);

// Rich text in a string: the runs' <t> count, the phonetic guides' do not.
// The text goes straight into `into`.
class TRichText {
 public:
  void Start(std::string_view local);
  void End(std::string_view local);
  void Text(std::string_view text, std::string& into) const {
    if (inText_) into += text;
  }

 private:
  int phonetic_ = 0;
  bool inText_ = false;
};

class TSharedStrings : public TXmlHandler {
 public:
  void Start(std::string_view space, std::string_view local,
             const std::vector<TXmlAttribute>& attributes) override;
  void End(std::string_view space, std::string_view local) override;
  void Text(std::string_view text) override { rich_.Text(text, all_); }

  std::optional<std::string_view> At(std::size_t index) const;

 private:
  TRichText rich_;
  std::string all_;  // one buffer: a million empty strings cost 8 MB, not 32
  std::size_t start_ = 0;
  std::vector<std::size_t> starts_;
};

}  // namespace tools::workbook::detail

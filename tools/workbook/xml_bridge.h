#pragma once

#include <cstddef>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "tools/workbook/xml.h"

// What the parser reads passes through here on its way to the handler: the
// depth and attribute limits, the Dutch messages, and a handler that is
// done or fails ending the parse. Text comes in pieces as the parser finds
// them (a handler gathers it), so that no text is held twice.
namespace tools::workbook::detail {

class TXmlBridge {
 public:
  TXmlBridge(std::string_view part, TXmlHandler& handler) : part_(part), handler_(handler) {}

  // An element's start: its name, then each attribute, then Open.
  void Begin(std::string_view space, std::string_view local);
  void Attribute(std::string_view space, std::string_view local, std::string_view value);
  void Open();
  void End(std::string_view space, std::string_view local);
  void Text(std::string_view text);
  // A document type declaration: refused.
  void Doctype();

  // True once the parser should read no further.
  bool Stopped() const { return handler_.done || failure_ || !refusal_.empty(); }

  // After the parse: what the handler threw, or a refusal, or the parser's
  // own complaint (`parsed` false, at `line`), as EWorkbookError.
  void Finish(bool parsed, std::size_t line);

 private:
  template <typename TCall>
  void Call(TCall call);

  std::string_view part_;
  TXmlHandler& handler_;
  std::size_t depth_ = 0;
  std::string space_;
  std::string local_;
  std::vector<TXmlAttribute> attributes_;
  std::string refusal_;
  std::exception_ptr failure_;
};

// Refuses a document with an element of more than kMaxXmlAttributes
// attributes before any parser builds them, by a look at its bytes (which
// works for UTF-16 as well: the markup is ASCII either way).
void CheckAttributeCounts(std::string_view document, std::string_view part);

}  // namespace tools::workbook::detail

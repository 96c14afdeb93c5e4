/*
 * Passes a parser's events on to a handler and keeps the limits on the way. A refusal or an
 * exception from the handler is stored, not thrown, and from then on no event reaches the handler;
 * the parser asks Stopped and breaks off. Finish, called once the parse is over, turns what was
 * stored into an exception.
 */
#include "tools/workbook/xml_bridge.h"

#include "tools/workbook/workbook_error.h"

namespace tools::workbook::detail {

namespace {

std::string Refused(std::string_view part, std::string_view why) {
  return "het deel " + std::string(part) + " " + std::string(why);
}

}  // namespace

// Every call to the handler goes through here. Its exception is caught, because the callbacks run
// inside the parser's C code, which an exception must not unwind through.
template <typename TCall>
void TXmlBridge::Call(TCall call) {
  if (Stopped()) return;
  try {
    call();
  } catch (...) {
    failure_ = std::current_exception();
  }
}

void TXmlBridge::Begin(std::string_view space, std::string_view local) {
  // The root element is level 1, so 256 levels pass and the 257th is refused.
  if (++depth_ > kMaxXmlDepth) {
    refusal_ = "nest dieper dan " + std::to_string(kMaxXmlDepth) + " niveaus";
  }
  space_ = space;
  local_ = local;
  attributes_.clear();
}

void TXmlBridge::Attribute(std::string_view space, std::string_view local, std::string_view value) {
  // Attributes are added one at a time, so equality is enough: 256 are kept and the next one is
  // refused.
  if (attributes_.size() == kMaxXmlAttributes) {
    refusal_ =
        "heeft een element met meer dan " + std::to_string(kMaxXmlAttributes) + " eigenschappen";
    return;
  }
  attributes_.push_back({std::string(space), std::string(local), std::string(value)});
}

void TXmlBridge::Open() {
  // After a refusal in Begin or Attribute this does nothing, so the handler never sees a cut-off
  // element.
  Call([this] { handler_.Start(space_, local_, attributes_); });
}

void TXmlBridge::End(std::string_view space, std::string_view local) {
  --depth_;
  Call([&] { handler_.End(space, local); });
}

void TXmlBridge::Text(std::string_view text) {
  if (!text.empty()) Call([&] { handler_.Text(text); });
}

void TXmlBridge::Doctype() { refusal_ = "heeft een DTD; die leest dit programma niet"; }

// The order matters: a parser that was stopped on purpose also reports failure, so the handler's
// exception, the refusal and `done` all have to be looked at before `parsed`.
void TXmlBridge::Finish(bool parsed, std::size_t line) {
  if (failure_) std::rethrow_exception(failure_);
  if (!refusal_.empty()) throw EWorkbookError(Refused(part_, refusal_));
  if (handler_.done) return;
  if (!parsed) {
    throw EWorkbookError(
        Refused(part_, "is geen geldige XML (regel " + std::to_string(line) + ")"));
  }
}

void CheckAttributeCounts(std::string_view document, std::string_view part) {
  // Quoted means skipping up to the character in `quote`: a quotation mark inside a start tag, or
  // '>' for markup that is passed over.
  enum class TAt { Outside, Markup, Tag, Quoted } at = TAt::Outside;
  char quote = 0;
  std::size_t attributes = 0;
  for (std::size_t i = 0; i < document.size(); ++i) {
    const char c = document[i];
    if (c == '\0') continue;  // the other half of a UTF-16 code unit
    switch (at) {
      case TAt::Outside:
        if (c == '<') at = TAt::Markup;
        break;
      case TAt::Markup:
        // A start tag; a comment, declaration, instruction or end tag only
        // needs its end found.
        attributes = 0;
        at = c == '!' || c == '?' || c == '/' ? TAt::Quoted : TAt::Tag;
        quote = c == '!' || c == '?' || c == '/' ? '>' : 0;
        if (c == '>') at = TAt::Outside;
        break;
      case TAt::Tag:
        if (c == '"' || c == '\'') {
          at = TAt::Quoted;
          quote = c;
        } else if (c == '=' && ++attributes > kMaxXmlAttributes) {
          throw EWorkbookError(Refused(part, "heeft een element met meer dan " +
                                                 std::to_string(kMaxXmlAttributes) +
                                                 " eigenschappen"));
        } else if (c == '>') {
          at = TAt::Outside;
        }
        break;
      case TAt::Quoted:
        // The end of a value leads back into the tag, the end of skipped markup out of it. A '>'
        // within a value therefore does not end the tag.
        if (c == quote) at = quote == '>' ? TAt::Outside : TAt::Tag;
        break;
    }
  }
}

}  // namespace tools::workbook::detail

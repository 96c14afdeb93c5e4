// XML through expat (Linux).
#include <expat.h>

#include <climits>
#include <memory>

#include "tools/workbook/workbook_error.h"
#include "tools/workbook/xml.h"
#include "tools/workbook/xml_bridge.h"

namespace tools::workbook {

namespace {

// Between a namespace URI and a local name in expat's names; no URI
// holds a space.
constexpr char kSeparator = ' ';

// What expat hands back to each callback as user data. It owns neither pointer; both belong to
// ParseXml and hold for the length of its XML_Parse call.
struct TParse {
  XML_Parser parser = nullptr;
  detail::TXmlBridge* bridge = nullptr;
};

// "uri row" gives {"uri", "row"}; a name in no namespace has no separator and gives an empty first
// half. Both views point into expat's own string, so they hold only during the callback.
std::pair<std::string_view, std::string_view> Split(const XML_Char* name) {
  const std::string_view whole(name);
  const auto at = whole.find(kSeparator);
  if (at == std::string_view::npos) return {{}, whole};
  return {whole.substr(0, at), whole.substr(at + 1)};
}

// XML_FALSE makes the stop final, and XML_Parse then returns an error, which Finish tells apart
// from bad XML. Expat may still make a callback or so after this; the bridge drops those.
void HaltWhenStopped(const TParse& parse) {
  if (parse.bridge->Stopped()) XML_StopParser(parse.parser, XML_FALSE);
}

void XMLCALL OnStart(void* data, const XML_Char* name, const XML_Char** attributes) {
  const auto& parse = *static_cast<TParse*>(data);
  const auto [space, local] = Split(name);
  parse.bridge->Begin(space, local);
  // Expat gives names and values in turn, closed by a null pointer, hence the step of two.
  for (std::size_t i = 0; attributes[i] != nullptr && !parse.bridge->Stopped(); i += 2) {
    const auto [attributeSpace, attributeLocal] = Split(attributes[i]);
    parse.bridge->Attribute(attributeSpace, attributeLocal, attributes[i + 1]);
  }
  parse.bridge->Open();
  HaltWhenStopped(parse);
}

void XMLCALL OnEnd(void* data, const XML_Char* name) {
  const auto& parse = *static_cast<TParse*>(data);
  const auto [space, local] = Split(name);
  parse.bridge->End(space, local);
  HaltWhenStopped(parse);
}

void XMLCALL OnText(void* data, const XML_Char* text, int length) {
  const auto& parse = *static_cast<TParse*>(data);
  // The text has no terminating zero, so the length is needed. A stop that arises here takes
  // effect at the next tag; until then the bridge drops further text.
  parse.bridge->Text(std::string_view(text, static_cast<std::size_t>(length)));
}

void XMLCALL OnDoctype(void* data, const XML_Char*, const XML_Char*, const XML_Char*, int) {
  const auto& parse = *static_cast<TParse*>(data);
  parse.bridge->Doctype();
  HaltWhenStopped(parse);
}

}  // namespace

void ParseXml(std::string_view document, std::string_view part, TXmlHandler& handler) {
  // XML_Parse takes the length as an int, so a larger document could not be passed in one call.
  if (document.size() > INT_MAX) throw EWorkbookError(std::string(part) + " is te groot");
  // Has to come before the parse: expat calls OnStart only after it has gathered all of an
  // element's attributes, too late for a limit on them.
  detail::CheckAttributeCounts(document, part);
  // The encoding comes from the document: UTF-8, or UTF-16 by its
  // byte-order mark; names and text come out as UTF-8 either way.
  const std::unique_ptr<XML_ParserStruct, decltype(&XML_ParserFree)> parser(
      XML_ParserCreateNS(nullptr, kSeparator), &XML_ParserFree);
  if (!parser) throw std::bad_alloc();
  detail::TXmlBridge bridge(part, handler);
  TParse parse{parser.get(), &bridge};
  XML_SetUserData(parser.get(), &parse);
  XML_SetElementHandler(parser.get(), OnStart, OnEnd);
  XML_SetCharacterDataHandler(parser.get(), OnText);
  XML_SetStartDoctypeDeclHandler(parser.get(), OnDoctype);
  // No entity outside the document is ever read.
  XML_SetParamEntityParsing(parser.get(), XML_PARAM_ENTITY_PARSING_NEVER);
  // The whole document goes in at once; XML_TRUE marks it as the last piece, so that an unclosed
  // element counts as an error.
  const XML_Status status =
      XML_Parse(parser.get(), document.data(), static_cast<int>(document.size()), XML_TRUE);
  // The line number has to be read while the parser still exists.
  bridge.Finish(status == XML_STATUS_OK, XML_GetCurrentLineNumber(parser.get()));
}

}  // namespace tools::workbook

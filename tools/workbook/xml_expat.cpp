#include <expat.h>

#include <climits>
#include <exception>
#include <memory>

#include "tools/workbook/workbook_error.h"
#include "tools/workbook/xml.h"

namespace tools::workbook {

namespace {

// Between a namespace URI and a local name in expat's names; no URI
// holds a space.
constexpr char kSeparator = ' ';

struct TParse {
  XML_Parser parser = nullptr;
  TXmlHandler* handler = nullptr;
  std::size_t depth = 0;
  std::string refusal;
  std::exception_ptr failure;
  std::vector<TXmlAttribute> attributes;
  std::string text;  // character data not yet handed on, in one piece
};

void Split(const XML_Char* name, std::string& space, std::string& local) {
  const std::string_view whole(name);
  const auto at = whole.find(kSeparator);
  if (at == std::string_view::npos) {
    space.clear();
    local = whole;
  } else {
    space = whole.substr(0, at);
    local = whole.substr(at + 1);
  }
}

void Halt(TParse& parse) { XML_StopParser(parse.parser, XML_FALSE); }

// Runs a handler call; an exception stops the parser and waits for it.
template <typename Call>
void Guarded(TParse& parse, Call call) {
  if (parse.failure || !parse.refusal.empty() || parse.handler->done) return;
  try {
    call();
  } catch (...) {
    parse.failure = std::current_exception();
  }
  if (parse.failure || parse.handler->done) Halt(parse);
}

void FlushText(TParse& parse) {
  if (parse.text.empty()) return;
  Guarded(parse, [&] { parse.handler->Text(parse.text); });
  parse.text.clear();
}

void XMLCALL OnStart(void* data, const XML_Char* name, const XML_Char** attributes) {
  auto& parse = *static_cast<TParse*>(data);
  FlushText(parse);
  if (++parse.depth > kMaxXmlDepth) {
    parse.refusal = "nest dieper dan " + std::to_string(kMaxXmlDepth) + " niveaus";
    Halt(parse);
    return;
  }
  std::string space, local;
  Split(name, space, local);
  parse.attributes.clear();
  for (std::size_t i = 0; attributes[i] != nullptr; i += 2) {
    TXmlAttribute attribute;
    Split(attributes[i], attribute.space, attribute.local);
    attribute.value = attributes[i + 1];
    parse.attributes.push_back(std::move(attribute));
  }
  Guarded(parse, [&] { parse.handler->Start(space, local, parse.attributes); });
}

void XMLCALL OnEnd(void* data, const XML_Char* name) {
  auto& parse = *static_cast<TParse*>(data);
  FlushText(parse);
  --parse.depth;
  std::string space, local;
  Split(name, space, local);
  Guarded(parse, [&] { parse.handler->End(space, local); });
}

void XMLCALL OnText(void* data, const XML_Char* text, int length) {
  auto& parse = *static_cast<TParse*>(data);
  parse.text.append(text, static_cast<std::size_t>(length));
}

void XMLCALL OnDoctype(void* data, const XML_Char*, const XML_Char*, const XML_Char*, int) {
  auto& parse = *static_cast<TParse*>(data);
  parse.refusal = "heeft een DTD; die leest dit programma niet";
  Halt(parse);
}

}  // namespace

void ParseXml(std::string_view document, std::string_view part, TXmlHandler& handler) {
  if (document.size() > INT_MAX) throw EWorkbookError(std::string(part) + " is te groot");
  const std::unique_ptr<XML_ParserStruct, decltype(&XML_ParserFree)> parser(
      XML_ParserCreateNS("UTF-8", kSeparator), &XML_ParserFree);
  if (!parser) throw std::bad_alloc();
  TParse parse;
  parse.parser = parser.get();
  parse.handler = &handler;
  XML_SetUserData(parser.get(), &parse);
  XML_SetElementHandler(parser.get(), OnStart, OnEnd);
  XML_SetCharacterDataHandler(parser.get(), OnText);
  XML_SetStartDoctypeDeclHandler(parser.get(), OnDoctype);
  // No entity outside the document is ever read.
  XML_SetParamEntityParsing(parser.get(), XML_PARAM_ENTITY_PARSING_NEVER);
  const XML_Status status =
      XML_Parse(parser.get(), document.data(), static_cast<int>(document.size()), XML_TRUE);
  if (parse.failure) std::rethrow_exception(parse.failure);
  if (!parse.refusal.empty()) {
    throw EWorkbookError("het deel " + std::string(part) + " " + parse.refusal);
  }
  if (handler.done) return;
  if (status != XML_STATUS_OK) {
    throw EWorkbookError("het deel " + std::string(part) + " is geen geldige XML (regel " +
                         std::to_string(XML_GetCurrentLineNumber(parser.get())) + ": " +
                         XML_ErrorString(XML_GetErrorCode(parser.get())) + ")");
  }
}

}  // namespace tools::workbook

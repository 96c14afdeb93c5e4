#pragma once

#include <string>
#include <string_view>
#include <vector>

// XML read as a stream of events, through expat on both systems (Debian's
// package on Linux, Debian's source built in on Windows), behind the rules
// in xml_bridge.h: the same events, limits and messages everywhere; text
// may come in more than one piece. Names come
// with their namespace's URI, so that prefixes do not matter. UTF-8 and
// UTF-16 documents are read. A document with a DTD is refused whole: no
// entity is ever declared, let alone expanded or fetched.
namespace tools::workbook {

struct TXmlAttribute {
  std::string space;  // namespace URI, empty for none
  std::string local;
  std::string value;
};

class TXmlHandler {
 public:
  virtual ~TXmlHandler() = default;
  virtual void Start(std::string_view space, std::string_view local,
                     const std::vector<TXmlAttribute>& attributes) = 0;
  virtual void End(std::string_view space, std::string_view local) = 0;
  virtual void Text(std::string_view utf8) = 0;
  // Set by a handler that has read what it needs: the parse ends there.
  bool done = false;
};

// Deeper than any workbook part nests, and more attributes than any of its
// elements has.
inline constexpr std::size_t kMaxXmlDepth = 256;
inline constexpr std::size_t kMaxXmlAttributes = 256;

// Throws EWorkbookError naming `part` for XML that is not well formed, has
// a DTD, nests deeper than kMaxXmlDepth or has an element with more than
// kMaxXmlAttributes attributes; exceptions from the handler pass through.
void ParseXml(std::string_view document, std::string_view part, TXmlHandler& handler);

// The value of the attribute named `local` (in any namespace), or "".
std::string_view AttributeOf(const std::vector<TXmlAttribute>& attributes, std::string_view local);

// An XML Schema boolean's "true": Excel writes "1", LibreOffice "true".
inline bool IsXmlTrue(std::string_view value) { return value == "1" || value == "true"; }

}  // namespace tools::workbook

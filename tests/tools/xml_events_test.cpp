// The XML of a workbook reads the same through either system's parser
// (expat on Linux, XmlLite on Windows): this table runs on both, and each
// document must give the same events, or the same refusal, on both.
#include <gtest/gtest.h>

#include <string>

#include "tools/workbook/workbook_error.h"
#include "tools/workbook/xml.h"

namespace quiz::test {
namespace {

using tools::workbook::EWorkbookError;
using tools::workbook::TXmlAttribute;

// The events as one line each; text gathered between two tags, since each
// parser may hand it on in other pieces (and what text a parser still
// handed on before it found a fault is no matter: none of it is used).
class TRecorder : public tools::workbook::TXmlHandler {
 public:
  // Text gathered so far is flushed first, so its line comes before the tag that ended it.
  // Attributes keep the order in which they are handed over, and their values go in raw, without
  // quotes or escapes.
  void Start(std::string_view space, std::string_view local,
             const std::vector<TXmlAttribute>& attributes) override {
    Flush();
    events += "<" + Name(space, local);
    for (const TXmlAttribute& attribute : attributes) {
      events += " " + Name(attribute.space, attribute.local) + "=" + attribute.value;
    }
    events += ">\n";
  }
  void End(std::string_view space, std::string_view local) override {
    Flush();
    events += "</" + Name(space, local) + ">\n";
  }
  // Pieces are only joined here; the next tag writes them out. Text still pending when a parse
  // fails therefore never reaches the events: in "a tag never closed" the line break after <c> is
  // missing from the expected lines.
  void Text(std::string_view text) override { text_ += text; }

  std::string events;

 private:
  // A name in no namespace stays bare, as "k"; one in urn:x becomes "{urn:x}k". The prefix used in
  // the document never shows.
  static std::string Name(std::string_view space, std::string_view local) {
    return space.empty() ? std::string(local) : "{" + std::string(space) + "}" + std::string(local);
  }
  // Without the test for empty text, two tags side by side would give a line of two bare quotes.
  void Flush() {
    if (!text_.empty()) events += "'" + text_ + "'\n";
    text_.clear();
  }
  std::string text_;
};

// The recorder is made outside the try, so the events seen before a refusal survive it and the
// message follows them after "! ". An exception of another type is not caught here and fails the
// test.
std::string Events(std::string_view document) {
  TRecorder recorder;
  try {
    tools::workbook::ParseXml(document, "deel.xml", recorder);
  } catch (const EWorkbookError& error) {
    return recorder.events + "! " + error.what();
  }
  return recorder.events;
}

// Right for ASCII only, since each character just gets a zero high byte: "<r" becomes FF FE 3C 00
// 72 00.
std::string Utf16Le(std::string_view ascii) {
  std::string wide = "\xFF\xFE";
  // The braces build a string of two characters, the second a zero. In parentheses the same
  // arguments would mean a count and a fill character.
  for (const char c : ascii) wide += std::string{c, '\0'};
  return wide;
}

// Nested(2) gives <a><a></a></a>, so the argument is the depth of the innermost element.
std::string Nested(int depth) {
  std::string xml;
  for (int i = 0; i < depth; ++i) xml += "<a>";
  for (int i = 0; i < depth; ++i) xml += "</a>";
  return xml;
}

// The names are numbered because XML forbids the same attribute twice in one element.
// WithAttributes(2) gives <r a0="" a1=""/>.
std::string WithAttributes(int count) {
  std::string xml = "<r";
  for (int i = 0; i < count; ++i) xml += " a" + std::to_string(i) + "=\"\"";
  return xml + "/>";
}

TEST(XmlEvents, BothParsersReadTheSame) {
  const struct {
    const char* name;
    std::string document;
    std::string events;
  } cases[] = {
      {"namespaces by prefix and by default; attributes take no default",
       "<a:r xmlns:a=\"urn:x\" xmlns=\"urn:d\"><c a:k=\"1\" j=\"2\">t</c></a:r>",
       "<{urn:x}r>\n<{urn:d}c {urn:x}k=1 j=2>\n't'\n</{urn:d}c>\n</{urn:x}r>\n"},
      {"entities, character references and CDATA",
       "<r>a&amp;b<![CDATA[<x>]]>&#x41;&#66;&lt;&gt;&quot;&apos;</r>",
       "<r>\n'a&b<x>AB<>\"''\n</r>\n"},
      {"blanks between elements", "<r>\n  <c/>\n</r>", "<r>\n'\n  '\n<c>\n</c>\n'\n'\n</r>\n"},
      {"an attribute's blanks", "<r k=\"a&#9;b\tc\nd\"/>", "<r k=a\tb c d>\n</r>\n"},
      {"the xml prefix", "<t xml:space=\"preserve\"> x </t>",
       "<t {http://www.w3.org/XML/1998/namespace}space=preserve>\n' x '\n</t>\n"},
      {"comments and instructions", "<?xml version=\"1.0\"?><!--c--><r><?p x?><!--d--></r>",
       "<r>\n</r>\n"},
      {"UTF-8 with a byte-order mark", "\xEF\xBB\xBF<r>\xC3\xA9</r>", "<r>\n'\xC3\xA9'\n</r>\n"},
      {"UTF-16 with a byte-order mark", Utf16Le("<r k=\"v\">t</r>"), "<r k=v>\n't'\n</r>\n"},
      {"Latin-1 by its declaration", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><r>\xE9</r>",
       "<r>\n'\xC3\xA9'\n</r>\n"},
      {"a long text", "<r>" + std::string(100000, 'x') + "</r>",
       "<r>\n'" + std::string(100000, 'x') + "'\n</r>\n"},
      {"256 levels deep", Nested(256),
       [] {
         std::string events;
         for (int i = 0; i < 256; ++i) events += "<a>\n";
         for (int i = 0; i < 256; ++i) events += "</a>\n";
         return events;
       }()},
      {"257 levels deep", Nested(257),
       [] {
         // The 257th start tag is refused before the handler hears of it, so 256 lines are
         // expected and no end tags.
         std::string events;
         for (int i = 0; i < 256; ++i) events += "<a>\n";
         return events + "! het deel deel.xml nest dieper dan 256 niveaus";
       }()},
      {"256 attributes", WithAttributes(256),
       [] {
         // Each value is empty, so nothing follows the "=".
         std::string events = "<r";
         for (int i = 0; i < 256; ++i) events += " a" + std::to_string(i) + "=";
         return events + ">\n</r>\n";
       }()},
      {"257 attributes", WithAttributes(257),
       "! het deel deel.xml heeft een element met meer dan 256 eigenschappen"},
      {"a DTD", "<!DOCTYPE r [<!ENTITY e \"x\">]><r>&e;</r>",
       "! het deel deel.xml heeft een DTD; die leest dit programma niet"},
      {"an entity never declared", "<r>&nbsp;</r>",
       "<r>\n! het deel deel.xml is geen geldige XML (regel 1)"},
      {"a tag never closed", "<r>\n<c>\n</r>",
       "<r>\n'\n'\n<c>\n! het deel deel.xml is geen geldige XML (regel 3)"},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    EXPECT_EQ(Events(test.document), test.events);
  }
}

// Both ways a handler can stop a parse from within Start: by setting the inherited flag done, and
// by throwing.
TEST(XmlEvents, AHandlerThatIsDoneOrFailsEndsTheParse) {
  struct TStopAt : TRecorder {
    void Start(std::string_view space, std::string_view local,
               const std::vector<TXmlAttribute>& attributes) override {
      // Recorded before the name is looked at, so the element that stops the parse is still the
      // last line of the events.
      TRecorder::Start(space, local, attributes);
      if (local == "stop") done = true;
      if (local == "fail") throw EWorkbookError("de handler faalt");
    }
  };
  TStopAt done;
  // The document breaks off inside <kapot. Reading on that far would throw and fail the test, so a
  // quiet return shows that the parse ended at <stop/>, without even its end event.
  tools::workbook::ParseXml("<r><a/><stop/><b/><kapot", "deel.xml", done);
  EXPECT_EQ(done.events, "<r>\n<a>\n</a>\n<stop>\n");
  TStopAt failing;
  try {
    tools::workbook::ParseXml("<r><fail/><b/></r>", "deel.xml", failing);
    // Reached only when ParseXml returns normally, which would mean that it swallowed the
    // exception.
    ADD_FAILURE() << "the handler's failure was lost";
  } catch (const EWorkbookError& error) {
    EXPECT_EQ(std::string(error.what()), "de handler faalt");
  }
  EXPECT_EQ(failing.events, "<r>\n<fail>\n");
}

}  // namespace
}  // namespace quiz::test

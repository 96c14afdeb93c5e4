/*
 * Parses XML on Windows by pulling nodes from XmlLite in a loop and calling the handler for each.
 * Names and values arrive as UTF-16 and are handed on as UTF-8. The DTD ban and the depth limit
 * are set on the reader before it starts, and come back as status codes that are turned into
 * messages after the loop. The handler is called from this loop directly, so its exceptions simply
 * pass through, while the owned pointers release the COM objects.
 */
#include <windows.h>
// after windows.h
#include <shlwapi.h>
#include <xmllite.h>

#include <cstdio>
#include <memory>
#include <string>

#include "tools/workbook/workbook_error.h"
#include "tools/workbook/xml.h"

namespace tools::workbook {

namespace {

using TCreateXmlReader = HRESULT(WINAPI*)(REFIID, void**, IMalloc*);

// COM objects count their references and are let go with Release, never with delete.
struct TRelease {
  void operator()(IUnknown* object) const { object->Release(); }
};
template <typename T>
using TOwned = std::unique_ptr<T, TRelease>;

// The namespace XML reserves for xmlns declarations, by which ParseXml tells them from real
// attributes.
constexpr std::wstring_view kXmlns = L"http://www.w3.org/2000/xmlns/";

std::string Utf8(const WCHAR* text, UINT length) {
  // WideCharToMultiByte returns 0 for a length of 0, which would look like a failure below.
  if (length == 0) return {};
  // The first call only measures, the second fills a buffer of exactly that size.
  const int size =
      WideCharToMultiByte(CP_UTF8, 0, text, static_cast<int>(length), nullptr, 0, nullptr, nullptr);
  if (size <= 0) throw EWorkbookError("een tekst in de werkmap is geen geldige Unicode");
  std::string out(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text, static_cast<int>(length), out.data(), size, nullptr,
                      nullptr);
  return out;
}

// XmlLite ships with every Windows since XP SP3; taken from the system
// folder only, never from beside the program.
TCreateXmlReader CreateReaderFunction() {
  // Loaded once, on first use, and kept for the life of the program: the library is never freed,
  // so the pointer stays valid. A failed load is kept too, and then every call throws.
  static const TCreateXmlReader create = [] {
    const HMODULE library = LoadLibraryExW(L"xmllite.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    return library == nullptr ? nullptr
                              : reinterpret_cast<TCreateXmlReader>(reinterpret_cast<void*>(
                                    GetProcAddress(library, "CreateXmlReader")));
  }();
  if (create == nullptr) throw EWorkbookError("XmlLite van Windows is niet te laden");
  return create;
}

// The name of the node the reader stands on: namespace URI and local name.
void NameOf(IXmlReader& reader, std::string& space, std::string& local, bool& declaration) {
  const WCHAR* text = nullptr;
  UINT length = 0;
  reader.GetNamespaceUri(&text, &length);
  // Compared before GetLocalName reuses `text` and `length`.
  declaration = std::wstring_view(text, length) == kXmlns;
  space = Utf8(text, length);
  reader.GetLocalName(&text, &length);
  local = Utf8(text, length);
}

std::string ValueOf(IXmlReader& reader) {
  const WCHAR* text = nullptr;
  UINT length = 0;
  reader.GetValue(&text, &length);
  return Utf8(text, length);
}

}  // namespace

void ParseXml(std::string_view document, std::string_view part, TXmlHandler& handler) {
  // Keeps the cast to UINT below from cutting the size short.
  if (document.size() > 0x7FFFFFFF) throw EWorkbookError(std::string(part) + " is te groot");
  IXmlReader* created = nullptr;
  if (FAILED(CreateReaderFunction()(__uuidof(IXmlReader), reinterpret_cast<void**>(&created),
                                    nullptr))) {
    throw EWorkbookError("XmlLite van Windows start niet");
  }
  // Owned at once, so that whatever throws from here on still releases the reader.
  const TOwned<IXmlReader> reader(created);
  // The stream makes its own copy of the document; a null result is taken as memory running out.
  const TOwned<IStream> stream(SHCreateMemStream(reinterpret_cast<const BYTE*>(document.data()),
                                                 static_cast<UINT>(document.size())));
  if (!stream) throw std::bad_alloc();
  // No DTD, so no entity is ever declared, expanded or fetched.
  reader->SetProperty(XmlReaderProperty_DtdProcessing, DtdProcessing_Prohibit);
  reader->SetProperty(XmlReaderProperty_XmlResolver, 0);
  reader->SetProperty(XmlReaderProperty_MaxElementDepth, kMaxXmlDepth);
  if (FAILED(reader->SetInput(stream.get()))) {
    throw EWorkbookError("het deel " + std::string(part) + " is niet te lezen");
  }

  std::string space, local;
  std::vector<TXmlAttribute> attributes;
  XmlNodeType type = XmlNodeType_None;
  HRESULT status = S_OK;
  // `done` is tested first, so nothing is read after the handler has enough. Read returns S_OK for
  // a node, S_FALSE at the end of the document and a failure code otherwise.
  while (!handler.done && (status = reader->Read(&type)) == S_OK) {
    bool declaration = false;
    switch (type) {
      case XmlNodeType_Element: {
        NameOf(*reader, space, local, declaration);
        // Asked while the reader still stands on the element, before it moves to the attributes.
        const bool empty = reader->IsEmptyElement() != FALSE;
        attributes.clear();
        for (HRESULT at = reader->MoveToFirstAttribute(); at == S_OK;
             at = reader->MoveToNextAttribute()) {
          TXmlAttribute attribute;
          NameOf(*reader, attribute.space, attribute.local, declaration);
          // XmlLite lists xmlns declarations among the attributes, where expat with namespaces on
          // leaves them out; skipping them gives handlers the same list on both systems.
          if (declaration || (attribute.space.empty() && attribute.local == "xmlns")) continue;
          attribute.value = ValueOf(*reader);
          attributes.push_back(std::move(attribute));
        }
        reader->MoveToElement();
        handler.Start(space, local, attributes);
        // XmlLite reports no end node for <a/>, so End is called here to keep starts and ends
        // paired.
        if (empty && !handler.done) handler.End(space, local);
        break;
      }
      case XmlNodeType_EndElement:
        NameOf(*reader, space, local, declaration);
        handler.End(space, local);
        break;
      // Plain text, white space between elements and CDATA are all text to the handler.
      case XmlNodeType_Text:
      case XmlNodeType_Whitespace:
      case XmlNodeType_CDATA: handler.Text(ValueOf(*reader)); break;
      case XmlNodeType_DocumentType:
        throw EWorkbookError("het deel " + std::string(part) +
                             " heeft een DTD; die leest dit programma niet");
      // Comments, processing instructions and the XML declaration are passed over.
      default: break;
    }
  }
  if (handler.done) return;
  if (status == static_cast<HRESULT>(WC_E_DTDPROHIBITED)) {
    throw EWorkbookError("het deel " + std::string(part) +
                         " heeft een DTD; die leest dit programma niet");
  }
  if (status == static_cast<HRESULT>(SC_E_MAXELEMENTDEPTH)) {
    throw EWorkbookError("het deel " + std::string(part) + " nest dieper dan " +
                         std::to_string(kMaxXmlDepth) + " niveaus");
  }
  // S_FALSE, the normal end, is not a failure and leaves the function quietly.
  if (FAILED(status)) {
    UINT line = 0;
    reader->GetLineNumber(&line);
    // "0x" and eight digits with the closing zero take 11 characters.
    char code[16];
    std::snprintf(code, sizeof code, "0x%08lX", static_cast<unsigned long>(status));
    throw EWorkbookError("het deel " + std::string(part) + " is geen geldige XML (regel " +
                         std::to_string(line) + ": XmlLite-fout " + code + ")");
  }
}

}  // namespace tools::workbook

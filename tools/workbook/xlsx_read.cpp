// An Office Open XML workbook (.xlsx): the package's relationships lead
// to the workbook, its sheets, shared strings and styles.
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <map>
#include <optional>

#include "tools/common/text.h"
#include "tools/workbook/refusals.h"
#include "tools/workbook/row_builder.h"
#include "tools/workbook/sheet.h"
#include "tools/workbook/workbook_error.h"
#include "tools/workbook/xml.h"
#include "tools/workbook/zip_read.h"

namespace tools::workbook::detail {

namespace {

// More strings than a sheet has cells worth reading.
constexpr std::size_t kMaxSharedStrings = 1'000'000;

// A part named from `base`'s folder, as relationships name their targets.
std::string Resolve(std::string_view base, std::string_view target) {
  std::vector<std::string> parts;
  std::string joined(target);
  if (!target.starts_with('/')) {
    const auto slash = base.rfind('/');
    if (slash != std::string_view::npos) joined.insert(0, base.substr(0, slash + 1));
  }
  std::size_t at = 0;
  while (at <= joined.size()) {
    const auto next = std::min(joined.find('/', at), joined.size());
    const std::string piece = joined.substr(at, next - at);
    if (piece == "..") {
      if (!parts.empty()) parts.pop_back();
    } else if (!piece.empty() && piece != ".") {
      parts.push_back(piece);
    }
    at = next + 1;
  }
  std::string name;
  for (const std::string& piece : parts) name += (name.empty() ? "" : "/") + piece;
  return name;
}

// Relationships of one part, by id, and their types.
struct TRelationship {
  std::string type;
  std::string target;
};

class TRelationships : public TXmlHandler {
 public:
  void Start(std::string_view, std::string_view local,
             const std::vector<TXmlAttribute>& attributes) override {
    if (local != "Relationship" || AttributeOf(attributes, "TargetMode") == "External") return;
    byId[std::string(AttributeOf(attributes, "Id"))] = {
        std::string(AttributeOf(attributes, "Type")),
        std::string(AttributeOf(attributes, "Target"))};
  }
  void End(std::string_view, std::string_view) override {}
  void Text(std::string_view) override {}

  // The target of the first relationship whose type ends in `/kind`.
  std::optional<std::string> OfType(std::string_view kind) const {
    for (const auto& [id, relationship] : byId) {
      const std::string_view type = relationship.type;
      if (type.size() > kind.size() && type.ends_with(kind) &&
          type[type.size() - kind.size() - 1] == '/') {
        return relationship.target;
      }
    }
    return std::nullopt;
  }

  std::map<std::string, TRelationship> byId;
};

TRelationships RelationshipsOf(const TZipReader& zip, std::string_view part) {
  TRelationships relationships;
  const auto slash = part.rfind('/');
  const std::string folder(slash == std::string_view::npos ? "" : part.substr(0, slash + 1));
  const std::string name =
      folder + "_rels/" +
      std::string(slash == std::string_view::npos ? part : part.substr(slash + 1)) + ".rels";
  if (zip.Has(name)) ParseXml(zip.Read(name), name, relationships);
  return relationships;
}

struct TSheetEntry {
  std::string name;
  std::string relationship;
};

class TWorkbook : public TXmlHandler {
 public:
  void Start(std::string_view, std::string_view local,
             const std::vector<TXmlAttribute>& attributes) override {
    if (local == "workbookPr") {
      const std::string_view system = AttributeOf(attributes, "date1904");
      from1904 = system == "1" || system == "true";
    }
    if (local != "sheet") return;
    TSheetEntry sheet{std::string(AttributeOf(attributes, "name")), {}};
    for (const TXmlAttribute& attribute : attributes) {
      if (attribute.local == "id" && !attribute.space.empty()) sheet.relationship = attribute.value;
    }
    sheets.push_back(std::move(sheet));
  }
  void End(std::string_view, std::string_view) override {}
  void Text(std::string_view) override {}

  std::vector<TSheetEntry> sheets;
  bool from1904 = false;  // day numbers count from 1904 (old Mac workbooks)
};

enum class TFormat { General, Text, Date, Percent, Number };

// A number format's kind from its code: a date or time when it shows a
// day, month, year, hour or second outside quotes and brackets.
TFormat FormatOfCode(std::string_view code) {
  if (code == "General" || code.empty()) return TFormat::General;
  if (code == "@") return TFormat::Text;
  bool quoted = false;
  bool bracket = false;
  for (std::size_t i = 0; i < code.size(); ++i) {
    const char c = code[i];
    if (c == '"') quoted = !quoted;
    if (quoted) continue;
    if (c == '\\') {
      ++i;
    } else if (c == '[') {
      bracket = true;
    } else if (c == ']') {
      bracket = false;
    } else if (!bracket && std::string_view("dDmMyYhHsS").find(c) != std::string_view::npos) {
      return TFormat::Date;
    } else if (!bracket && c == '%') {
      return TFormat::Percent;
    }
  }
  return TFormat::Number;
}

TFormat BuiltInFormat(long id) {
  if (id == 0) return TFormat::General;
  if (id == 49) return TFormat::Text;
  if (id == 9 || id == 10) return TFormat::Percent;
  if ((id >= 14 && id <= 22) || (id >= 27 && id <= 36) || (id >= 45 && id <= 47) ||
      (id >= 50 && id <= 58)) {
    return TFormat::Date;
  }
  return TFormat::Number;
}

long Number(std::string_view text) {
  long value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9' || value > 1'000'000) return -1;
    value = value * 10 + (c - '0');
  }
  return text.empty() ? -1 : value;
}

// The number format of each cell style.
class TStyles : public TXmlHandler {
 public:
  void Start(std::string_view, std::string_view local,
             const std::vector<TXmlAttribute>& attributes) override {
    if (local == "numFmt") {
      custom[Number(AttributeOf(attributes, "numFmtId"))] =
          FormatOfCode(AttributeOf(attributes, "formatCode"));
    } else if (local == "cellXfs") {
      inCellFormats_ = true;
    } else if (local == "xf" && inCellFormats_) {
      const long id = Number(AttributeOf(attributes, "numFmtId"));
      const auto found = custom.find(id);
      formats.push_back(found != custom.end() ? found->second : BuiltInFormat(std::max(id, 0L)));
    }
  }
  void End(std::string_view, std::string_view local) override {
    if (local == "cellXfs") inCellFormats_ = false;
  }
  void Text(std::string_view) override {}

  std::map<long, TFormat> custom;
  std::vector<TFormat> formats;

 private:
  bool inCellFormats_ = false;
};

// "_x000D_" and the like stand for characters XML cannot hold: spelled
// out in place, from `from` on (the text only ever gets shorter).
void Unescape(std::string& text, std::size_t from = 0) {
  std::size_t out = from;
  for (std::size_t at = from; at < text.size();) {
    if (text[at] == '_' && at + 7 <= text.size() && text[at + 1] == 'x' && text[at + 6] == '_' &&
        std::all_of(text.begin() + static_cast<std::ptrdiff_t>(at + 2),
                    text.begin() + static_cast<std::ptrdiff_t>(at + 6),
                    [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; })) {
      const auto c = static_cast<char32_t>(std::stoul(text.substr(at + 2, 4), nullptr, 16));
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

// Rich text in a string: the runs' <t> count, the phonetic guides' do not.
// The text goes straight into `into`.
class TRichText {
 public:
  void Start(std::string_view local) {
    if (local == "rPh") ++phonetic_;
    if (local == "t" && phonetic_ == 0) inText_ = true;
  }
  void End(std::string_view local) {
    if (local == "rPh") --phonetic_;
    if (local == "t") inText_ = false;
  }
  void Text(std::string_view text, std::string& into) const {
    if (inText_) into += text;
  }

 private:
  int phonetic_ = 0;
  bool inText_ = false;
};

class TSharedStrings : public TXmlHandler {
 public:
  void Start(std::string_view, std::string_view local, const std::vector<TXmlAttribute>&) override {
    rich_.Start(local);
    if (local == "si") start_ = all_.size();
  }
  void End(std::string_view, std::string_view local) override {
    rich_.End(local);
    if (local != "si") return;
    if (starts_.size() == kMaxSharedStrings) {
      throw EWorkbookError("de werkmap bevat meer dan een miljoen teksten");
    }
    Unescape(all_, start_);
    starts_.push_back(start_);
  }
  void Text(std::string_view text) override { rich_.Text(text, all_); }

  std::optional<std::string_view> At(std::size_t index) const {
    if (index >= starts_.size()) return std::nullopt;
    const std::size_t end = index + 1 < starts_.size() ? starts_[index + 1] : all_.size();
    return std::string_view(all_).substr(starts_[index], end - starts_[index]);
  }

 private:
  TRichText rich_;
  std::string all_;  // one buffer: a million empty strings cost 8 MB, not 32
  std::size_t start_ = 0;
  std::vector<std::size_t> starts_;
};

// "B5" as column 2 and row 5; zeros for a reference that is not one.
std::pair<std::size_t, std::size_t> Reference(std::string_view text) {
  std::size_t column = 0;
  std::size_t at = 0;
  for (; at < text.size() && std::isalpha(static_cast<unsigned char>(text[at])) != 0; ++at) {
    column = column * 26 + static_cast<std::size_t>(std::toupper(text[at]) - 'A' + 1);
    if (column > 100'000) return {0, 0};
  }
  const long row = Number(text.substr(at));
  return {column, row > 0 ? static_cast<std::size_t>(row) : 0};
}

class TSheetReader : public TXmlHandler {
 public:
  TSheetReader(const TSharedStrings& strings, const TStyles& styles, bool from1904,
               const TRowSink& sink)
      : strings_(strings), styles_(styles), from1904_(from1904), sink_(sink) {}

  void Start(std::string_view, std::string_view local,
             const std::vector<TXmlAttribute>& attributes) override {
    if (local == "row") {
      const long number = Number(AttributeOf(attributes, "r"));
      row_.Begin(number > 0 ? static_cast<std::size_t>(number) : row_.Line() + 1);
      column_ = 0;
    } else if (local == "c") {
      const auto [column, row] = Reference(AttributeOf(attributes, "r"));
      column_ = column > 0 ? column : column_ + 1;
      type_ = AttributeOf(attributes, "t");
      const long style = Number(AttributeOf(attributes, "s"));
      format_ = style >= 0 && static_cast<std::size_t>(style) < styles_.formats.size()
                    ? styles_.formats[static_cast<std::size_t>(style)]
                    : TFormat::General;
      formula_ = false;
      value_.clear();
      inline_.clear();
      inValue_ = false;
    } else if (local == "f") {
      formula_ = true;
    } else if (local == "v") {
      inValue_ = true;
    } else {
      rich_.Start(local);
    }
  }

  void End(std::string_view, std::string_view local) override {
    if (local == "v") {
      inValue_ = false;
    } else if (local == "c") {
      EndCell();
    } else if (local == "row") {
      if (!row_.End(sink_)) done = true;
    } else {
      rich_.End(local);
    }
  }

  void Text(std::string_view text) override {
    if (inValue_) {
      if (value_.size() < kMaxPartBytes) value_ += text;
    } else {
      rich_.Text(text, inline_);
    }
  }

 private:
  void EndCell() {
    std::string text;
    std::string why;
    if (formula_) {
      why = refusal::Formula();
    } else if (type_ == "s") {
      const long index = Number(value_);
      const auto shared = index >= 0 ? strings_.At(static_cast<std::size_t>(index)) : std::nullopt;
      if (!shared) throw EWorkbookError("een cel verwijst naar een tekst die er niet is");
      text = Gathered(*shared);
    } else if (type_ == "inlineStr") {
      text = Unescaped(std::move(inline_));
    } else if (type_ == "str") {
      text = Unescaped(value_);
    } else if (type_ == "b") {
      why = refusal::Boolean();
    } else if (type_ == "e") {
      why = refusal::Error();
    } else if (type_ == "d") {
      why = refusal::Date(refusal::DutchIsoDate(value_));
    } else if (!value_.empty()) {
      // What a Dutch spreadsheet shows for the number, in its format.
      if (format_ == TFormat::Date) {
        const std::string shown = refusal::DutchDate(value_, from1904_);
        why = shown.find('-') == std::string::npos ? refusal::Time(shown) : refusal::Date(shown);
      } else if (format_ == TFormat::Percent) {
        why = refusal::Percentage(refusal::DutchPercentage(value_));
      } else if ((format_ == TFormat::General || format_ == TFormat::Text) &&
                 refusal::IsPlainInteger(value_)) {
        text = value_;
      } else {
        why = refusal::Number(refusal::DutchNumber(value_));
      }
    }
    inline_.clear();
    row_.Add(column_, std::move(text), std::move(why));
  }

  const TSharedStrings& strings_;
  const TStyles& styles_;
  bool from1904_;
  const TRowSink& sink_;
  TRowBuilder row_;
  TRichText rich_;
  std::size_t column_ = 0;
  std::string type_;
  TFormat format_ = TFormat::General;
  bool formula_ = false;
  bool inValue_ = false;
  std::string value_;
  std::string inline_;  // an inline string's text
};

std::string SheetNames(const std::vector<TSheetEntry>& sheets) {
  std::string names;
  for (const TSheetEntry& sheet : sheets) {
    names += (names.empty() ? "\"" : ", \"") + sheet.name + "\"";
  }
  return names;
}

}  // namespace

void ReadXlsx(std::string_view bytes, std::string_view sheet, const TRowSink& sink) {
  const TZipReader zip(bytes);
  const std::string workbook =
      Resolve("", RelationshipsOf(zip, "").OfType("officeDocument").value_or("xl/workbook.xml"));
  if (workbook.ends_with(".bin")) {
    throw EWorkbookError("dit is een binaire Excel-werkmap (.xlsb); sla haar op als .xlsx");
  }
  TWorkbook book;
  ParseXml(zip.Read(workbook), workbook, book);
  if (book.sheets.empty()) throw EWorkbookError("de werkmap heeft geen bladen");
  auto chosen = book.sheets.begin();
  if (!sheet.empty()) {
    chosen = std::find_if(book.sheets.begin(), book.sheets.end(),
                          [&](const TSheetEntry& entry) { return entry.name == sheet; });
    if (chosen == book.sheets.end()) {
      chosen = std::find_if(book.sheets.begin(), book.sheets.end(), [&](const TSheetEntry& entry) {
        return AsciiLower(entry.name) == AsciiLower(sheet);
      });
    }
    if (chosen == book.sheets.end()) {
      throw EWorkbookError("de werkmap heeft geen blad \"" + std::string(sheet) + "\"; ze heeft " +
                           SheetNames(book.sheets));
    }
  }
  const TRelationships relationships = RelationshipsOf(zip, workbook);
  const auto target = relationships.byId.find(chosen->relationship);
  if (target == relationships.byId.end()) {
    throw EWorkbookError("het blad \"" + chosen->name + "\" ontbreekt in de werkmap");
  }

  TSharedStrings strings;
  if (const auto part = relationships.OfType("sharedStrings")) {
    const std::string name = Resolve(workbook, *part);
    ParseXml(zip.Read(name), name, strings);
  }
  TStyles styles;
  if (const auto part = relationships.OfType("styles")) {
    const std::string name = Resolve(workbook, *part);
    ParseXml(zip.Read(name), name, styles);
  }
  const std::string name = Resolve(workbook, target->second.target);
  TSheetReader reader(strings, styles, book.from1904, sink);
  ParseXml(zip.Read(name), name, reader);
}

}  // namespace tools::workbook::detail

// An OpenDocument spreadsheet (.ods): every sheet is a table in
// content.xml; repeated rows and cells are counted, never spelled out.
#include <algorithm>
#include <cstdint>

#include "tools/common/text.h"
#include "tools/workbook/merged_ranges.h"
#include "tools/workbook/refusals.h"
#include "tools/workbook/row_builder.h"
#include "tools/workbook/sheet.h"
#include "tools/workbook/workbook_error.h"
#include "tools/workbook/xml.h"
#include "tools/workbook/zip_read.h"

namespace tools::workbook::detail {

namespace {

constexpr std::string_view kOffice = "urn:oasis:names:tc:opendocument:xmlns:office:1.0";
constexpr std::string_view kTable = "urn:oasis:names:tc:opendocument:xmlns:table:1.0";
constexpr std::string_view kText = "urn:oasis:names:tc:opendocument:xmlns:text:1.0";
// A cell's text is gathered up to a little past what it may hold, so
// that it is known to be too long and cut there.
constexpr std::size_t kGatheredBytes = (kMaxCellCharacters + 1) * 4;

std::string_view Attribute(const std::vector<TXmlAttribute>& attributes, std::string_view space,
                           std::string_view local) {
  for (const TXmlAttribute& attribute : attributes) {
    if (attribute.space == space && attribute.local == local) return attribute.value;
  }
  return {};
}

// A count such as number-rows-repeated: 1 when absent, at most `cap`.
std::size_t Count(std::string_view text, std::size_t cap) {
  if (text.empty()) return 1;
  std::size_t value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return 1;
    value = std::min(value * 10 + static_cast<std::size_t>(c - '0'), cap);
  }
  return std::max<std::size_t>(value, 1);
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

class TContent : public TXmlHandler {
 public:
  // With `namesOnly`, no sheet is read: only their names are noted.
  TContent(std::string_view sheet, const TRowSink& sink, bool namesOnly = false)
      : sheet_(sheet), sink_(sink), namesOnly_(namesOnly) {}

  void Start(std::string_view space, std::string_view local,
             const std::vector<TXmlAttribute>& attributes) override {
    if (space == kTable && local == "table") {
      const std::string_view name = Attribute(attributes, kTable, "name");
      names.emplace_back(name);
      if (!found && !namesOnly_ &&
          (sheet_.empty() || name == sheet_ || AsciiLower(name) == AsciiLower(sheet_))) {
        found = true;
        active_ = true;
        nextRow_ = 1;
      }
      return;
    }
    if (!active_) return;
    if (annotation_ > 0 || (space == kOffice && local == "annotation")) {
      ++annotation_;  // a comment on the cell, not its text
      return;
    }
    if (space == kTable && local == "table-column") {
      // A column the teacher hid ("collapse"), or a filter hides.
      const std::size_t repeat =
          Count(Attribute(attributes, kTable, "number-columns-repeated"), kMaxColumns + 1);
      const bool hidden = !Attribute(attributes, kTable, "visibility").empty() &&
                          Attribute(attributes, kTable, "visibility") != "visible";
      for (std::size_t i = 0; i < repeat && nextColumn_ <= kMaxColumns; ++i, ++nextColumn_) {
        if (hidden) row_.HideColumn(nextColumn_);
      }
    } else if (space == kTable && local == "table-row") {
      rowRepeat_ = Count(Attribute(attributes, kTable, "number-rows-repeated"), SIZE_MAX / 2);
      const std::string_view visibility = Attribute(attributes, kTable, "visibility");
      row_.Begin(nextRow_, !visibility.empty() && visibility != "visible");
      merged_.Row(nextRow_);
      column_ = 1;
    } else if (space == kTable && (local == "table-cell" || local == "covered-table-cell")) {
      StartCell(attributes);
      covered_ = local == "covered-table-cell";
      // A cell that spans others starts a merged range.
      const std::size_t across =
          Count(Attribute(attributes, kTable, "number-columns-spanned"), kMaxColumns);
      const std::size_t down =
          Count(Attribute(attributes, kTable, "number-rows-spanned"), kMaxRepeatedRows);
      if (!covered_ && (across > 1 || down > 1)) {
        merged_.Add({nextRow_, column_, nextRow_ + down - 1, column_ + across - 1});
      }
    } else if (space == kText && (local == "p" || local == "h")) {
      if (paragraphs_++ > 0) Append("\n");
      inParagraph_ = true;
    } else if (inParagraph_ && space == kText && local == "s") {
      Append(std::string(Count(Attribute(attributes, kText, "c"), kMaxCellCharacters + 1), ' '));
    } else if (inParagraph_ && space == kText && local == "tab") {
      Append("\t");
    } else if (inParagraph_ && space == kText && local == "line-break") {
      Append("\n");
    }
  }

  void End(std::string_view space, std::string_view local) override {
    if (!active_) return;
    if (annotation_ > 0) {
      --annotation_;
      return;
    }
    if (space == kTable && local == "table") {
      done = true;  // the sheet asked for is read
    } else if (space == kTable && local == "table-row") {
      if (!row_.End(sink_, rowRepeat_)) done = true;
      nextRow_ += rowRepeat_;
    } else if (space == kTable && (local == "table-cell" || local == "covered-table-cell")) {
      EndCell();
    } else if (space == kText && (local == "p" || local == "h")) {
      inParagraph_ = false;
    }
  }

  void Text(std::string_view text) override {
    if (!active_ || annotation_ > 0 || !inParagraph_) return;
    // Blanks in a paragraph are one space, none at its start, as the
    // format has it; <text:s/> spells out the ones that count.
    std::string collapsed;
    for (const char c : text) {
      if (!IsBlank(c)) {
        collapsed += c;
      } else if (!(collapsed.empty() ? AtParagraphStart() || text_.back() == ' '
                                     : collapsed.back() == ' ')) {
        collapsed += ' ';
      }
    }
    Append(collapsed);
  }

  std::vector<std::string> names;
  bool found = false;

 private:
  bool AtParagraphStart() const { return text_.empty() || text_.back() == '\n'; }

  void Append(std::string_view text) {
    if (text_.size() < kGatheredBytes) text_ += text.substr(0, kGatheredBytes - text_.size());
  }

  void StartCell(const std::vector<TXmlAttribute>& attributes) {
    cellRepeat_ = Count(Attribute(attributes, kTable, "number-columns-repeated"), SIZE_MAX / 4);
    type_ = Attribute(attributes, kOffice, "value-type");
    value_ = Attribute(attributes, kOffice, type_ == "date" ? "date-value" : "value").substr(0, 40);
    formula_ = !Attribute(attributes, kTable, "formula").empty();
    text_.clear();
    paragraphs_ = 0;
  }

  // The cell's shown text, short enough for a message.
  std::string Shown() const { return text_.substr(0, 40); }

  // Whether the cell shows its whole number's digits alone, with zeros
  // before them or not.
  bool ShowsTheInteger() const {
    if (text_.empty() || text_.find_first_not_of("0123456789") != std::string::npos) return false;
    const std::size_t first = std::min(text_.find_first_not_of('0'), text_.size() - 1);
    return text_.substr(first) == value_;
  }

  void EndCell() {
    std::string why;
    if (formula_) {
      why = refusal::Formula();
    } else if (type_ == "float") {
      // What the sheet shows, in the teacher's own spreadsheet's words: a
      // whole number read as it shows, "007" where its format asks for
      // three digits.
      if (!refusal::IsPlainInteger(value_) || !ShowsTheInteger()) why = refusal::Number(Shown());
    } else if (type_ == "percentage") {
      why = refusal::Percentage(Shown());
    } else if (type_ == "currency") {
      why = refusal::Currency(Shown());
    } else if (type_ == "date") {
      why = refusal::Date(text_.empty() ? refusal::DutchIsoDate(value_) : Shown());
    } else if (type_ == "time") {
      why = refusal::Time(Shown());
    } else if (type_ == "boolean") {
      why = refusal::Boolean();
    }
    if (!why.empty()) text_.clear();
    row_.Add(column_, std::move(text_), std::move(why), cellRepeat_,
             covered_ ? merged_.Covering(column_) : std::string());
    text_.clear();
    column_ = std::min(column_ + cellRepeat_, SIZE_MAX / 2);
  }

  std::string_view sheet_;
  const TRowSink& sink_;
  bool namesOnly_;
  std::size_t nextColumn_ = 1;  // of the table's column descriptions
  TMergedRanges merged_;
  bool covered_ = false;
  bool active_ = false;
  TRowBuilder row_;
  std::size_t nextRow_ = 1;
  std::size_t rowRepeat_ = 1;
  std::size_t column_ = 1;
  std::size_t cellRepeat_ = 1;
  std::size_t annotation_ = 0;
  std::size_t paragraphs_ = 0;
  bool inParagraph_ = false;
  std::string type_;
  std::string value_;
  bool formula_ = false;
  std::string text_;
};

}  // namespace

std::vector<std::string> OdsSheetNames(std::string_view bytes) {
  const TZipReader zip(bytes);
  const TRowSink none = [](const TSheetRow&) { return false; };
  TContent content({}, none, true);
  ParseXml(zip.Read("content.xml"), "content.xml", content);
  if (content.names.empty()) throw EWorkbookError("het rekenblad heeft geen bladen");
  return content.names;
}

void ReadOds(std::string_view bytes, std::string_view sheet, const TRowSink& sink) {
  const TZipReader zip(bytes);
  TContent content(sheet, sink);
  ParseXml(zip.Read("content.xml"), "content.xml", content);
  if (content.found) return;
  if (content.names.empty()) throw EWorkbookError("het rekenblad heeft geen bladen");
  std::string names;
  for (const std::string& name : content.names) {
    names += (names.empty() ? "\"" : ", \"") + name + "\"";
  }
  throw EWorkbookError("het rekenblad heeft geen blad \"" + std::string(sheet) + "\"; het heeft " +
                       names);
}

}  // namespace tools::workbook::detail

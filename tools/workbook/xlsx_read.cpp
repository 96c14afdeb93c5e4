// An Office Open XML workbook (.xlsx), its sheet read a row at a time: the
// package's relationships (xlsx_package) lead to the workbook, its sheets,
// shared strings (xlsx_strings) and styles (xlsx_styles).
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <unordered_set>

#include "tools/common/sheet_row.h"
#include "tools/common/text.h"
#include "tools/workbook/merged_ranges.h"
#include "tools/workbook/refusals.h"
#include "tools/workbook/row_builder.h"
#include "tools/workbook/sheet.h"
#include "tools/workbook/workbook_error.h"
#include "tools/workbook/xlsx_package.h"
#include "tools/workbook/xlsx_strings.h"
#include "tools/workbook/xlsx_styles.h"
#include "tools/workbook/xml.h"
#include "tools/workbook/zip_read.h"

namespace tools::workbook::detail {

namespace {

// "B5" as column 2 and row 5; zeros for a reference that is not one.
std::pair<std::size_t, std::size_t> Reference(std::string_view text) {
  std::size_t column = 0;
  std::size_t at = 0;
  for (; at < text.size() && std::isalpha(static_cast<unsigned char>(text[at])) != 0; ++at) {
    // Letters count in base 26 with A as 1, so "AB" is 1 * 26 + 2 = 28.
    column = column * 26 + static_cast<std::size_t>(std::toupper(text[at]) - 'A' + 1);
    // Stops a long run of letters before the number can overflow.
    if (column > 100'000) return {0, 0};
  }
  const long row = Number(text.substr(at));
  return {column, row > 0 ? static_cast<std::size_t>(row) : 0};
}

// What the sheet says of itself around its cells, which a spreadsheet shows
// and a reader of the cells alone would miss: the columns the teacher hid
// and the cells merged (written after the rows, so read first).
class TSheetLayout : public TXmlHandler {
 public:
  void Start(std::string_view, std::string_view local,
             const std::vector<TXmlAttribute>& attributes) override {
    if (local == "col" && IsXmlTrue(AttributeOf(attributes, "hidden"))) {
      const long min = Number(AttributeOf(attributes, "min"));
      const long max = Number(AttributeOf(attributes, "max"));
      if (min > 0 && max >= min) {
        // One col element can span the sheet to its last column, so the loop stops at the last
        // column that is kept.
        for (long c = min; c <= std::min<long>(max, static_cast<long>(kMaxColumns)); ++c) {
          hidden.push_back(static_cast<std::size_t>(c));
        }
      }
    } else if (local == "mergeCell") {
      const std::string_view ref = AttributeOf(attributes, "ref");
      const std::size_t colon = ref.find(':');
      // A range of a single cell has no colon and covers nothing else.
      if (colon == std::string_view::npos) return;
      const auto [left, top] = Reference(ref.substr(0, colon));
      const auto [right, bottom] = Reference(ref.substr(colon + 1));
      // Reference gives the column first, the range takes the row first.
      merged.Add({top, left, bottom, right});
    }
  }
  void End(std::string_view, std::string_view) override {}
  void Text(std::string_view) override {}

  std::vector<std::size_t> hidden;
  TMergedRanges merged;
};

// Turns the sheet's XML into rows. A row element begins a row in row_, each c element resets the
// cell's state, v and t elements fill value_ and inline_, and the end of the c decides in EndCell
// what the cell holds. The end of the row adds the merged cells not written and hands the row to
// the sink. The layout must be complete before this is made, as hidden columns and merged ranges
// are taken over in the constructor.
class TSheetReader : public TXmlHandler {
 public:
  // Strings, styles and sink are kept by reference and must outlive the reader; the merged ranges
  // are copied.
  TSheetReader(const TSharedStrings& strings, const TStyles& styles, bool from1904,
               const TSheetLayout& layout, const TRowSink& sink)
      : strings_(strings),
        styles_(styles),
        from1904_(from1904),
        merged_(layout.merged),
        sink_(sink) {
    for (std::size_t column : layout.hidden) row_.HideColumn(column);
  }

  void Start(std::string_view, std::string_view local,
             const std::vector<TXmlAttribute>& attributes) override {
    if (local == "row") {
      const long number = Number(AttributeOf(attributes, "r"));
      // A row named twice, or before one it follows, would be read as
      // another question than the spreadsheet shows.
      if (number > 0 && static_cast<std::size_t>(number) <= row_.Line()) {
        throw EWorkbookError("rij " + std::to_string(number) + " staat in het blad na rij " +
                             std::to_string(row_.Line()) +
                             "; een werkmap die rijen twee keer of niet op volgorde noemt, is "
                             "beschadigd. Sla haar opnieuw op in een rekenblad");
      }
      // A row without a number follows the one before: after row 7 it is row 8.
      row_.Begin(number > 0 ? static_cast<std::size_t>(number) : row_.Line() + 1,
                 IsXmlTrue(AttributeOf(attributes, "hidden")));
      // Needs the new line number, so it comes after Begin.
      merged_.Row(row_.Line());
      column_ = 0;
      named_.clear();
    } else if (local == "c") {
      const auto [column, row] = Reference(AttributeOf(attributes, "r"));
      // A cell without a reference stands right of the one before: after column 4 it is column 5.
      column_ = column > 0 ? column : column_ + 1;
      // Likewise a cell named twice, or in another row than its own.
      if ((row != 0 && row != row_.Line()) || !named_.insert(column_).second) {
        const std::string cell = ColumnLetters(column_) + std::to_string(row ? row : row_.Line());
        throw EWorkbookError("cel " + cell + " staat " +
                             (row != 0 && row != row_.Line()
                                  ? "in rij " + std::to_string(row_.Line())
                                  : "twee keer in het blad") +
                             "; zo'n werkmap is beschadigd. Sla haar opnieuw op in een rekenblad");
      }
      type_ = AttributeOf(attributes, "t");
      const long style = Number(AttributeOf(attributes, "s"));
      // A style number outside the list gives the default format.
      format_ = style >= 0 && static_cast<std::size_t>(style) < styles_.formats.size()
                    ? styles_.formats[static_cast<std::size_t>(style)]
                    : TCellFormat{};
      // One reader serves all cells, so what the last one left must go, or a cell without a value
      // would take over its text.
      formula_ = false;
      value_.clear();
      inline_.clear();
      inValue_ = false;
    } else if (local == "f") {
      // Only the presence of a formula matters, as EndCell refuses the cell whatever result is
      // stored with it.
      formula_ = true;
    } else if (local == "v") {
      inValue_ = true;
    } else {
      // Other elements may belong to an inline string, whose t and rPh elements rich_ keeps track
      // of.
      rich_.Start(local);
    }
  }

  void End(std::string_view, std::string_view local) override {
    if (local == "v") {
      inValue_ = false;
    } else if (local == "c") {
      EndCell();
    } else if (local == "row") {
      // A cell a merged range covers, whether the sheet writes it or not.
      for (std::size_t c : merged_.Covered()) {
        // The insert fails for a cell the sheet wrote itself, which EndCell already added with its
        // own text. These cells can come after ones further right, which Add allows.
        if (named_.insert(c).second) row_.Add(c, {}, {}, 1, merged_.Covering(c));
      }
      // Tells the parser through the handler's own flag that the sink needs no more rows.
      if (!row_.End(sink_)) done = true;
    } else {
      rich_.End(local);
    }
  }

  void Text(std::string_view text) override {
    if (inValue_) {
      // A value can arrive in several pieces, so they are joined. The size is tested before each
      // piece, so the last one may take it past the limit.
      if (value_.size() < kMaxPartBytes) value_ += text;
    } else {
      rich_.Text(text, inline_);
    }
  }

 private:
  // Sorts the cell by formula, then type, then number format, and fills either `text` or `why`. A
  // cell with neither a formula, a type handled here nor a value leaves both empty, and Add then
  // keeps it only if a merged range covers it.
  void EndCell() {
    std::string text;
    std::string why;
    // Comes before the types, because a formula cell also carries the type and value of its last
    // result: one that gives text has type "str" and would pass for typed text.
    if (formula_) {
      why = refusal::Formula();
    } else if (type_ == "s") {
      const long index = Number(value_);
      // For type "s" the value is a position in the shared strings, counted from 0, not the text
      // itself.
      const auto shared = index >= 0 ? strings_.At(static_cast<std::size_t>(index)) : std::nullopt;
      if (!shared) throw EWorkbookError("een cel verwijst naar een tekst die er niet is");
      // `shared` is a view into the table, so only the part Gathered keeps is copied.
      text = Gathered(*shared);
    } else if (type_ == "inlineStr") {
      // The escapes are undone once all runs are joined, as one may be spread over several pieces.
      // The moved string is cleared below before it is used again.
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
      if (format_.kind == TFormat::Date) {
        const std::string shown = refusal::DutchDate(value_, from1904_);
        // Only a date has a dash: "15-12-2026 12:30" is refused as a date, "12:30" as a time.
        why = shown.find('-') == std::string::npos ? refusal::Time(shown) : refusal::Date(shown);
      } else if (format_.kind == TFormat::Percent) {
        why = refusal::Percentage(refusal::DutchPercentage(value_));
      } else if ((format_.kind == TFormat::General || format_.kind == TFormat::Text ||
                  format_.digits > 0) &&
                 refusal::IsPlainInteger(value_)) {
        // As the sheet shows it: "007" where the format asks for 3 digits.
        text = value_;
        // A number already long enough stays as it is, such as 1234 for 3 digits; the test also
        // keeps the unsigned subtraction from wrapping.
        if (text.size() < format_.digits) text.insert(0, format_.digits - text.size(), '0');
      } else {
        // Fractions and large numbers end here, and so do whole numbers in a format that is
        // neither general nor text and sets no digits.
        why = refusal::Number(refusal::DutchNumber(value_));
      }
    }
    inline_.clear();
    row_.Add(column_, std::move(text), std::move(why), 1, merged_.Covering(column_));
  }

  const TSharedStrings& strings_;
  const TStyles& styles_;
  bool from1904_;
  TMergedRanges merged_;
  const TRowSink& sink_;
  TRowBuilder row_;
  TRichText rich_;
  std::size_t column_ = 0;
  std::unordered_set<std::size_t> named_;  // the row's cells so far
  std::string type_;
  TCellFormat format_;
  bool formula_ = false;
  bool inValue_ = false;
  std::string value_;
  std::string inline_;  // an inline string's text
};

}  // namespace

namespace {

// The workbook part's name and what it says of its sheets.
std::string ReadBook(const TZipReader& zip, TWorkbook& book) {
  // The package's own relationships name the workbook part; the usual name serves when they do
  // not. Resolve also takes off a leading slash, which names in the zip do not have.
  const std::string workbook =
      Resolve("", RelationshipsOf(zip, "").OfType("officeDocument").value_or("xl/workbook.xml"));
  if (workbook.ends_with(".bin")) {
    throw EWorkbookError("dit is een binaire Excel-werkmap (.xlsb); sla haar op als .xlsx");
  }
  ParseXml(zip.Read(workbook), workbook, book);
  // ReadXlsx relies on this when it takes the first sheet without a test.
  if (book.sheets.empty()) throw EWorkbookError("de werkmap heeft geen bladen");
  return workbook;
}

}  // namespace

std::vector<std::string> XlsxSheetNames(std::string_view bytes) {
  const TZipReader zip(bytes);
  TWorkbook book;
  ReadBook(zip, book);
  std::vector<std::string> names;
  for (const TSheetEntry& entry : book.sheets) names.push_back(entry.name);
  return names;
}

void ReadXlsx(std::string_view bytes, std::string_view sheet, const TRowSink& sink) {
  const TZipReader zip(bytes);
  TWorkbook book;
  const std::string workbook = ReadBook(zip, book);
  auto chosen = book.sheets.begin();
  if (!sheet.empty()) {
    // An exact name goes first, so a sheet that differs only in case is chosen only when no exact
    // one exists.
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
  // The relationship may also be absent because its target is external, which TRelationships
  // leaves out.
  if (target == relationships.byId.end()) {
    throw EWorkbookError("het blad \"" + chosen->name + "\" ontbreekt in de werkmap");
  }

  // Strings and styles are parsed before the sheet because its cells refer to both by number.
  // Either part may be absent; a cell that then asks for a shared string is an error, while a
  // missing style gives the default format.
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
  // Targets are named from the workbook part's folder, not from the root.
  const std::string name = Resolve(workbook, target->second.target);
  const std::string part = zip.Read(name);
  TSheetLayout layout;
  // The same text is parsed twice: merged ranges stand after the rows, yet the reader needs them
  // from the first row on.
  ParseXml(part, name, layout);
  TSheetReader reader(strings, styles, book.from1904, layout, sink);
  ParseXml(part, name, reader);
}

}  // namespace tools::workbook::detail

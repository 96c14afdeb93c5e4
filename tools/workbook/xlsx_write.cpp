/*
 * Writes a table as an .xlsx with one sheet: each part is built as a string, and WriteXlsx hands
 * them all to WriteZip. Every cell is inline text in style 1, so the archive needs no shared
 * strings part. The parts refer to each other by path, relationship id and style index, so a
 * change to one of these has to be made on both sides.
 */
#include <cctype>

#include "tools/workbook/workbook_write.h"
#include "tools/workbook/zip_write.h"

namespace tools::workbook {

namespace {

constexpr std::string_view kHead = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
                                   "\n";
constexpr std::string_view kMain = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
constexpr std::string_view kRelationship =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

// Column letters count without a zero, hence the column - 1 in both the digit and the division.
// Column 28: 27 % 26 = 1 gives B, 27 / 26 = 1 goes on and gives A before it, so "AB"; 26 is "Z"
// and 27 "AA". Column 0 gives an empty string.
std::string Letters(std::size_t column) {
  std::string letters;
  for (; column > 0; column = (column - 1) / 26) {
    letters.insert(letters.begin(), static_cast<char>('A' + (column - 1) % 26));
  }
  return letters;
}

// Expects an "_" at `at`, which the caller has checked. The length test comes first, since the
// seven characters of an escape such as "_x000D_" are indexed without further checks.
bool LooksEscaped(std::string_view text, std::size_t at) {
  if (at + 7 > text.size() || text[at + 1] != 'x' || text[at + 6] != '_') return false;
  for (std::size_t i = at + 2; i < at + 6; ++i) {
    if (std::isxdigit(static_cast<unsigned char>(text[i])) == 0) return false;
  }
  return true;
}

// Cell text for Office Open XML: characters XML cannot hold as "_x0001_",
// and an "_" that would read as the start of one as "_x005F_".
std::string CellText(std::string_view text) {
  std::string out;
  for (std::size_t at = 0; at < text.size(); ++at) {
    // Unsigned, so that the bytes of UTF-8 above 0x7F do not compare as negative and get escaped
    // as control characters.
    const auto c = static_cast<unsigned char>(text[at]);
    // Line feeds and carriage returns are escaped as well, though XML has room for them; a tab
    // goes through as it is. A carriage return, 0x0D, takes digits 0 and 13 and becomes "_x000D_".
    if (c < 0x20 && c != '\t') {
      static constexpr char kHex[] = "0123456789ABCDEF";
      out += "_x00";
      out += kHex[c >> 4];
      out += kHex[c & 15];
      out += '_';
    } else if (c == '_' && LooksEscaped(text, at)) {
      // Only the underscore is replaced and the rest follows as plain text: a typed "_x000D_" is
      // written as "_x005F_x000D_", which decodes to what was typed.
      out += "_x005F_";
    } else {
      out += static_cast<char>(c);
    }
  }
  // Markup is escaped last, over the finished text; the escapes added above hold only letters,
  // digits and underscores.
  return detail::XmlEscaped(out);
}

// Rows and columns count from 0 in the table and from 1 in the sheet, hence each + 1. The cols
// element has to stand before sheetData, as the schema fixes the order.
std::string Sheet(const TTable& table) {
  std::string xml(kHead);
  xml += "<worksheet xmlns=\"" + std::string(kMain) + "\"><cols>";
  const std::vector<std::size_t> widths = detail::ColumnWidths(table);
  for (std::size_t c = 0; c < widths.size(); ++c) {
    const std::string at = std::to_string(c + 1);
    // The column itself is Text, so that what is typed in it later stays text.
    xml += "<col min=\"" + at + "\" max=\"" + at + "\" width=\"" + std::to_string(widths[c]) +
           "\" style=\"1\" customWidth=\"1\"/>";
  }
  xml += "</cols><sheetData>";
  for (std::size_t r = 0; r < table.rows.size(); ++r) {
    const std::string number = std::to_string(r + 1);
    xml += "<row r=\"" + number + "\">";
    for (std::size_t c = 0; c < table.rows[r].size(); ++c) {
      // The style is repeated on each cell, since a column's style does not reach cells that are
      // written out; without it they would show in style 0, General. xml:space="preserve" keeps
      // spaces at the ends of a text.
      xml += "<c r=\"" + Letters(c + 1) + number +
             "\" s=\"1\" t=\"inlineStr\"><is><t xml:space=\"preserve\">" +
             CellText(table.rows[r][c]) + "</t></is></c>";
    }
    xml += "</row>";
  }
  return xml + "</sheetData></worksheet>";
}

}  // namespace

std::string WriteXlsx(const TTable& table) {
  const std::string types =
      std::string(kHead) +
      "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
      "<Default Extension=\"rels\" "
      "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
      "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
      "<Override PartName=\"/xl/workbook.xml\" "
      "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>"
      "<Override PartName=\"/xl/worksheets/sheet1.xml\" "
      "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>"
      "<Override PartName=\"/xl/styles.xml\" "
      "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml\"/>"
      "</Types>";
  // The way in for a reader: this part, at a fixed path, leads to the workbook.
  const std::string packageRelationships =
      std::string(kHead) +
      "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
      "<Relationship Id=\"rId1\" Type=\"" +
      std::string(kRelationship) + "/officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>";
  // r:id is looked up in the workbook's relationships below, so "rId1" has to be the worksheet
  // there.
  const std::string workbook = std::string(kHead) + "<workbook xmlns=\"" + std::string(kMain) +
                               "\" xmlns:r=\"" + std::string(kRelationship) +
                               "\"><sheets><sheet name=\"" + detail::XmlEscaped(table.name) +
                               "\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>";
  // Targets are relative to the folder of the workbook part: "styles.xml" here is "xl/styles.xml"
  // in the archive.
  const std::string workbookRelationships =
      std::string(kHead) +
      "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
      "<Relationship Id=\"rId1\" Type=\"" +
      std::string(kRelationship) +
      "/worksheet\" Target=\"worksheets/sheet1.xml\"/>"
      "<Relationship Id=\"rId2\" Type=\"" +
      std::string(kRelationship) + "/styles\" Target=\"styles.xml\"/></Relationships>";
  // Style 1 is the Text number format (49, "@").
  const std::string styles =
      std::string(kHead) + "<styleSheet xmlns=\"" + std::string(kMain) +
      "\"><fonts count=\"1\"><font><sz val=\"11\"/><name val=\"Calibri\"/></font></fonts>"
      "<fills count=\"2\"><fill><patternFill patternType=\"none\"/></fill>"
      "<fill><patternFill patternType=\"gray125\"/></fill></fills>"
      "<borders count=\"1\"><border><left/><right/><top/><bottom/><diagonal/></border></borders>"
      "<cellStyleXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\"/>"
      "</cellStyleXfs><cellXfs count=\"2\">"
      "<xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\"/>"
      "<xf numFmtId=\"49\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\" "
      "applyNumberFormat=\"1\"/></cellXfs>"
      "<cellStyles count=\"1\"><cellStyle name=\"Normal\" xfId=\"0\" builtinId=\"0\"/>"
      "</cellStyles></styleSheet>";
  // These names have to match the content types and the relationship targets above exactly, or a
  // reader will not find the part.
  return WriteZip({{"[Content_Types].xml", types},
                   {"_rels/.rels", packageRelationships},
                   {"xl/workbook.xml", workbook},
                   {"xl/_rels/workbook.xml.rels", workbookRelationships},
                   {"xl/styles.xml", styles},
                   {"xl/worksheets/sheet1.xml", Sheet(table)}},
                  false);
}

}  // namespace tools::workbook

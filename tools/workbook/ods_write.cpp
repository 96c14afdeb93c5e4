/*
 * Writes a table as an OpenDocument spreadsheet in which every written cell is text. WriteOds
 * packs three entries: the media type, a manifest, and the content.xml that Content builds as one
 * string. Content writes the column styles first, then the columns that refer to them by name,
 * then the rows, and passes each filled cell through Paragraph. A control character that cannot be
 * kept makes Paragraph throw, which ends the whole write before anything is packed.
 */
#include <cstdio>

#include "tools/workbook/workbook_error.h"
#include "tools/workbook/workbook_write.h"
#include "tools/workbook/zip_write.h"

namespace tools::workbook {

namespace {

// Goes into both the mimetype entry and the manifest's root entry, which have to agree.
constexpr std::string_view kMimeType = "application/vnd.oasis.opendocument.spreadsheet";
// An XML declaration must be the very first thing in its document, so both XML strings start from
// this.
constexpr std::string_view kHead = R"(<?xml version="1.0" encoding="UTF-8"?>)"
                                   "\n";

std::string Spaces(std::size_t count) {
  // Without text:c the element stands for one space; callers pass at least 1.
  return count == 1 ? "<text:s/>" : "<text:s text:c=\"" + std::to_string(count) + "\"/>";
}

// A paragraph's text as OpenDocument keeps it: a reader turns runs of
// blanks into one space and drops those at the start, so every space but
// a single one between two other characters is spelled out.
std::string Paragraph(std::string_view text, std::size_t row, std::size_t column) {
  std::string out;
  for (std::size_t at = 0; at < text.size();) {
    const char c = text[at];
    if (c == ' ') {
      std::size_t end = at;
      while (end < text.size() && text[end] == ' ') ++end;
      // "a b" keeps its plain space, while "a  b" becomes a, <text:s text:c="2"/>, b and " a"
      // starts with <text:s/>. A space beside a tab is spelled out too.
      const bool single =
          end - at == 1 && at > 0 && end < text.size() && text[at - 1] != '\t' && text[end] != '\t';
      out += single ? std::string(" ") : Spaces(end - at);
      at = end;
      continue;
    }
    if (c == '\t') {
      // A raw tab would be read back as a blank, so it gets its own element.
      out += "<text:tab/>";
    } else if (static_cast<unsigned char>(c) < 0x20) {
      // A line feed ends up here as well and is reported as 0x0A. The cast matters where char is
      // signed: the bytes of a UTF-8 letter would otherwise be negative and count as control
      // characters.
      char code[8];
      std::snprintf(code, sizeof code, "0x%02X", static_cast<unsigned char>(c));
      throw EWorkbookError("rij " + std::to_string(row) + ", kolom " + std::to_string(column) +
                           " bevat het stuurteken " + code +
                           ", dat een .ods-bestand niet kan bevatten; haal het weg of kies .xlsx");
    } else {
      // Escaping byte by byte leaves UTF-8 whole, since the characters XML reserves are all ASCII.
      out += detail::XmlEscaped(std::string_view(&text[at], 1));
    }
    ++at;
  }
  return out;
}

// More rows than any category has questions.
constexpr int kTextRowsBelow = 1000;

std::string Content(const TTable& table) {
  std::string xml(kHead);
  xml +=
      "<office:document-content "
      "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
      "xmlns:style=\"urn:oasis:names:tc:opendocument:xmlns:style:1.0\" "
      "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" "
      "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
      "xmlns:number=\"urn:oasis:names:tc:opendocument:xmlns:datastyle:1.0\" "
      "xmlns:fo=\"urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0\" "
      "office:version=\"1.2\"><office:automatic-styles>"
      // The Text number format ("@"), for every cell and column.
      "<number:text-style style:name=\"N100\"><number:text-content/></number:text-style>"
      "<style:style style:name=\"ce1\" style:family=\"table-cell\" "
      "style:data-style-name=\"N100\"/>";
  // Its size sets the number of column styles, of columns, and of repeated cells in the rows
  // below, so the three stay in step.
  const std::vector<std::size_t> widths = detail::ColumnWidths(table);
  for (std::size_t c = 0; c < widths.size(); ++c) {
    char width[32];
    // A width of 10 gives 2.20cm. The decimal point depends on the C locale being left alone.
    std::snprintf(width, sizeof width, "%.2fcm", 0.2 * static_cast<double>(widths[c]) + 0.2);
    xml += "<style:style style:name=\"co" + std::to_string(c + 1) +
           "\" style:family=\"table-column\"><style:table-column-properties "
           "style:column-width=\"" +
           width + "\"/></style:style>";
  }
  xml += "</office:automatic-styles><office:body><office:spreadsheet><table:table table:name=\"" +
         detail::XmlEscaped(table.name) + "\">";
  // The names co1, co2 and on must match the styles written above.
  for (std::size_t c = 0; c < widths.size(); ++c) {
    xml += "<table:table-column table:style-name=\"co" + std::to_string(c + 1) +
           "\" table:default-cell-style-name=\"ce1\"/>";
  }
  for (std::size_t r = 0; r < table.rows.size(); ++r) {
    xml += "<table:table-row>";
    for (std::size_t c = 0; c < table.rows[r].size(); ++c) {
      const std::string& text = table.rows[r][c];
      xml += "<table:table-cell table:style-name=\"ce1\" office:value-type=\"string\">";
      // An empty cell gets no paragraph but is still typed as a string. Row and column are passed
      // counting from 1, for the error message.
      if (!text.empty()) xml += "<text:p>" + Paragraph(text, r + 1, c + 1) + "</text:p>";
      xml += "</table:table-cell>";
    }
    xml += "</table:table-row>";
  }
  // Rows for new questions, empty but text as well: a spreadsheet that
  // does not take a column's format for a new cell takes the cell's own.
  xml += "<table:table-row table:number-rows-repeated=\"" + std::to_string(kTextRowsBelow) +
         "\"><table:table-cell table:style-name=\"ce1\" table:number-columns-repeated=\"" +
         std::to_string(widths.size()) + "\"/></table:table-row>";
  return xml + "</table:table></office:spreadsheet></office:body></office:document-content>";
}

}  // namespace

std::string WriteOds(const TTable& table) {
  const std::string manifest =
      std::string(kHead) +
      "<manifest:manifest xmlns:manifest=\"urn:oasis:names:tc:opendocument:xmlns:manifest:1.0\" "
      "manifest:version=\"1.2\"><manifest:file-entry manifest:full-path=\"/\" "
      "manifest:version=\"1.2\" manifest:media-type=\"" +
      std::string(kMimeType) +
      "\"/><manifest:file-entry manifest:full-path=\"content.xml\" "
      "manifest:media-type=\"text/xml\"/></manifest:manifest>";
  // OpenDocument wants the mimetype entry first in the package, so this order must stay.
  return WriteZip({{"mimetype", std::string(kMimeType)},
                   {"META-INF/manifest.xml", manifest},
                   {"content.xml", Content(table)}},
                  true);
}

}  // namespace tools::workbook

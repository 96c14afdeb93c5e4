/*
 * Follows an .xlsx package from part to part. RelationshipsOf finds and parses the relationships
 * that belong to a part, OfType or byId picks a target from them, and Resolve turns that target
 * into a name to look up in the zip. TWorkbook collects the sheets in document order, each with
 * the relationship id that leads to its part.
 */
#include "tools/workbook/xlsx_package.h"

#include <algorithm>

#include "tools/common/text.h"

namespace tools::workbook::detail {

// From "xl/workbook.xml", "worksheets/sheet1.xml" becomes "xl/worksheets/sheet1.xml", and
// "/xl/styles.xml" becomes "xl/styles.xml".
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
      // A ".." above the root is dropped.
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

void TRelationships::Start(std::string_view, std::string_view local,
                           const std::vector<TXmlAttribute>& attributes) {
  // An external target lies outside the package and cannot be looked up in the zip.
  if (local != "Relationship" || AttributeOf(attributes, "TargetMode") == "External") return;
  byId[std::string(AttributeOf(attributes, "Id"))] = {
      std::string(AttributeOf(attributes, "Type")), std::string(AttributeOf(attributes, "Target"))};
}

std::optional<std::string> TRelationships::OfType(std::string_view kind) const {
  // The map runs in the order of the ids as text, so "rId10" comes before "rId2".
  for (const auto& [id, relationship] : byId) {
    const std::string_view type = relationship.type;
    // The slash keeps a type that merely ends in the same letters from matching; the size test
    // makes sure there is a character to look at.
    if (type.size() > kind.size() && type.ends_with(kind) &&
        type[type.size() - kind.size() - 1] == '/') {
      return relationship.target;
    }
  }
  return std::nullopt;
}

TRelationships RelationshipsOf(const TZipReader& zip, std::string_view part) {
  TRelationships relationships;
  const auto slash = part.rfind('/');
  const std::string folder(slash == std::string_view::npos ? "" : part.substr(0, slash + 1));
  // "xl/workbook.xml" gives "xl/_rels/workbook.xml.rels", and the empty name, the package itself,
  // gives "_rels/.rels". Without such a part the result is empty.
  const std::string name =
      folder + "_rels/" +
      std::string(slash == std::string_view::npos ? part : part.substr(slash + 1)) + ".rels";
  if (zip.Has(name)) ParseXml(zip.Read(name), name, relationships);
  return relationships;
}

void TWorkbook::Start(std::string_view, std::string_view local,
                      const std::vector<TXmlAttribute>& attributes) {
  if (local == "workbookPr") {
    const std::string_view system = AttributeOf(attributes, "date1904");
    from1904 = IsXmlTrue(system);
  }
  if (local != "sheet") return;
  TSheetEntry sheet{std::string(AttributeOf(attributes, "name")), {}};
  for (const TXmlAttribute& attribute : attributes) {
    // The relationship id is the one in a namespace, usually written r:id; a plain id is passed
    // over.
    if (attribute.local == "id" && !attribute.space.empty()) sheet.relationship = attribute.value;
  }
  sheets.push_back(std::move(sheet));
}

std::string SheetNames(const std::vector<TSheetEntry>& sheets) {
  std::string names;
  for (const TSheetEntry& sheet : sheets) {
    names += (names.empty() ? "\"" : ", \"") + sheet.name + "\"";
  }
  return names;
}

}  // namespace tools::workbook::detail

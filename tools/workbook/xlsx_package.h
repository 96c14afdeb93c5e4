#pragma once

// The parts of an .xlsx package and how they lead to one another: the
// relationships, the workbook with its sheets.

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/workbook/xml.h"
#include "tools/workbook/zip_read.h"

namespace tools::workbook::detail {

// A part named from `base`'s folder, as relationships name their targets.
std::string Resolve(std::string_view base, std::string_view target);

// Relationships of one part, by id, and their types.
struct TRelationship {
  std::string type;
  std::string target;
};

class TRelationships : public TXmlHandler {
 public:
  void Start(std::string_view space, std::string_view local,
             const std::vector<TXmlAttribute>& attributes) override;
  void End(std::string_view, std::string_view) override {}
  void Text(std::string_view) override {}

  // The target of the first relationship whose type ends in `/kind`.
  std::optional<std::string> OfType(std::string_view kind) const;

  std::map<std::string, TRelationship> byId;
};

TRelationships RelationshipsOf(const TZipReader& zip, std::string_view part);

struct TSheetEntry {
  std::string name;
  std::string relationship;
};

// The workbook part: its sheets, and the day its day numbers count from.
class TWorkbook : public TXmlHandler {
 public:
  void Start(std::string_view space, std::string_view local,
             const std::vector<TXmlAttribute>& attributes) override;
  void End(std::string_view, std::string_view) override {}
  void Text(std::string_view) override {}

  std::vector<TSheetEntry> sheets;
  bool from1904 = false;  // day numbers count from 1904 (old Mac workbooks)
};

// "\"Vragen\", \"Fout\"", for a message.
std::string SheetNames(const std::vector<TSheetEntry>& sheets);

}  // namespace tools::workbook::detail

/*
 * Finds an attribute by local name alone; the first match wins, and absent reads like empty.
 */
#include "tools/workbook/xml.h"

namespace tools::workbook {

std::string_view AttributeOf(const std::vector<TXmlAttribute>& attributes, std::string_view local) {
  for (const TXmlAttribute& attribute : attributes) {
    if (attribute.local == local) return attribute.value;
  }
  return {};
}

}  // namespace tools::workbook

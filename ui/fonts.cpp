/*
 * Builds a QFont from a design font, listing the face names in order of preference; an empty name
 * ends the list.
 */
#include "ui/fonts.h"

#include <QStringList>

namespace ui {

QFont MakeFont(const form::TFont& design) {
  QStringList families;
  for (std::string_view name : form::FaceNames(design.face).names) {
    if (name.empty()) break;
    families << QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
  }
  QFont font;
  font.setFamilies(families);
  font.setPixelSize(design.height);
  font.setBold(design.bold);
  return font;
}

}  // namespace ui

#include "ui/fonts.h"

#include <QStringList>

namespace ui {

QFont MakeFont(const form::TFont& design) {
  const std::string_view name = form::FaceName(design.face);
  QFont font;
  font.setFamilies({QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())),
                    design.face == form::TFace::Andalus ? QStringLiteral("Liberation Serif")
                                                        : QStringLiteral("Liberation Sans")});
  font.setPixelSize(design.height);
  font.setBold(design.bold);
  return font;
}

}  // namespace ui

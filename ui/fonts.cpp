#include "ui/fonts.h"

#include <QStringList>

namespace ui {

QFont MakeFont(const form::TFont& spec) {
  const std::string_view name = form::FaceName(spec.face);
  QFont font;
  font.setFamilies({QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())),
                    spec.face == form::TFace::Andalus ? QStringLiteral("Liberation Serif")
                                                      : QStringLiteral("Liberation Sans")});
  font.setPixelSize(spec.height);
  font.setBold(spec.bold);
  return font;
}

}  // namespace ui

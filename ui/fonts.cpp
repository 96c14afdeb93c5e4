#include "ui/fonts.h"

#include <QStringList>

namespace ui {

namespace {

QFont MakeFont(const QString& family, const QString& standIn, int pixelHeight, bool bold) {
  QFont font;
  font.setFamilies({family, standIn});
  font.setPixelSize(pixelHeight);
  font.setBold(bold);
  return font;
}

}  // namespace

QFont AndalusFont(int pixelHeight) {
  return MakeFont(QStringLiteral("Andalus"), QStringLiteral("Liberation Serif"), pixelHeight, true);
}

QFont SansSerifFont(int pixelHeight, bool bold) {
  return MakeFont(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"), pixelHeight,
                  bold);
}

}  // namespace ui

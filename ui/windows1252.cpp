#include "ui/windows1252.h"

#include <QList>

#include "quiz/windows1252.h"

namespace ui {

QString FromWindows1252(std::string_view bytes) {
  QString text(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    // Every character of the code page is in the Basic Multilingual Plane.
    text[static_cast<qsizetype>(i)] = QChar(
        static_cast<char16_t>(quiz::Windows1252Character(static_cast<unsigned char>(bytes[i]))));
  }
  return text;
}

std::string ToWindows1252(const QString& text) {
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(text.size()));
  for (const char32_t c : text.toUcs4()) {
    bytes += static_cast<char>(quiz::Windows1252Byte(c).value_or(0x1A));
  }
  return bytes;
}

}  // namespace ui

#include "app/application_title.h"

#include "form/application_title.h"

namespace app {

namespace {

// File names on Linux are UTF-8 and may hold any character, so lower case
// follows Unicode. The cut works on the bytes ("/" and "." never occur
// inside a multi-byte character).
const form::TTitleText kUnicodeTitle{
    [](std::string_view text) -> std::size_t {
      if (text.empty()) return 0;
      const auto lead = static_cast<unsigned char>(text[0]);
      const std::size_t length = lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
      return std::min(length, text.size());
    },
    [](std::string_view text) {
      return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()))
          .toLower()
          .toStdString();
    }};

}  // namespace

QString ApplicationTitle(const QString& executablePath) {
  const QByteArray path = executablePath.toUtf8();
  return QString::fromStdString(form::ApplicationTitle(
      {path.constData(), static_cast<std::size_t>(path.size())}, "/", kUnicodeTitle));
}

}  // namespace app

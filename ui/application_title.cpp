#include "ui/application_title.h"

#include "form/application_title.h"

namespace ui {

namespace {

// File names on Linux are UTF-8 and may hold any character, so lower case
// follows Unicode.
const form::TTitleText kUnicodeTitle{form::Utf8FirstLength, [](std::string_view text) {
                                       return QString::fromUtf8(text.data(),
                                                                static_cast<qsizetype>(text.size()))
                                           .toLower()
                                           .toStdString();
                                     }};

}  // namespace

QString ApplicationTitle(const QString& executablePath) {
  const QByteArray path = executablePath.toUtf8();
  return QString::fromStdString(form::ApplicationTitle(
      {path.constData(), static_cast<std::size_t>(path.size())}, "/", kUnicodeTitle));
}

}  // namespace ui

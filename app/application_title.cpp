#include "app/application_title.h"

#include "form/application_title.h"

namespace app {

QString ApplicationTitle(const QString& executablePath) {
  // The cut works on the UTF-8 bytes ("/" and "." never occur inside a
  // multi-byte character); lower case follows Unicode, since a Linux file
  // name may hold any character.
  const QByteArray path = executablePath.toUtf8();
  const std::string_view name = form::TitleName({path.constData(), std::size_t(path.size())}, "/");
  const QString title = QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
  return title.left(1) + title.mid(1).toLower();
}

}  // namespace app

#include "ui/windows1252.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace ui {

bool HasWindows1252() {
  return QStringDecoder("windows-1252").isValid() && QStringEncoder("windows-1252").isValid();
}

QString FromWindows1252(std::string_view bytes) {
  QStringDecoder decode("windows-1252", QStringDecoder::Flag::Stateless);
  return decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

std::string ToWindows1252(const QString& text) {
  QStringEncoder encode("windows-1252", QStringEncoder::Flag::Stateless);
  const QByteArray bytes = encode(text);
  return bytes.toStdString();
}

}  // namespace ui

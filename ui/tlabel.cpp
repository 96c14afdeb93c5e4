/*
 * Draws and measures one-line labels. Both steps pass the text through DrawnText and use the same
 * flags, so the size set in SetCaption matches what paintEvent draws; changing one without the
 * other would cut text off or leave a gap.
 */
#include "ui/tlabel.h"

#include <QFontMetrics>
#include <QPainter>

#include "form/design.h"
#include "form/mnemonics.h"
#include "ui/windows1252.h"

namespace ui {

namespace {

constexpr int kTextFlags =
    Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextExpandTabs | Qt::TextShowMnemonic;

}  // namespace

QString DrawnText(const QString& text) {
  // The view borrows the buffer of `text`; nothing is copied until the result becomes a new
  // QString.
  const std::u16string_view view(reinterpret_cast<const char16_t*>(text.utf16()),
                                 static_cast<std::size_t>(text.size()));
  const std::u16string drawn = form::ForToolkit(view);
  return QString::fromUtf16(drawn.data(), static_cast<qsizetype>(drawn.size()));
}

TLabel::TLabel(QWidget* parent, const QColor& colour, const QFont& font, const QString& text)
    : QLabel(parent) {
  // Plain text: a question that happens to look like HTML stays as written.
  setTextFormat(Qt::PlainText);
  setFont(font);
  QPalette colours = palette();
  // The colour is kept in the label's own palette, where paintEvent finds it again.
  colours.setColor(QPalette::Window, colour);
  setPalette(colours);
  SetCaption(text);
}

void TLabel::SetCaption(const QString& text) {
  setText(text);
  resize(TextSize());
}

QSize TLabel::TextSize() const {
  const QString measured =
      text().isEmpty() ? FromWindows1252(form::MeasuredText({})) : DrawnText(text());
  const QFontMetrics metrics(font());
  // Only the width depends on the text. The height is the font's, so a label keeps it when its
  // caption changes.
  return {metrics.size(kTextFlags, measured).width(), metrics.height()};
}

void TLabel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), palette().color(QPalette::Window));
  painter.setPen(palette().color(QPalette::WindowText));
  painter.drawText(rect(), kTextFlags, DrawnText(text()));
}

}  // namespace ui

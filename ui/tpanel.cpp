#include "ui/tpanel.h"

#include <QPainter>

#include "form/design.h"
#include "ui/colours.h"

namespace ui {

TPanel::TPanel(QWidget* parent, const QColor& colour, const QString& caption)
    : QAbstractButton(parent) {
  setText(caption);
  setFocusPolicy(Qt::NoFocus);  // panels answer the mouse only
  QPalette colours = palette();
  colours.setColor(QPalette::Button, colour);
  setPalette(colours);
}

void TPanel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QColor light = ToQColor(form::kBevelLight);
  const QColor shadow = ToQColor(form::kBevelShadow);
  // Filled strips rather than lines: at a fractional scale (1.5) strips of
  // one logical pixel tile without gaps, where lines leave seams.
  QRect frame = rect();
  for (int i = 0; i < form::kBevelWidth; ++i) {
    painter.fillRect(QRect(frame.left(), frame.top(), frame.width(), 1), light);
    painter.fillRect(QRect(frame.left(), frame.top(), 1, frame.height()), light);
    painter.fillRect(QRect(frame.left(), frame.bottom(), frame.width(), 1), shadow);
    painter.fillRect(QRect(frame.right(), frame.top(), 1, frame.height()), shadow);
    frame.adjust(1, 1, -1, -1);
  }
  painter.fillRect(frame, palette().color(QPalette::Button));
  painter.setClipRect(frame);
  painter.setPen(palette().color(QPalette::WindowText));
  painter.drawText(frame, Qt::AlignCenter | Qt::TextSingleLine, text());
}

}  // namespace ui

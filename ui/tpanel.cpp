#include "ui/tpanel.h"

#include <QPainter>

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
  const QColor light = palette().color(QPalette::Light);
  const QColor shadow = palette().color(QPalette::Dark);
  QRect frame = rect();
  for (int i = 0; i < kBevelWidth; ++i) {
    painter.setPen(light);
    painter.drawLine(frame.topLeft(), frame.topRight());
    painter.drawLine(frame.topLeft(), frame.bottomLeft());
    painter.setPen(shadow);
    painter.drawLine(frame.bottomLeft(), frame.bottomRight());
    painter.drawLine(frame.topRight(), frame.bottomRight());
    frame.adjust(1, 1, -1, -1);
  }
  painter.fillRect(frame, palette().color(QPalette::Button));
  painter.setClipRect(frame);
  painter.setPen(palette().color(QPalette::WindowText));
  painter.drawText(frame, Qt::AlignCenter | Qt::TextSingleLine, text());
}

}  // namespace ui

#pragma once

#include <QColor>
#include <QLabel>

namespace ui {

// A one-line label that paints its whole rectangle in its colour and sizes
// itself to its text: tabs expand, nothing wraps, "&" underlines the next
// character and "&&" shows one "&".
class TLabel : public QLabel {
  Q_OBJECT

 public:
  TLabel(QWidget* parent, const QColor& colour, const QFont& font, const QString& text = {});

  void SetCaption(const QString& text);
  // The size the text needs; an empty text measures as one blank.
  QSize TextSize() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace ui

#pragma once

#include <QColor>
#include <QLabel>

namespace ui {

// What Qt is given to draw for a label's or a box's text: the form's "&"
// rule (form/mnemonics.h), in the form Qt's own mnemonic drawing keeps.
QString DrawnText(const QString& text);

// A one-line label that paints its whole rectangle in its colour and sizes
// itself to its text: tabs expand, nothing wraps, and "&" is as the form
// says (DrawnText).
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

#pragma once

#include <QAbstractButton>
#include <QColor>

namespace ui {

// A coloured rectangle inside a raised 10-pixel bevel with its caption
// centred. A press and release over it clicks it; a release elsewhere does
// not. Screen readers see a button they can press.
class TPanel : public QAbstractButton {
  Q_OBJECT

 public:
  TPanel(QWidget* parent, const QColor& colour, const QString& caption);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace ui

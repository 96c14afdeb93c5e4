#include "ui/message_box.h"

#include <QApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

namespace ui {

namespace {

constexpr int kCaptionButtonsWidth = 120;
constexpr int kTextFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap | Qt::TextShowMnemonic;

// The box's text: wrapped at blanks, "&" as in the window's labels.
class TMessageText : public QLabel {
 public:
  TMessageText(const QString& text, int maxWidth) : maxWidth_(maxWidth) {
    setTextFormat(Qt::PlainText);
    setText(text);
    setFixedSize(Measure());
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.drawText(rect(), kTextFlags, text());
  }

 private:
  QSize Measure() const {
    const QFontMetrics metrics(font());
    return metrics.boundingRect(QRect(0, 0, maxWidth_, 1 << 20), kTextFlags, text()).size();
  }

  int maxWidth_;
};

QScreen* ScreenOf(QWidget* parent) {
  QScreen* screen = parent != nullptr ? parent->screen() : nullptr;
  return screen != nullptr ? screen : QApplication::primaryScreen();
}

}  // namespace

void ShowMessageBox(QWidget* parent, const QString& title, const QString& text, TBoxIcon icon) {
  QDialog box(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  box.setWindowTitle(title);
  box.setWindowModality(Qt::ApplicationModal);
  box.setAccessibleName(title);
  box.setAccessibleDescription(text);

  QScreen* screen = ScreenOf(parent);
  auto* body = new QHBoxLayout;
  body->setSpacing(16);
  if (icon == TBoxIcon::Stop) {
    auto* picture = new QLabel(&box);
    picture->setPixmap(box.style()->standardIcon(QStyle::SP_MessageBoxCritical).pixmap(32, 32));
    picture->setAlignment(Qt::AlignTop);
    body->addWidget(picture);
  }
  body->addWidget(new TMessageText(text, screen->availableGeometry().width() / 2));
  body->addStretch();  // the text keeps to the left in a box widened for its caption

  auto* ok = new QPushButton(QStringLiteral("OK"), &box);
  ok->setDefault(true);
  QObject::connect(ok, &QPushButton::clicked, &box, &QDialog::accept);

  auto* layout = new QVBoxLayout(&box);
  layout->setSizeConstraint(QLayout::SetFixedSize);  // the box cannot be resized
  layout->setContentsMargins(20, 16, 20, 12);
  layout->setSpacing(14);
  layout->addLayout(body);
  layout->addWidget(ok, 0, Qt::AlignHCenter);

  // Wide enough for its caption too, beside the caption bar's buttons.
  layout->addStrut(QFontMetrics(QApplication::font()).horizontalAdvance(title) +
                   kCaptionButtonsWidth);
  box.adjustSize();
  const QRect area = screen->availableGeometry();
  box.move(area.center() - QPoint(box.width() / 2, box.height() / 2));
  // Once the box is gone, the window and the control that had the focus
  // take it back.
  const QPointer<QWidget> window = QApplication::activeWindow();
  const QPointer<QWidget> focus = QApplication::focusWidget();
  ok->setFocus();
  box.exec();
  if (window != nullptr) window->activateWindow();
  if (focus != nullptr && focus->isVisible()) focus->setFocus(Qt::ActiveWindowFocusReason);
}

}  // namespace ui

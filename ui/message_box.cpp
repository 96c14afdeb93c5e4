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
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

namespace ui {

namespace {

constexpr int kCaptionButtonsWidth = 120;
// Caption bar, margins and the OK button: what a box needs beside its text.
constexpr int kChromeHeight = 160;
constexpr int kLineFlags = Qt::TextSingleLine | Qt::TextShowMnemonic | Qt::TextExpandTabs;
constexpr int kTextFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextShowMnemonic | Qt::TextExpandTabs;

int LineWidth(const QFontMetrics& metrics, const QString& line) {
  return metrics.size(kLineFlags, line).width();
}

}  // namespace

QString WrapAtBlanks(const QString& text, const QFontMetrics& metrics, int maxWidth) {
  QStringList lines;
  QString line;
  for (const QString& word : text.split(QLatin1Char(' '))) {
    const QString longer = line.isNull() ? word : line + QLatin1Char(' ') + word;
    if (line.isNull() || LineWidth(metrics, longer) <= maxWidth) {
      line = longer;
    } else {
      lines << line;
      line = word;
    }
    // A word wider than the box is broken where it must be.
    while (line.size() > 1 && LineWidth(metrics, line) > maxWidth) {
      qsizetype fits = 1;
      for (qsizetype step = line.size() / 2; step > 0; step /= 2) {
        while (fits + step < line.size() &&
               LineWidth(metrics, line.left(fits + step)) <= maxWidth) {
          fits += step;
        }
      }
      lines << line.left(fits);
      line = line.mid(fits);
    }
  }
  lines << line;
  return lines.join(QLatin1Char('\n'));
}

namespace {

// The box's text: wrapped at blanks, "&" as in the window's labels.
class TMessageText : public QLabel {
 public:
  TMessageText(const QString& text, int maxWidth) {
    setTextFormat(Qt::PlainText);
    setText(WrapAtBlanks(text, fontMetrics(), maxWidth));
    setFixedSize(
        fontMetrics().boundingRect(QRect(0, 0, 1 << 20, 1 << 20), kTextFlags, this->text()).size());
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.drawText(rect(), kTextFlags, text());
  }
};

QScreen* ScreenOf(QWidget* parent) {
  QScreen* screen = parent != nullptr ? parent->screen() : nullptr;
  return screen != nullptr ? screen : QApplication::primaryScreen();
}

}  // namespace

void ShowMessageBox(QWidget* parent, const QString& title, const QString& text, TBoxIcon icon) {
  // A utility window: window managers give it a caption with a close
  // button only (openbox ignores the hints against minimizing and
  // maximizing a dialog).
  QDialog box(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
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
  auto* message = new TMessageText(text, screen->availableGeometry().width() / 2);
  QWidget* shown = message;
  // A text taller than the screen scrolls, so that OK stays on screen.
  const int room = screen->availableGeometry().height() - kChromeHeight;
  if (message->height() > room) {
    auto* scroll = new QScrollArea(&box);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(message);
    scroll->setFixedSize(message->width() + scroll->verticalScrollBar()->sizeHint().width(), room);
    shown = scroll;
  }
  body->addWidget(shown);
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
  // The frame, not the inside, goes to the centre. Its size is known once
  // the window manager has framed the box; until then the game window's
  // frame is the best guess.
  const QRect area = screen->availableGeometry();
  const auto centre = [&box, area](QMargins frame) {
    const QSize outer = box.size().grownBy(frame);
    box.move(area.x() + (area.width() - outer.width()) / 2,
             area.y() + (area.height() - outer.height()) / 2);
  };
  QWidget* window = parent != nullptr ? parent->window() : nullptr;
  centre(window != nullptr && window->windowHandle() != nullptr
             ? window->windowHandle()->frameMargins()
             : QMargins());
  QTimer settle;
  settle.setInterval(10);
  int tries = 0;
  QObject::connect(&settle, &QTimer::timeout, &box, [&] {
    const QMargins frame =
        box.windowHandle() != nullptr ? box.windowHandle()->frameMargins() : QMargins();
    if (!frame.isNull() || ++tries > 50) {
      settle.stop();
      if (!frame.isNull()) centre(frame);
    }
  });
  settle.start();
  // Once the box is gone, the window and the control that had the focus
  // take it back.
  const QPointer<QWidget> active = QApplication::activeWindow();
  const QPointer<QWidget> focus = QApplication::focusWidget();
  ok->setFocus();
  box.exec();
  if (active != nullptr) active->activateWindow();
  if (focus != nullptr && focus->isVisible()) focus->setFocus(Qt::ActiveWindowFocusReason);
}

}  // namespace ui

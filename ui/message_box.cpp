#include "ui/message_box.h"

#include <QApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPaintEvent>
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
#include <algorithm>

#include "form/box_wrap.h"
#include "form/design.h"
#include "ui/tlabel.h"

namespace ui {

namespace {

constexpr int kCaptionButtonsWidth = 120;
constexpr int kLineFlags = Qt::TextSingleLine | Qt::TextShowMnemonic | Qt::TextExpandTabs;

int LineWidth(const QFontMetrics& metrics, const QString& line) {
  return metrics.size(kLineFlags, DrawnText(line)).width();
}

}  // namespace

QString WrapAtBlanks(const QString& text, const QFontMetrics& metrics, int maxWidth) {
  const auto asQString = [](std::u16string_view line) {
    return QString::fromUtf16(line.data(), static_cast<qsizetype>(line.size()));
  };
  const form::TTextMeasure<char16_t> measure{
      [&](std::u16string_view line) { return LineWidth(metrics, asQString(line)); },
      // The characters' own advances, in one pass.
      [&metrics](std::u16string_view rest, int width) {
        std::size_t end = 0;
        for (int sum = 0; end < rest.size(); ++end) {
          sum += metrics.horizontalAdvance(QChar(rest[end]));
          if (sum > width && end > 0) break;
        }
        return end;
      }};
  QStringList lines;
  const std::u16string_view all(reinterpret_cast<const char16_t*>(text.utf16()),
                                static_cast<std::size_t>(text.size()));
  for (const std::u16string& line : form::WrapAtBlanks(all, measure, maxWidth)) {
    lines << asQString(line);
  }
  return lines.join(QLatin1Char('\n'));
}

namespace {

// The box's text: wrapped at blanks, "&" as in the window's labels. Laid
// out and drawn a line at a time, so that a text of 65,536 characters costs
// one pass to lay out and only its visible lines to draw.
class TMessageText : public QLabel {
 public:
  TMessageText(const QString& text, int maxWidth) {
    // Every Windows-1252 character is in the box's font; looking through
    // the fallback fonts for each control character that none has would
    // cost seconds on a long text.
    QFont own = font();
    own.setStyleStrategy(QFont::NoFontMerging);
    setFont(own);
    setTextFormat(Qt::PlainText);
    setText(WrapAtBlanks(text, fontMetrics(), maxWidth));
    lines_ = this->text().split(QLatin1Char('\n'));
    int width = 0;
    for (const QString& line : lines_) width = std::max(width, LineWidth(fontMetrics(), line));
    size_ = QSize(width, static_cast<int>(lines_.size()) * fontMetrics().lineSpacing());
    setFixedSize(size_);
  }

  // Known already; QLabel would lay the whole text out again to find it.
  QSize sizeHint() const override { return size_; }
  QSize minimumSizeHint() const override { return size_; }

 protected:
  void paintEvent(QPaintEvent* event) override {
    QPainter painter(this);
    const int spacing = fontMetrics().lineSpacing();
    const auto first = static_cast<qsizetype>(std::max(0, event->rect().top() / spacing));
    const auto last =
        std::min(lines_.size() - 1, static_cast<qsizetype>(event->rect().bottom() / spacing));
    for (qsizetype i = first; i <= last; ++i) {
      painter.drawText(QRect(0, static_cast<int>(i) * spacing, width(), spacing), kLineFlags,
                       DrawnText(lines_[i]));
    }
  }

 private:
  QStringList lines_;
  QSize size_;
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
  auto* message = new TMessageText(text, form::BoxWrapWidth(screen->availableGeometry().width()));
  QWidget* shown = message;
  // A text taller than the screen scrolls, as the form says.
  const int screenHeight = screen->availableGeometry().height();
  const int room = form::BoxTextRoom(screenHeight);
  if (form::BoxTextScrolls(message->height(), screenHeight)) {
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

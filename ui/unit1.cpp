/*
 * Builds the game's window from the design table and serves as the screen for the quiz flow in
 * quiz_. Clicks go to form::Clicked together with quiz_, and the methods for visibility, captions,
 * the entry text and messages act on the widgets, which are looked up in controls_ by control
 * number. The controls lie on a canvas inside a scroll area, and that canvas is resized whenever a
 * control is shown, hidden or recaptioned. Text is converted between Windows-1252 and QString at
 * this boundary.
 */
#include "ui/unit1.h"

#include <QAccessible>
#include <QApplication>
#include <QEvent>
#include <QVBoxLayout>
#include <QWindow>
#include <utility>

#include "form/design.h"
#include "form/dispatch.h"
#include "ui/colours.h"
#include "ui/fonts.h"
#include "ui/message_box.h"
#include "ui/windows1252.h"

namespace ui {

namespace {

using quiz::TControl;

constexpr QPoint kOuterPosition{form::kOuterLeft, form::kOuterTop};
constexpr QSize kOuterSize{form::kOuterWidth, form::kOuterHeight};

QString Text(std::string_view bytes) { return FromWindows1252(std::string(bytes)); }

QWidget* MakeControl(QWidget* parent, const form::TControlDesign& design) {
  const QRect geometry(design.left, design.top, design.width, design.height);
  const QColor colour = ToQColor(design.colour);
  switch (design.kind) {
    case form::TKind::Label: {
      auto* label = new TLabel(parent, colour, MakeFont(design.font), Text(design.text));
      // A label is only moved, since it has already sized itself to its caption; the design's
      // width and height are not used for it.
      label->move(geometry.topLeft());
      return label;
    }
    case form::TKind::Button: {
      auto* button = new QPushButton(Text(design.text), parent);
      button->setGeometry(geometry);
      // Enter clicks a focused button; outside a dialog no button is default.
      button->setAutoDefault(true);
      return button;
    }
    case form::TKind::Edit: {
      auto* edit = new QLineEdit(parent);
      edit->setGeometry(geometry);
      return edit;
    }
    case form::TKind::Panel: {
      auto* panel = new TPanel(parent, colour, Text(design.text));
      panel->setGeometry(geometry);
      return panel;
    }
  }
  return nullptr;
}

}  // namespace

TForm1::TForm1(QString title, TFailureReport report, std::string folder)
    : scroll_(new QScrollArea(this)),
      canvas_(new QWidget),
      title_(std::move(title)),
      report_(std::move(report)),
      quiz_(*this, std::move(folder)) {
  setWindowTitle(Text(form::kCaption));
  setFocusPolicy(Qt::NoFocus);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(scroll_);
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setFocusPolicy(Qt::NoFocus);
  scroll_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  QPalette sky = palette();
  // The colour reaches the viewport and the canvas by palette inheritance, the canvas once
  // setWidget has made it a descendant of this window.
  sky.setColor(QPalette::Window, ToQColor(form::kBackground));
  setPalette(sky);
  scroll_->viewport()->setAutoFillBackground(true);
  scroll_->viewport()->setBackgroundRole(QPalette::Window);
  canvas_->setAutoFillBackground(true);
  // The buttons, panels and entry box set no font of their own and inherit this one; labels bring
  // theirs from the design.
  canvas_->setFont(MakeFont(form::kWindowFont));

  // Creation order is the order of the tab stops, too.
  QWidget* previousStop = nullptr;
  for (const form::TControlDesign& design : form::kControls) {
    QWidget* control = MakeControl(canvas_, design);
    controls_[static_cast<std::size_t>(design.control)] = control;
    // A negative tab order marks a control that is no tab stop.
    if (design.tabOrder >= 0) {
      if (previousStop != nullptr) setTabOrder(previousStop, control);
      previousStop = control;
    }
  }
  // The entry box is named after its prompt, for a screen reader.
  ControlAs<QLineEdit>(form::kEntry)
      ->setAccessibleName(ControlAs<TLabel>(form::kEntryPrompt)->text());

  // A click reaches the quiz flow's handler that the design gives it.
  for (const form::TControlDesign& design : form::kControls) {
    if (design.click == nullptr) continue;
    // The control number is captured by value, because the lambda outlives the loop.
    const auto clicked = [this, control = design.control] {
      form::Clicked(quiz_, control, report_);
    };
    if (design.kind == form::TKind::Panel) {
      connect(ControlAs<TPanel>(design.control), &TPanel::clicked, this, clicked);
    } else {
      // A design entry with a click handler has to be a panel or a button: any other kind lands
      // here and is taken for a QPushButton.
      connect(ControlAs<QPushButton>(design.control), &QPushButton::clicked, this, clicked);
    }
  }

  // The scroll area takes ownership of the canvas here; until now it had no parent.
  scroll_->setWidget(canvas_);
  move(kOuterPosition);
  // The frame's size is still unknown, so this gives the client area the outer size for now;
  // FitOuterSize corrects it later.
  resize(kOuterSize);
  // This comes last because the quiz flow holds a reference to this form, and the methods it can
  // call need controls_ filled.
  form::Created(quiz_, report_);
}

QWidget* TForm1::Control(TControl control) const {
  return controls_.at(static_cast<std::size_t>(control));
}

void TForm1::SetVisible(TControl control, bool visible) {
  QWidget* widget = Control(control);
  // The bare canvas stands for the form; Qt keeps the focus to give back
  // at the next activation as the focus widget.
  if (!visible) {
    focus_.Hidden(control);
    // The focus moves before the widget is hidden, as Qt would otherwise pass it on to the next
    // control in the tab order. focusWidget() also covers an inactive window, where hasFocus() is
    // false.
    if (widget->hasFocus() || focusWidget() == widget) canvas_->setFocus(Qt::OtherFocusReason);
  }
  widget->setVisible(visible);
  UpdateScrollRange();
}

void TForm1::SetCaption(TControl label, const std::string& text) {
  // A control that is not a TLabel is left as it is.
  if (auto* target = qobject_cast<TLabel*>(Control(label))) {
    target->SetCaption(FromWindows1252(form::ShownText(text)));
    // Read out by a screen reader, as the form says.
    if (form::IsReadOutOnChange(label)) {
      QAccessibleEvent changed(target, QAccessible::NameChanged);
      QAccessible::updateAccessibility(&changed);
    }
    // The label has just resized itself, so the area to scroll may have changed too.
    UpdateScrollRange();
  }
}

std::string TForm1::EditText() {
  return ToWindows1252(ControlAs<QLineEdit>(TControl::Edit1)->text());
}

void TForm1::ClearEdit() { ControlAs<QLineEdit>(TControl::Edit1)->clear(); }

void TForm1::ShowMessage(const std::string& text) {
  ShowMessageBox(this, title_, FromWindows1252(form::ShownText(text)));
}

// This only tells the message loop to end with code 0; the code after the call still runs, and the
// form is destroyed once exec() has returned.
void TForm1::Terminate() { QApplication::exit(0); }

// Sizes the canvas to reach from its origin to the furthest right and bottom edges of the controls
// not hidden; with none left it becomes 0 by 0.
void TForm1::UpdateScrollRange() {
  QSize range(0, 0);
  for (QWidget* child : canvas_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    // isHidden() rather than !isVisible(): before the window is first shown no child is visible,
    // and the range would come out empty.
    if (child->isHidden()) continue;
    // QRect::right() is left + width - 1, so a control at 10 with width 100 gives 109, and the 1
    // added makes the canvas 110 wide.
    range = range.expandedTo({child->geometry().right() + 1, child->geometry().bottom() + 1});
  }
  canvas_->resize(range);
}

bool TForm1::event(QEvent* event) {
  // The base class handles the event first, and its answer is returned whatever FitOuterSize does.
  const bool handled = QWidget::event(event);
  switch (event->type()) {
    case QEvent::Show:
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::WindowStateChange: FitOuterSize(); break;
    default: break;
  }
  return handled;
}

void TForm1::FitOuterSize() {
  // The frame's margins are known only once the window manager has framed
  // the shown window; correct the client size once, then leave it to the
  // player.
  if (outerSizeFitted_ || windowHandle() == nullptr || !isVisible()) return;
  // A maximized or minimized window is left alone; the fit waits for an event that finds it in its
  // normal state.
  if (windowState() != Qt::WindowNoState) return;
  const QMargins frame = windowHandle()->frameMargins();
  // Empty margins are taken to mean that the frame is not there yet, so a later event tries again.
  if (frame.isNull()) return;
  // Set before the resize and move, because their events come back through event() into this
  // method.
  outerSizeFitted_ = true;
  // The client area is the outer size less the frame: margins of 1 left, right and below and 24
  // above take 2 off the width and 25 off the height.
  resize(kOuterSize.shrunkBy(frame));
  move(kOuterPosition);
}

}  // namespace ui

#include "ui/unit1.h"

#include <QApplication>
#include <QEvent>
#include <QWindow>
#include <utility>

#include "form/design.h"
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
    : canvas_(new QWidget),
      title_(std::move(title)),
      report_(std::move(report)),
      quiz_(*this, std::move(folder)) {
  setWindowTitle(Text(form::kCaption));
  setFrameShape(QFrame::NoFrame);
  setFocusPolicy(Qt::NoFocus);
  setAlignment(Qt::AlignLeft | Qt::AlignTop);
  QPalette sky = palette();
  sky.setColor(QPalette::Window, ToQColor(form::kBackground));
  setPalette(sky);
  viewport()->setAutoFillBackground(true);
  viewport()->setBackgroundRole(QPalette::Window);
  canvas_->setAutoFillBackground(true);
  canvas_->setFont(MakeFont(form::kWindowFont));

  // Creation order is the order of the tab stops, too.
  QWidget* previousStop = nullptr;
  for (const form::TControlDesign& design : form::kControls) {
    QWidget* control = MakeControl(canvas_, design);
    controls_[static_cast<std::size_t>(design.control)] = control;
    if (design.tabOrder >= 0) {
      if (previousStop != nullptr) setTabOrder(previousStop, control);
      previousStop = control;
    }
  }
  Label1 = qobject_cast<TLabel*>(Control(TControl::Label1));
  Label2 = qobject_cast<TLabel*>(Control(TControl::Label2));
  Label3 = qobject_cast<TLabel*>(Control(TControl::Label3));
  Label4 = qobject_cast<TLabel*>(Control(TControl::Label4));
  Label5 = qobject_cast<TLabel*>(Control(TControl::Label5));
  Label6 = qobject_cast<TLabel*>(Control(TControl::Label6));
  Button1 = qobject_cast<QPushButton*>(Control(TControl::Button1));
  Button2 = qobject_cast<QPushButton*>(Control(TControl::Button2));
  Button3 = qobject_cast<QPushButton*>(Control(TControl::Button3));
  Edit1 = qobject_cast<QLineEdit*>(Control(TControl::Edit1));
  Panel1 = qobject_cast<TPanel*>(Control(TControl::Panel1));
  Panel2 = qobject_cast<TPanel*>(Control(TControl::Panel2));
  Panel3 = qobject_cast<TPanel*>(Control(TControl::Panel3));
  Edit1->setAccessibleName(Label3->text());

  connect(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
  connect(Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
  connect(Panel1, &TPanel::clicked, this, &TForm1::Panel1Click);
  connect(Panel2, &TPanel::clicked, this, &TForm1::Panel2Click);
  connect(Panel3, &TPanel::clicked, this, &TForm1::Panel3Click);
  connect(Button3, &QPushButton::clicked, this, &TForm1::Button3Click);

  setWidget(canvas_);
  move(kOuterPosition);
  resize(kOuterSize);
  FormCreate();
}

void TForm1::Button1Click() { Handle(&quiz::TQuiz::Button1Click); }
void TForm1::Button2Click() { Handle(&quiz::TQuiz::Button2Click); }
void TForm1::Panel1Click() { Handle(&quiz::TQuiz::Panel1Click); }
void TForm1::Panel2Click() { Handle(&quiz::TQuiz::Panel2Click); }
void TForm1::Panel3Click() { Handle(&quiz::TQuiz::Panel3Click); }
void TForm1::FormCreate() { Handle(&quiz::TQuiz::FormCreate); }
void TForm1::Button3Click() { Handle(&quiz::TQuiz::Button3Click); }

void TForm1::Handle(void (quiz::TQuiz::*operation)()) {
  try {
    (quiz_.*operation)();
  } catch (const std::exception& failure) {
    report_(failure);
  }
}

QWidget* TForm1::Control(TControl control) const {
  return controls_.at(static_cast<std::size_t>(control));
}

void TForm1::SetVisible(TControl control, bool visible) {
  QWidget* widget = Control(control);
  // The bare canvas stands for the form; Qt keeps the focus to give back
  // at the next activation as the focus widget.
  if (!visible && focus_.Hidden(control, widget->hasFocus() || focusWidget() == widget)) {
    canvas_->setFocus(Qt::OtherFocusReason);
  }
  widget->setVisible(visible);
  UpdateScrollRange();
}

void TForm1::SetCaption(TControl label, const std::string& text) {
  if (auto* target = qobject_cast<TLabel*>(Control(label))) {
    target->SetCaption(FromWindows1252(form::ShownText(text)));
    UpdateScrollRange();
  }
}

std::string TForm1::EditText() { return ToWindows1252(Edit1->text()); }

void TForm1::ClearEdit() { Edit1->clear(); }

void TForm1::ShowMessage(const std::string& text) {
  ShowMessageBox(this, title_, FromWindows1252(form::ShownText(text)));
}

void TForm1::Terminate() { QApplication::exit(0); }

void TForm1::UpdateScrollRange() {
  QSize range(0, 0);
  for (QWidget* child : canvas_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (child->isHidden()) continue;
    range = range.expandedTo({child->geometry().right() + 1, child->geometry().bottom() + 1});
  }
  canvas_->resize(range);
}

bool TForm1::event(QEvent* event) {
  const bool handled = QScrollArea::event(event);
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
  if (windowState() != Qt::WindowNoState) return;
  const QMargins frame = windowHandle()->frameMargins();
  if (frame.isNull()) return;
  outerSizeFitted_ = true;
  resize(kOuterSize.shrunkBy(frame));
  move(kOuterPosition);
}

}  // namespace ui

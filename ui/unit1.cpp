#include "ui/unit1.h"

#include <QApplication>
#include <QEvent>
#include <QWindow>
#include <utility>

#include "ui/colours.h"
#include "ui/fonts.h"
#include "ui/message_box.h"
#include "ui/windows1252.h"

namespace ui {

namespace {

using quiz::TControl;

constexpr QPoint kOuterPosition{192, 122};
constexpr QSize kOuterSize{870, 500};

QPushButton* MakeButton(QWidget* parent, const QString& caption, QRect geometry) {
  auto* button = new QPushButton(caption, parent);
  button->setGeometry(geometry);
  // Enter clicks a focused button; outside a dialog no button is default.
  button->setAutoDefault(true);
  return button;
}

TPanel* MakePanel(QWidget* parent, const QColor& colour, const QString& caption, QRect geometry) {
  auto* panel = new TPanel(parent, colour, caption);
  panel->setGeometry(geometry);
  return panel;
}

TLabel* MakeLabel(QWidget* parent, QPoint at, const QColor& colour, const QFont& font,
                  const QString& text = {}) {
  auto* label = new TLabel(parent, colour, font, text);
  label->move(at);
  return label;
}

}  // namespace

TForm1::TForm1(QString title, TFailureReport report, std::string folder)
    : canvas_(new QWidget),
      title_(std::move(title)),
      report_(std::move(report)),
      quiz_(*this, std::move(folder)) {
  setWindowTitle(QStringLiteral("Quiz"));
  setFrameShape(QFrame::NoFrame);
  setFocusPolicy(Qt::NoFocus);
  setAlignment(Qt::AlignLeft | Qt::AlignTop);
  QPalette sky = palette();
  sky.setColor(QPalette::Window, colours::kSkyBlue);
  setPalette(sky);
  viewport()->setAutoFillBackground(true);
  viewport()->setBackgroundRole(QPalette::Window);
  canvas_->setAutoFillBackground(true);
  canvas_->setFont(SansSerifFont(11));

  QWidget* c = canvas_;
  Label1 = MakeLabel(c, {0, 40}, colours::kFuchsia, AndalusFont(21));
  Label2 = MakeLabel(c, {80, 144}, colours::kYellow, AndalusFont(19));
  Label3 = MakeLabel(c, {336, 280}, colours::kAqua, SansSerifFont(16, true),
                     QStringLiteral("Typ hier je antwoord in!!!"));
  Label4 = MakeLabel(c, {80, 184}, colours::kLime, AndalusFont(19));
  Label5 = MakeLabel(c, {80, 224}, colours::kCream, AndalusFont(19));
  Label6 = MakeLabel(
      c, {56, 24}, palette().color(QPalette::ToolTipBase), AndalusFont(24),
      QStringLiteral("Kies \u00e9\u00e9n van de 3  spelletjes door op \u00e9\u00e9n van de 3 "
                     "buttons te klikken!"));
  Button1 = MakeButton(c, QStringLiteral("Volgende vraag"), {304, 376, 241, 65});
  Button2 = MakeButton(c, QStringLiteral("Stop"), {640, 392, 177, 41});
  Edit1 = new QLineEdit(c);
  Edit1->setGeometry(416, 328, 33, 21);
  Edit1->setAccessibleName(Label3->text());
  Panel1 = MakePanel(c, colours::kLime, QStringLiteral("Biologie"), {592, 88, 113, 81});
  Panel2 =
      MakePanel(c, colours::kActiveBorder, QStringLiteral("Psychopathologie"), {376, 88, 113, 81});
  Panel3 = MakePanel(c, colours::kRed, QStringLiteral("Programmeren"), {152, 88, 113, 81});
  Button3 = MakeButton(c, QStringLiteral("Ander quiz kiezen"), {40, 392, 145, 41});
  setTabOrder(Button1, Button2);
  setTabOrder(Button2, Edit1);
  setTabOrder(Edit1, Button3);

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
  switch (control) {
    case TControl::Label1: return Label1;
    case TControl::Label2: return Label2;
    case TControl::Label3: return Label3;
    case TControl::Label4: return Label4;
    case TControl::Label5: return Label5;
    case TControl::Label6: return Label6;
    case TControl::Button1: return Button1;
    case TControl::Button2: return Button2;
    case TControl::Button3: return Button3;
    case TControl::Edit1: return Edit1;
    case TControl::Panel1: return Panel1;
    case TControl::Panel2: return Panel2;
    case TControl::Panel3: return Panel3;
  }
  return nullptr;
}

void TForm1::SetVisible(TControl control, bool visible) {
  Control(control)->setVisible(visible);
  UpdateScrollRange();
}

void TForm1::SetCaption(TControl label, const std::string& text) {
  if (auto* target = qobject_cast<TLabel*>(Control(label))) {
    target->SetCaption(FromWindows1252(text));
    UpdateScrollRange();
  }
}

std::string TForm1::EditText() { return ToWindows1252(Edit1->text()); }

void TForm1::ClearEdit() { Edit1->clear(); }

void TForm1::ShowMessage(const std::string& text) {
  ShowMessageBox(this, title_, FromWindows1252(text));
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

// The table of flows through the Qt window, on Qt's offscreen platform.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <memory>

#include "box_watcher.h"
#include "flow_table.h"
#include "form/mnemonics.h"
#include "ui/error_report.h"
#include "ui/unit1.h"

namespace quiz::test {
namespace {

class TQtDriver : public TFlowDriver {
 public:
  explicit TQtDriver(const std::string& folder) {
    form_ = std::make_unique<ui::TForm1>(
        QStringLiteral("Kennis"),
        [this](const std::exception& failure) {
          ui::ReportFailure(form_.get(), QStringLiteral("Kennis"), failure);
        },
        folder);
    form_->show();
    EXPECT_TRUE(QTest::qWaitForWindowActive(form_.get()));
  }

  void Click(TControl control) override {
    QTest::mouseClick(form_->Control(control), Qt::LeftButton);
  }
  void ClickToEnd(TControl control) override {
    // The game ends its event loop: the click runs inside one, which a
    // game that does not end leaves after a time no machine comes near.
    QTimer::singleShot(0, form_.get(), [this, control] { Click(control); });
    QTimer notEnded;
    notEnded.setSingleShot(true);
    QObject::connect(&notEnded, &QTimer::timeout, [] { QApplication::exit(1); });
    notEnded.start(20000);
    ended_ = QApplication::exec() == 0;
  }
  void Type(const std::string& utf8) override {
    // The offscreen platform does not give the window back its activation
    // after a box, so no widget has the focus then: the flows type only
    // into the entry box they just clicked.
    QWidget* focused = QApplication::focusWidget();
    QTest::keyClicks(focused != nullptr ? focused : form_->Control(TControl::Edit1),
                     QString::fromStdString(utf8));
  }
  std::string Text(TControl control) override {
    QWidget* widget = form_->Control(control);
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) return edit->text().toStdString();
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) return button->text().toStdString();
    // A label's text as it shows, "&" as the form says.
    return Shown(qobject_cast<QLabel*>(widget)->text());
  }
  bool Shown(TControl control) override { return form_->Control(control)->isVisible(); }
  bool Focused(TControl control) override {
    // Where the focus is in the window: the offscreen platform does not
    // give the window back its activation after a box.
    return form_->focusWidget() == form_->Control(control);
  }
  std::vector<TBox> Boxes() override {
    std::vector<TBox> boxes;
    for (const TBoxWatcher::Box& box : watcher_.boxes) {
      // What it says, the lines it wraps into joined again.
      boxes.push_back(
          {Shown(QString(box.text).replace(QLatin1Char('\n'), QLatin1Char(' '))), box.stopIcon});
    }
    return boxes;
  }
  bool Ended() override { return ended_; }

 private:
  static std::string Shown(const QString& text) {
    const std::u16string raw = text.toStdU16String();
    return QString::fromStdU16String(form::WithoutMnemonics(std::u16string_view(raw)))
        .toStdString();
  }

  TBoxWatcher watcher_;
  std::unique_ptr<ui::TForm1> form_;
  bool ended_ = false;
};

class QtFlows : public ::testing::TestWithParam<TFlow> {};

TEST_P(QtFlows, Play) {
  TCategoryDir dir;
  WriteFlowFolder(dir);
  TQtDriver driver(dir.Folder());
  RunFlow(GetParam(), driver);
}

INSTANTIATE_TEST_SUITE_P(Table, QtFlows, ::testing::ValuesIn(TheFlows()),
                         [](const auto& flow) { return TestName(flow.param); });

}  // namespace
}  // namespace quiz::test

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}

// The table of flows through the Windows window, played through its real
// controls under Wine.
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>

#include "box_watcher.h"
#include "category_dir.h"
#include "flow_table.h"
#include "form/design.h"
#include "form/mnemonics.h"
#include "platform/win32/utf16.h"
#include "real_input.h"
#include "win/unit1.h"

namespace quiz::test {
namespace {

// Plays the steps of a flow on a real form: clicks and typing go in as input, and answers are read
// back from the window's controls.
class TWinDriver : public TFlowDriver {
 public:
  explicit TWinDriver(const std::string& folder)
      : form_(std::make_unique<win::TForm1>(nullptr, L"Kennis", folder)) {
    EXPECT_TRUE(ShowActive(form_->Handle())) << "the form never became active";
  }
  // The form is destroyed by hand so that the quit check and the pending messages come after it,
  // while the watcher and the input record still exist.
  ~TWinDriver() override {
    form_.reset();
    QuitRequested();
    HandlePending();
  }
  TWinDriver(const TWinDriver&) = delete;
  TWinDriver& operator=(const TWinDriver&) = delete;

  void Click(TControl control) override { quiz::test::Click(form_->Control(control)); }
  void Type(const std::string& utf8) override { quiz::test::Type(platform::win32::Utf16(utf8)); }
  std::string Text(TControl control) override {
    const std::wstring text = WindowText(form_->Control(control));
    // A label's text as it shows, "&" as the form says.
    return platform::win32::Utf8(form::Design(control).kind == form::TKind::Label
                                     ? form::WithoutMnemonics(std::wstring_view(text))
                                     : text);
  }
  bool Shown(TControl control) override {
    // IsWindowVisible also looks at the parents, so a control in a hidden form counts as not
    // shown.
    return ::IsWindowVisible(form_->Control(control)) != FALSE;
  }
  bool Focused(TControl control) override { return ::GetFocus() == form_->Control(control); }
  // Gives the boxes seen since the driver was made, in order; the list is not emptied between
  // calls.
  std::vector<TBox> Boxes() override {
    std::vector<TBox> boxes;
    for (const TBoxWatcher::Box& box : watcher_.boxes) {
      boxes.push_back(
          {platform::win32::Utf8(form::WithoutMnemonics(std::wstring_view(box.text))), box.icon});
    }
    return boxes;
  }
  bool Ended() override { return QuitRequested(); }

 private:
  // The order of these members matters: the form is built last, so the watcher's timer is already
  // set when the form's constructor runs.
  TInputSeen seen_;
  TBoxWatcher watcher_;
  std::unique_ptr<win::TForm1> form_;
};

class WinFlows : public ::testing::TestWithParam<TFlow> {};

TEST_P(WinFlows, Play) {
  // Declared before the driver, so the folder outlives the form that was given it. It is filled
  // before the form is built.
  TCategoryDir dir;
  WriteFlowFolder(dir);
  TWinDriver driver(dir.Folder());
  RunFlow(GetParam(), driver);
}

// Makes one test for each flow in the table, named after the flow, so a failure tells which one
// broke.
INSTANTIATE_TEST_SUITE_P(Table, WinFlows, ::testing::ValuesIn(TheFlows()),
                         [](const auto& flow) { return TestName(flow.param); });

}  // namespace
}  // namespace quiz::test

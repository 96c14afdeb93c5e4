#pragma once

#include <map>
#include <string>
#include <vector>

#include "quiz/window_ops.h"

namespace quiz::test {

// Records what the quiz logic does to the window. Every control starts
// visible, as the window's design has it.
class TFakeWindow : public TWindowOps {
 public:
  void SetVisible(TControl control, bool visible) override { visible_[control] = visible; }
  void SetCaption(TControl label, const std::string& text) override { captions_[label] = text; }
  std::string EditText() override { return edit; }
  void ClearEdit() override { edit.clear(); }
  void ShowMessage(const std::string& text) override { messages.push_back(text); }
  void Terminate() override { ++terminated; }

  bool Visible(TControl control) const {
    const auto it = visible_.find(control);
    return it == visible_.end() || it->second;
  }
  std::string Caption(TControl label) const {
    const auto it = captions_.find(label);
    return it == captions_.end() ? std::string() : it->second;
  }

  std::string edit;
  std::vector<std::string> messages;
  int terminated = 0;

 private:
  std::map<TControl, bool> visible_;
  std::map<TControl, std::string> captions_;
};

}  // namespace quiz::test

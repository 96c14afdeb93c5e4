#pragma once

#include <string>

namespace quiz {

// The window's controls, by the names the window designer gave them.
enum class TControl {
  Label1,
  Label2,
  Label3,
  Label4,
  Label5,
  Label6,
  Button1,
  Button2,
  Button3,
  Edit1,
  Panel1,
  Panel2,
  Panel3,
};

const char* ControlName(TControl control);

// Everything the quiz logic may do to the window. Every front end
// implements it (Qt on Linux, the Windows API on Windows, the page); the
// tests use a fake that records each call. Texts are single-byte
// (Windows-1252) strings; decoding them is the window's business.
class TWindowOps {
 public:
  virtual ~TWindowOps() = default;

  virtual void SetVisible(TControl control, bool visible) = 0;
  // Sets the text of a label.
  virtual void SetCaption(TControl label, const std::string& text) = 0;
  // The entry box's text exactly as typed.
  virtual std::string EditText() = 0;
  virtual void ClearEdit() = 0;
  // Modal: returns once the player has closed the box.
  virtual void ShowMessage(const std::string& text) = 0;
  // Ends the program once the running handler has returned.
  virtual void Terminate() = 0;
};

}  // namespace quiz

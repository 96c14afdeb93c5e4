#pragma once

// Real input to this thread's windows under Wine, as a pupil gives it, and
// the message handling that waits until each piece has been handled.
#include <windows.h>

#include <functional>
#include <string>

namespace quiz::test {

// Handles every message waiting, as the game's loop does; false once the
// window has asked to quit (kept for QuitRequested()).
bool HandlePending();

// Handles messages until `done` holds, however busy the machine; false
// after a deadline no quiet machine comes near.
bool PumpUntil(const std::function<bool()>& done, int milliseconds = 10000);

bool QuitRequested();

// Counts the button and key releases this thread takes from its queue (the
// game's loop and a box's alike), so that a test goes on once the input it
// sent has been handled. One must live while input is sent.
class TInputSeen {
 public:
  TInputSeen();
  ~TInputSeen();
  TInputSeen(const TInputSeen&) = delete;
  TInputSeen& operator=(const TInputSeen&) = delete;

  static inline int buttonsUp = 0;
  static inline int keysUp = 0;

 private:
  static LRESULT CALLBACK Seen(int code, WPARAM removed, LPARAM data);
  HHOOK hook_;
};

// Shows `form` and makes it the active window, as a player's start does;
// false when it never became active.
bool ShowActive(HWND form);

POINT Centre(HWND control);
// The left button pressed at `down` and released at `up`, handled.
void Press(POINT down, POINT up);
// A real click: the pointer goes there, the left button down and up.
void Click(HWND control);
void Key(WORD key);
void Type(const std::wstring& text);

}  // namespace quiz::test

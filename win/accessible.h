#pragma once

#include <windows.h>
// oleacc.h needs windows.h first.
#include <oleacc.h>

#include <string>

// What screen readers (NVDA, Narrator, JAWS) read of the game's controls,
// through Microsoft Active Accessibility. The system's own object for a
// window knows its place, its state and its parent; this gives the game's
// own classes and the entry box what it cannot know: a role, a name and a
// default action.
namespace win {

struct TAccessibleRole {
  LONG role = 0;  // ROLE_SYSTEM_...; 0 keeps the system's
  // The window whose text names the control: the control itself, or a
  // label that prompts for it.
  HWND nameFrom = nullptr;
  // The default action clicks it, as a button's does ("Indrukken").
  bool pressable = false;
};

// The answer to WM_GETOBJECT for `hwnd`: its object for OBJID_CLIENT, 0
// for the rest (the system answers those).
LRESULT AccessibleObject(HWND hwnd, WPARAM wParam, LPARAM lParam, const TAccessibleRole& role);

// Names the system's control `control` (the entry box) after the label
// `prompt` that asks for it, as a screen reader would not find it by
// itself: the control before the box in the window's order is a button.
void NameAfterPrompt(HWND control, HWND prompt);

// Tells screen readers that `hwnd`'s text changed; a live one is read out
// at once, as the next question must be after a verdict box.
void AnnounceTextChange(HWND hwnd, bool live);

// Marks `hwnd` as a polite live region for UI Automation clients, where the
// system supports it; nothing otherwise.
void MarkLiveRegion(HWND hwnd);

}  // namespace win

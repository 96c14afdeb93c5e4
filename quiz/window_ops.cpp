/*
 * Gives each window control its name as text, through one switch over the enumeration.
 */
#include "quiz/window_ops.h"

namespace quiz {

const char* ControlName(TControl control) {
  switch (control) {
    case TControl::Label1: return "Label1";
    case TControl::Label2: return "Label2";
    case TControl::Label3: return "Label3";
    case TControl::Label4: return "Label4";
    case TControl::Label5: return "Label5";
    case TControl::Label6: return "Label6";
    case TControl::Button1: return "Button1";
    case TControl::Button2: return "Button2";
    case TControl::Button3: return "Button3";
    case TControl::Edit1: return "Edit1";
    case TControl::Panel1: return "Panel1";
    case TControl::Panel2: return "Panel2";
    case TControl::Panel3: return "Panel3";
  }
  // Only a value outside the enumeration gets here. Without a default case, a compiler can warn
  // when a new control is missing from the switch.
  return "?";
}

}  // namespace quiz

#pragma once

#include <functional>
#include <optional>

#include "quiz/window_ops.h"

namespace form {

// Where the keyboard focus goes, for every front end: at the first
// activation to the first visible tab stop ("Stop" at start); when the
// window is active again back to the control that had it, if that can still take
// it. A control that is hidden gives the focus up to the form itself, now
// and at the next activation, so that no control has it and Enter and Esc
// reach nothing, where the toolkits would pass it on to the next control.
class TFocusMemory {
 public:
  using TCanTakeFocus = std::function<bool(quiz::TControl)>;

  // The window lost activation while `control` had the focus (none: the
  // form itself had it).
  void Deactivated(std::optional<quiz::TControl> control) { remembered_ = control; }
  // `control` is being hidden: it is not given the focus back; a window
  // whose focus it has gives it to the form itself.
  void Hidden(quiz::TControl control);
  // The control to give the focus to as the window is activated; none when
  // the form itself keeps it.
  std::optional<quiz::TControl> Activated(const TCanTakeFocus& canTakeFocus);
  // The player gave `control` the focus before the window's first
  // activation (the page, whose controls stand before its program runs):
  // that activation leaves it there.
  void FocusedBeforeStart(quiz::TControl control) {
    remembered_ = control;
    activated_ = true;
  }

 private:
  std::optional<quiz::TControl> remembered_;
  bool activated_ = false;
};

// Where a pupil continues when the control that had the focus was hidden,
// for a front end where a focus given up to the form would be lost (the
// page, where the next Tab would leave it): the entry box once a category
// has started, otherwise the first panel in the reading order, otherwise
// the first tab stop. Nothing when none can take the focus. The desktop
// editions give the focus up to the form, as the form's own window does.
std::optional<quiz::TControl> WhereToContinue(const TFocusMemory::TCanTakeFocus& canTakeFocus);

}  // namespace form

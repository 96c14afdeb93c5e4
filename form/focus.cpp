/*
 * Picks the control to focus from what was remembered, the design's table and the caller's test of
 * what can take it.
 */
#include "form/focus.h"

#include "form/design.h"

namespace form {

void TFocusMemory::Hidden(quiz::TControl control) {
  if (remembered_ == control) remembered_.reset();
}

std::optional<quiz::TControl> TFocusMemory::Activated(const TCanTakeFocus& canTakeFocus) {
  if (!activated_) {
    // Set even when no tab stop fits, so the search is made at one activation only.
    activated_ = true;
    // The first fit in the table's own order wins; tabOrder only tells whether a control is a tab
    // stop.
    for (const TControlDesign& design : kControls) {
      if (design.tabOrder >= 0 && canTakeFocus(design.control)) {
        remembered_ = design.control;
        break;
      }
    }
  }
  // A control that can't take the focus now stays remembered, so a later activation may still
  // return to it.
  if (remembered_ && canTakeFocus(*remembered_)) return remembered_;
  return std::nullopt;
}

std::optional<quiz::TControl> WhereToContinue(const TFocusMemory::TCanTakeFocus& canTakeFocus) {
  if (canTakeFocus(kEntry)) return kEntry;
  for (quiz::TControl control : kReadingOrder) {
    if (Design(control).kind == TKind::Panel && canTakeFocus(control)) return control;
  }
  for (const TControlDesign& design : kControls) {
    if (design.tabOrder >= 0 && canTakeFocus(design.control)) return design.control;
  }
  return std::nullopt;
}

}  // namespace form

#include "form/focus.h"

#include "form/design.h"

namespace form {

void TFocusMemory::Hidden(quiz::TControl control) {
  if (remembered_ == control) remembered_.reset();
}

std::optional<quiz::TControl> TFocusMemory::Activated(const TCanTakeFocus& canTakeFocus) {
  if (!activated_) {
    activated_ = true;
    for (const TControlDesign& design : kControls) {
      if (design.tabOrder >= 0 && canTakeFocus(design.control)) {
        remembered_ = design.control;
        break;
      }
    }
  }
  if (remembered_ && canTakeFocus(*remembered_)) return remembered_;
  return std::nullopt;
}

}  // namespace form
